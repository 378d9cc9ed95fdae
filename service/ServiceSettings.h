// What the service's input depends on besides the reports: the library's double-click
// and sound settings (its settings store, read again when the file changes), the sound
// files named in the registry, the system's own double-click time and rectangle, and the
// virtual desktop. Read on the window's thread, taken by the lines' threads as one
// snapshot.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "TouchRules.h"

namespace touchservice {

struct InputSnapshot {
  DoubleClickSettings doubleClick;
  SystemDoubleClick system;
  monitor::Rect desktop;  // the virtual desktop
};

class ServiceSettings {
 public:
  // The library's store, the system's double click and the desktop.
  void Reload();
  // "DownSoundName" and "UpSoundName" under HKLM "SOFTWARE\Zentra".
  void ReloadSoundFiles();
  // True (once) when the store file was written since it was last read.
  bool StoreChanged();
  InputSnapshot Get() const;  // for every report: no allocation
  SoundSettings Sound() const;

 private:
  mutable std::mutex m_lock;
  InputSnapshot m_snapshot;
  SoundSettings m_sound;
  FILETIME m_storeWritten{};
};

}  // namespace touchservice
