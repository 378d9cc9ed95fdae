// The library-wide settings (touch sound, double click, automatic HID mode) and the
// file that keeps them across restarts. The file is rewritten whole through a
// temporary file and a rename; a value that is missing, garbled or out of range reads
// as its default.
#ifndef SENSILINK_STORE_H
#define SENSILINK_STORE_H

#include <map>
#include <string>

namespace sensilink {

struct Settings {
  int soundType = 1;            // 1 buzzer, 2 media sound
  int soundFrequency = 1000;    // Hz, 500..3000
  int soundDuration = 20;       // ms, 5..50
  int pendownSound = 1;         // 0/1
  int penupSound = 0;           // 0/1
  int doubleClickSpeed = 400;   // ms, 100..1000
  int doubleClickArea = 40;     // pixels, 20..60
  int autoSetHid = 0;           // 0/1
  int hidMode = 3;              // 2 mouse, 3 digitizer
  // The rate each serial port's controller last answered at ("PortBaud.COM5=9600").
  std::map<std::string, int> portBaud;
};

struct SettingRange {
  const char* key;
  int Settings::*field;
  int low, high;
};
// Every stored setting with its key and allowed range.
const SettingRange* SettingRanges(int& count);
int ClampSetting(int Settings::*field, int value);

std::string EncodeSettings(const Settings& settings);
Settings DecodeSettings(const std::string& text);

class Store {
 public:
  void Load(const std::string& path);  // defaults when the file is missing or bad
  const Settings& Get() const { return settings_; }
  // Changes one setting and writes the file; false when it could not be written (the
  // value is in force for this run all the same).
  bool Set(int Settings::*field, int value);
  const std::string& Path() const { return path_; }
  // The rate remembered for a port (0: none) and remembering one.
  int PortBaud(const std::string& port) const;
  bool SetPortBaud(const std::string& port, int baud);

 private:
  std::string path_;
  Settings settings_;
};

}  // namespace sensilink

#endif
