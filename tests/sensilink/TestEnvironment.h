// A scratch directory and a configuration file for one test; the library is
// initialized from it through SENSILINK_CONFIG.
#ifndef SENSILINK_TEST_ENVIRONMENT_H
#define SENSILINK_TEST_ENVIRONMENT_H

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "sensilink.h"

namespace sensilink_test {

// A new, empty directory (process ids are reused quickly under Wine, so the name also
// carries a clock reading and the directory must not exist yet).
inline std::string MakeScratchDirectory() {
  static int counter = 0;
#ifdef _WIN32
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  for (;;) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::string dir = std::string(base) + "sensilink-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(now.QuadPart) + "-" + std::to_string(++counter) + "\\";
    if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return dir;
  }
#else
  (void)counter;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sensilink-test-XXXXXX";
  if (!mkdtemp(&pattern[0])) return std::string();
  return pattern + "/";
#endif
}

inline void WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

inline std::string ReadText(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

inline void SetConfigVariable(const std::string& path) {
#ifdef _WIN32
  SetEnvironmentVariableA("SENSILINK_CONFIG", path.c_str());
  _putenv_s("SENSILINK_CONFIG", path.c_str());
#else
  setenv("SENSILINK_CONFIG", path.c_str(), 1);
#endif
}

// Writes config text (with "ports = none" and a store in dir unless the text sets
// them) and initializes the library with it.
struct Configured {
  std::string dir;
  std::string configPath;
  explicit Configured(const std::string& body, bool addLibrarySection = true) {
    dir = MakeScratchDirectory();
    configPath = dir + "sensilink.ini";
    std::string text = addLibrarySection ? "[library]\nports = none\nstore = settings.txt\n" + body : body;
    WriteText(configPath, text);
    SetConfigVariable(configPath);
    InitialSensilink(0, -1);
  }
};

// One exchange on the raw channel: the request out, then what a receive of `asked`
// bytes brings back.
inline std::string Exchange(SL_HANDLE h, const std::string& request, int asked = 10) {
  SendData(h, reinterpret_cast<const unsigned char*>(request.data()), static_cast<int>(request.size()));
  unsigned char buffer[128] = {};
  int got = ReceiveData(h, buffer, asked);
  return std::string(reinterpret_cast<char*>(buffer), got > 0 ? static_cast<size_t>(got) : 0);
}

}  // namespace sensilink_test

#endif
