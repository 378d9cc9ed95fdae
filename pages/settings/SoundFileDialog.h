// The file dialog in which the user picks a touch sound, behind a replaceable chooser so
// that the page can be driven without a real dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CWnd;

// Full path the user confirmed, or nothing when the dialog was cancelled.
using SoundFileChooser = std::function<std::optional<std::wstring>(CWnd* owner)>;

// The save-kind file dialog: no default extension, no initial name, OFN_HIDEREADONLY,
// filter "wav File (*.wav)|*.wav||", initial directory ".\".
std::optional<std::wstring> ShowSoundFileDialog(CWnd* owner);

// Asks the chooser in force: ShowSoundFileDialog unless one was set.
std::optional<std::wstring> ChooseSoundFile(CWnd* owner);

// Replaces the chooser; an empty chooser brings back ShowSoundFileDialog. Returns the
// chooser that was in force.
SoundFileChooser SetSoundFileChooser(SoundFileChooser chooser);
