#include "Store.h"

#include <cstdlib>

#include "Platform.h"
#include "touchsim/AtomicFile.h"

namespace sensilink {

namespace {
const char kHeader[] = "sensilink-settings 1";
const char kPortBaudPrefix[] = "PortBaud.";

// A port name that can stand in a key: printable, no '=' (device paths keep their '/').
bool IsStorablePort(const std::string& port) {
  if (port.empty() || port.size() > 200) return false;
  for (unsigned char c : port)
    if (c < 0x21 || c > 0x7E || c == '=') return false;
  return true;
}

const SettingRange kRanges[] = {
    {"SoundType", &Settings::soundType, 1, 2},
    {"SoundFrequency", &Settings::soundFrequency, 500, 3000},
    {"SoundDuration", &Settings::soundDuration, 5, 50},
    {"PendownSound", &Settings::pendownSound, 0, 1},
    {"PenupSound", &Settings::penupSound, 0, 1},
    {"DoubleClickSpeed", &Settings::doubleClickSpeed, 100, 1000},
    {"DoubleClickArea", &Settings::doubleClickArea, 20, 60},
    {"AutoSetHid", &Settings::autoSetHid, 0, 1},
    {"HidMode", &Settings::hidMode, 2, 3},
};
}  // namespace

const SettingRange* SettingRanges(int& count) {
  count = static_cast<int>(sizeof kRanges / sizeof kRanges[0]);
  return kRanges;
}

int ClampSetting(int Settings::*field, int value) {
  for (const SettingRange& r : kRanges) {
    if (r.field != field) continue;
    if (value < r.low) return r.low;
    if (value > r.high) return r.high;
    return value;
  }
  return value;
}

std::string EncodeSettings(const Settings& settings) {
  std::string out = std::string(kHeader) + "\n";
  for (const SettingRange& r : kRanges) out += std::string(r.key) + "=" + std::to_string(settings.*(r.field)) + "\n";
  for (const auto& p : settings.portBaud) out += kPortBaudPrefix + p.first + "=" + std::to_string(p.second) + "\n";
  return out;
}

Settings DecodeSettings(const std::string& text) {
  Settings settings;
  if (text.compare(0, sizeof kHeader - 1, kHeader) != 0) return settings;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (value.empty() || value.size() > 6) continue;
    char* endp = nullptr;
    long v = std::strtol(value.c_str(), &endp, 10);
    if (!endp || *endp != '\0') continue;
    for (const SettingRange& r : kRanges)
      if (key == r.key && v >= r.low && v <= r.high) settings.*(r.field) = static_cast<int>(v);
    if (key.compare(0, sizeof kPortBaudPrefix - 1, kPortBaudPrefix) == 0 && v > 0) {
      std::string port = key.substr(sizeof kPortBaudPrefix - 1);
      if (IsStorablePort(port) && settings.portBaud.size() < 256) settings.portBaud[port] = static_cast<int>(v);
    }
  }
  return settings;
}

void Store::Load(const std::string& path) {
  path_ = path;
  settings_ = Settings();
  if (auto text = touchsim::ReadWholeFile(path, 64 * 1024)) settings_ = DecodeSettings(*text);
}

int Store::PortBaud(const std::string& port) const {
  auto it = settings_.portBaud.find(port);
  return it != settings_.portBaud.end() ? it->second : 0;
}

bool Store::SetPortBaud(const std::string& port, int baud) {
  if (!IsStorablePort(port) || baud <= 0) return false;
  settings_.portBaud[port] = baud;
  return Set(&Settings::soundType, settings_.soundType);  // writes the file as any change does
}

bool Store::Set(int Settings::*field, int value) {
  settings_.*field = ClampSetting(field, value);
  if (path_.empty()) return false;
  if (touchsim::WriteFileAtomically(path_, EncodeSettings(settings_))) return true;
  // The directory may not exist yet.
  std::string dir = DirectoryOf(path_);
  if (dir.empty() || !touchsim::MakeDirectories(dir.substr(0, dir.size() - 1))) return false;
  return touchsim::WriteFileAtomically(path_, EncodeSettings(settings_));
}

}  // namespace sensilink
