// The touch sound for our HID controllers. Windows makes their pointer input from their
// mouse or touch-screen collection itself, so the service never sees those reports; the
// controller also sends each contact's down and lift as input report 5 on its vendor
// collection, which the service reads here (one thread a controller) and plays the touch
// sound for, as it does for a serial controller's touches.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceSettings.h"
#include "TouchSound.h"

namespace touchservice {

class HidContactSounds {
 public:
  HidContactSounds(ServiceSettings& settings, TouchSound& sound);
  ~HidContactSounds();
  // Finds our HID controllers (one enumeration) and reads those not read yet; readers
  // of controllers that left end.
  void Follow();
  void Stop();

 private:
  struct Reader;
  ServiceSettings& m_settings;
  TouchSound& m_sound;
  std::vector<std::unique_ptr<Reader>> m_readers;
};

}  // namespace touchservice
