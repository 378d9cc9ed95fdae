// A configuration of the touch library with one simulated serial controller whose
// permanent parameter block lives in a file, for tests and benchmarks of the page
// against the real library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace comptest {

struct SimSetup {
  std::string configPath;
  std::string statePath;
  std::string storePath;
};

// Writes the configuration (words: initial parameter words), removes an old state file
// unless keepState, points SENSILINK_CONFIG at it and initializes the library.
inline SimSetup StartSimulatedController(const std::string& name, const std::map<int, uint16_t>& words,
                                         bool keepState = false) {
  char dir[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, dir);
  SimSetup s;
  s.configPath = std::string(dir) + name + ".ini";
  s.statePath = std::string(dir) + name + ".block";
  s.storePath = std::string(dir) + name + "-store.txt";
  if (!keepState) ::DeleteFileA(s.statePath.c_str());
  std::string text = "[library]\r\nports = none\r\nstore = " + s.storePath + "\r\n\r\n[sim SIMPANEL-A]\r\n";
  text += "kind = serial\r\nstate = " + s.statePath + "\r\nwords =";
  for (const auto& [index, value] : words) text += " " + std::to_string(index) + "=" + std::to_string(value);
  text += "\r\n";
  HANDLE file =
      ::CreateFileA(s.configPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
  }
  ::SetEnvironmentVariableA("SENSILINK_CONFIG", s.configPath.c_str());
  return s;
}

}  // namespace comptest
