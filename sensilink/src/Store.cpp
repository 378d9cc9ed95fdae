#include "Store.h"

#include <algorithm>
#include <cstdlib>

#include "Config.h"
#include "Platform.h"
#include "base/AtomicFile.h"
#include "base/FileTransaction.h"

namespace sensilink {

namespace {
const char kHeader[] = "sensilink-settings 1";
const char kByteOrderMark[] = "\xEF\xBB\xBF";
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
    {"HidMode", &Settings::hidMode, protocol::kReportIdMouse, protocol::kReportIdDigitizer},
};

std::string Trimmed(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// The text after a byte-order mark; the lines of it, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  size_t pos = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  std::vector<std::string> lines;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// A remembered rate is one the automatic search found: any other is read as absent.
bool IsRememberedBaud(long baud) {
  const std::vector<int>& rates = AutomaticBauds();
  return std::find(rates.begin(), rates.end(), baud) != rates.end();
}

bool HasHeader(const std::vector<std::string>& lines) { return !lines.empty() && Trimmed(lines[0]) == kHeader; }

std::string KeyOf(const std::string& line) {
  size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : Trimmed(line.substr(0, eq));
}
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

std::vector<std::pair<std::string, std::string>> ParseStoreLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> lines = Lines(text);
  if (!HasHeader(lines)) return pairs;
  for (size_t i = 1; i < lines.size(); ++i) {
    size_t eq = lines[i].find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trimmed(lines[i].substr(0, eq));
    if (!key.empty()) pairs.emplace_back(key, Trimmed(lines[i].substr(eq + 1)));
  }
  return pairs;
}

std::string EncodeSettings(const Settings& settings) {
  std::string out = std::string(kHeader) + "\n";
  for (const SettingRange& r : kRanges) out += std::string(r.key) + "=" + std::to_string(settings.*(r.field)) + "\n";
  return out;
}

Settings DecodeSettings(const std::string& text) {
  Settings settings;
  for (const auto& [key, value] : ParseStoreLines(text)) {
    if (value.empty() || value.size() > 6) continue;
    char* endp = nullptr;
    long v = std::strtol(value.c_str(), &endp, 10);
    if (!endp || *endp != '\0') continue;
    for (const SettingRange& r : kRanges)
      if (key == r.key && v >= r.low && v <= r.high) settings.*(r.field) = static_cast<int>(v);
  }
  return settings;
}

std::string ChangeStoreText(const std::string& text, const std::string& key, const std::string& value) {
  std::vector<std::string> lines = Lines(text);
  if (!HasHeader(lines)) lines.assign(1, kHeader);
  std::string out = std::string(kHeader) + "\n";
  bool done = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (KeyOf(lines[i]) != key) {
      out += lines[i] + "\n";
    } else if (!done) {
      out += key + "=" + value + "\n";
      done = true;
    }
  }
  if (!done) out += key + "=" + value + "\n";
  return out;
}

void Store::Adopt(const std::string& text) {
  m_settings = DecodeSettings(text);
  m_lines = ParseStoreLines(text);
}

void Store::Load(const std::string& path) {
  m_path = path;
  m_problem.clear();
  m_settings = Settings();
  m_lines.clear();
  base::FileRead read = base::ReadFileLimited(path, kLargestStoreFile);
  if (read.status == base::ReadStatus::Ok) Adopt(read.data);
  if (read.status == base::ReadStatus::TooLarge)
    m_problem = "larger than " + std::to_string(kLargestStoreFile) + " bytes: not read, defaults in force";
  if (read.status == base::ReadStatus::NotAFile)
    m_problem = "is no regular file (a FIFO, a device, a directory): not read, defaults in force";
  if (read.status == base::ReadStatus::Failed) m_problem = "cannot be read: defaults in force";
}

int Store::PortBaud(const std::string& port) const {
  if (!IsStorablePort(port)) return 0;
  std::optional<std::string> text = Value(kPortBaudPrefix + port);
  if (!text || text->empty() || text->size() > 7) return 0;
  char* endp = nullptr;
  long baud = std::strtol(text->c_str(), &endp, 10);
  return endp && *endp == '\0' && IsRememberedBaud(baud) ? static_cast<int>(baud) : 0;
}

bool Store::SetPortBaud(const std::string& port, int baud) {
  if (!IsStorablePort(port) || !IsRememberedBaud(baud)) return false;
  return SetValue(kPortBaudPrefix + port, std::to_string(baud));
}

bool Store::Set(int Settings::*field, int value) {
  for (const SettingRange& r : kRanges)
    if (r.field == field) return SetValue(r.key, std::to_string(ClampSetting(field, value)));
  return false;
}

std::optional<std::string> Store::Value(const std::string& key) const {
  std::optional<std::string> found;
  for (const auto& line : m_lines)
    if (line.first == key) found = line.second;  // the last line of a key counts, as in DecodeSettings
  return found;
}

bool Store::SetValue(const std::string& key, const std::string& value) {
  m_problem.clear();
  if (m_path.empty() || Trimmed(key) != key || key.empty() || key.find_first_of("=\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos) {
    m_problem = "cannot keep " + key;
    return false;
  }
  base::ReadStatus seen = base::ReadStatus::Ok;
  auto change = [&](const base::FileRead& current) -> std::optional<std::string> {
    seen = current.status;
    // Never replace a file this program could not read: it may be a newer program's.
    if (current.status != base::ReadStatus::Ok && current.status != base::ReadStatus::Missing) return std::nullopt;
    std::string next = ChangeStoreText(current.data, key, value);
    if (next.size() > kLargestStoreFile) return std::nullopt;
    return next;
  };
  // The folder is made first (it may not exist yet), so that one transaction does: a
  // second one after a failure would wait for the lock once more.
  std::string dir = DirectoryOf(m_path);
  if (!dir.empty()) base::MakeDirectories(dir.substr(0, dir.size() - 1));
  std::string written;
  std::vector<std::string> leftAlone;
  bool ok =
      base::UpdateFile(m_path, kLargestStoreFile, change, &written, base::Durability::SurvivesPowerLoss, &leftAlone);
  for (const std::string& stranger : leftAlone)
    m_problem += (m_problem.empty() ? "" : "; ") + ("left alone, not a temporary of this library: " + stranger);
  if (!ok) {
    m_problem += m_problem.empty() ? "" : "; ";
    m_problem += seen == base::ReadStatus::TooLarge
                     ? "larger than " + std::to_string(kLargestStoreFile) + " bytes: " + key + " not written"
                 : seen == base::ReadStatus::NotAFile ? "is no regular file: " + key + " not written"
                                                      : "cannot be written: " + key + " not changed";
    return false;
  }
  Adopt(written);
  return true;
}

}  // namespace sensilink
