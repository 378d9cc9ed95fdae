#include "SoundFileDialog.h"

#include "framework/Framework.h"

namespace {

SoundFileChooser& ChooserInForce() {
  static SoundFileChooser chooser;
  return chooser;
}

}  // namespace

std::optional<std::wstring> ShowSoundFileDialog(CWnd* owner) {
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, L"wav File (*.wav)|*.wav||", owner);
  dialog.m_ofn.lpstrInitialDir = L".\\";
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetPathName();
}

std::optional<std::wstring> ChooseSoundFile(CWnd* owner) {
  const SoundFileChooser& chooser = ChooserInForce();
  return chooser ? chooser(owner) : ShowSoundFileDialog(owner);
}

SoundFileChooser SetSoundFileChooser(SoundFileChooser chooser) {
  SoundFileChooser previous = std::move(ChooserInForce());
  ChooserInForce() = std::move(chooser);
  return previous;
}
