// The library-wide settings (touch sound, double click, automatic HID mode) and the
// file that keeps them across restarts. Several programs share the file: every change
// is one transaction under the file's cross-process lock (re-read the file, change
// one key, write it whole through a temporary file and a rename), so no program loses
// another's change, and lines this version does not know stay as they are. Reading
// takes no lock: the file is only ever replaced whole. A value that is missing,
// garbled or out of range reads as its default.
#ifndef SENSILINK_STORE_H
#define SENSILINK_STORE_H

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Vocabulary.h"

namespace sensilink {

struct Settings {
  int soundType = 1;                           // 1 buzzer, 2 media sound
  int soundFrequency = 1000;                   // Hz, 500..3000
  int soundDuration = 20;                      // ms, 5..50
  int pendownSound = 1;                        // 0/1
  int penupSound = 0;                          // 0/1
  int doubleClickSpeed = 400;                  // ms, 100..1000
  int doubleClickArea = 40;                    // pixels, 20..60
  int autoSetHid = 0;                          // 0/1
  int hidMode = protocol::kReportIdDigitizer;  // a report ID
};

struct SettingRange {
  const char* key;
  int Settings::*field;
  int low, high;
};
// Every stored setting with its key and allowed range.
const SettingRange* SettingRanges(int& count);
int ClampSetting(int Settings::*field, int value);

// A store file larger than this is refused (not read, not rewritten).
constexpr size_t kLargestStoreFile = 64 * 1024;

// The "Key=value" lines of a store text in file order (spaces around both trimmed, a
// UTF-8 byte-order mark skipped); nothing when the header line is missing.
std::vector<std::pair<std::string, std::string>> ParseStoreLines(const std::string& text);
std::string EncodeSettings(const Settings& settings);
Settings DecodeSettings(const std::string& text);
// The store text with key set to value: every other line kept, the key's first line
// replaced and its later ones dropped, or the key added at the end. A text that is no
// store (no header) becomes a new one.
std::string ChangeStoreText(const std::string& text, const std::string& key, const std::string& value);

class Store {
 public:
  // Reads the file; defaults when it is missing or bad. Problem() says why a file that
  // exists was not read.
  void Load(const std::string& path);
  const Settings& Get() const { return m_settings; }
  // Changes one setting (held in its range) in the file. False when it could not be
  // written: then the file and the values in memory are as they were.
  bool Set(int Settings::*field, int value);
  // Any key of the file as text (keys beside the typed settings, such as per-port
  // ones); the same transaction as Set.
  std::optional<std::string> Value(const std::string& key) const;
  bool SetValue(const std::string& key, const std::string& value);
  const std::string& Path() const { return m_path; }
  // What went wrong with the last Load or change, or what a change left alone (a link
  // under a temporary's name), for the trace; empty when nothing.
  const std::string& Problem() const { return m_problem; }
  // The rate remembered for a port (0: none, or a rate the automatic search does not
  // try) and remembering one.
  int PortBaud(const std::string& port) const;
  bool SetPortBaud(const std::string& port, int baud);

 private:
  void Adopt(const std::string& text);
  std::string m_path;
  Settings m_settings;
  std::vector<std::pair<std::string, std::string>> m_lines;
  std::string m_problem;
};

}  // namespace sensilink

#endif
