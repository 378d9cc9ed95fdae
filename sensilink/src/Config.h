// The library's configuration file (an INI-style text file, see docs/touch-library.md): which
// ports are probed and at which baud rate, the receive timeout, the protocol trace,
// the settings store and the simulated controllers. Anything it cannot make sense of
// keeps its default and is named in the warnings, which the library writes to the trace.
#ifndef SENSILINK_CONFIG_H
#define SENSILINK_CONFIG_H

#include <map>
#include <string>
#include <vector>

#include "HidRules.h"
#include "protocol/HidInterface.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

enum class PortMode { Auto, None, List };

struct SimulatedSetup {
  touchsim::ControllerSetup controller;
  touchsim::Faults faults;
  bool filterDriver = true;  // counted by FilterDriverInstallNumber when HID
};

struct Config {
  PortMode portMode = PortMode::Auto;
  std::vector<std::string> ports;       // PortMode::List, canonical names, no duplicates
  int receiveTimeoutMs = 50;            // 0..5000
  int baud = 0;                         // every port; 0: automatic
  std::map<std::string, int> portBaud;  // [port NAME] sections, by canonical name
  std::string traceFile;                // empty: no trace
  std::string storeFile;                // empty: the default place
  std::vector<SimulatedSetup> simulated;
  // The vendor and product IDs of the HID controllers looked for: ours, and those the
  // "hid" key adds; none after "hid = none".
  std::vector<HidId> hidIds = {{protocol::kHidVendorId, protocol::kHidProductId}};
  std::string sourcePath;             // file it came from; empty when none was read
  std::vector<std::string> warnings;  // what was not understood, one line each

  int BaudFor(const std::string& port) const;  // 0: automatic
};

constexpr int kDefaultReceiveTimeoutMs = 50;
constexpr int kMaxReceiveTimeoutMs = 5000;
constexpr size_t kMaxPorts = 32;      // entries of a port list that are probed
constexpr size_t kMaxSimulated = 64;  // [sim] sections that are taken
constexpr size_t kMaxConfigBytes = 256 * 1024;

// The rates a port may be set to, and those tried by the automatic rate, fastest first.
bool IsKnownBaud(long baud);
const std::vector<int>& AutomaticBauds();

// "\\.\com5" and "COM5" are the same port: the device prefix goes and COM names are
// upper case. Other names (device paths) stay as they are.
std::string CanonicalPortName(const std::string& port);

// The file's bytes as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 (little or big
// endian, with its byte-order mark) is converted.
std::string DecodeConfigText(const std::string& bytes);

// Parses configuration text. Relative paths are taken relative to baseDir.
Config ParseConfig(const std::string& text, const std::string& baseDir);

// The configuration the library uses: the file named by the environment variable
// SENSILINK_CONFIG, else "sensilink.ini" beside the library; the defaults when there is
// no such file. A file that is there but is refused (over kMaxConfigBytes, unreadable,
// a FIFO or a device) probes no port and simulates nothing, with a warning (written to
// the trace that the beginning of an oversized file names).
Config LoadConfig();
Config ConfigFromFile(const std::string& path);
std::string ConfigFilePath();

}  // namespace sensilink

#endif
