// The library's configuration file (an INI-style text file, see the README): which
// ports are probed, the receive timeout, the protocol trace, the settings store and
// the simulated controllers. Anything it cannot make sense of falls back to the default.
#ifndef SENSILINK_CONFIG_H
#define SENSILINK_CONFIG_H

#include <string>
#include <vector>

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
  std::vector<std::string> ports;  // PortMode::List
  int receiveTimeoutMs = 50;       // 0..5000
  std::string traceFile;           // empty: no trace
  std::string storeFile;           // empty: the default place
  std::vector<SimulatedSetup> simulated;
  std::string sourcePath;          // file it came from; empty when none was read
};

constexpr int kDefaultReceiveTimeoutMs = 50;
constexpr int kMaxReceiveTimeoutMs = 5000;

// Parses configuration text. Relative paths are taken relative to baseDir.
Config ParseConfig(const std::string& text, const std::string& baseDir);

// The configuration the library uses: the file named by the environment variable
// SENSILINK_CONFIG, else "sensilink.ini" beside the library; defaults when neither is
// readable.
Config LoadConfig();
std::string ConfigFilePath();

}  // namespace sensilink

#endif
