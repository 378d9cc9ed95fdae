// zentractl: Zentrova's settings from the command line (see Commands.h).
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

std::string Utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(n > 0 ? static_cast<size_t>(n - 1) : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], n);
  return out;
}

FILE* OpenFile(const std::string& path, const wchar_t* mode) { return _wfopen(Wide(path).c_str(), mode); }

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; argv && i < count; ++i) args.push_back(Utf8(argv[i]));
  if (argv) LocalFree(argv);
  return args;
}

}  // namespace
#else
namespace {
FILE* OpenFile(const std::string& path, const wchar_t* mode) {
  return std::fopen(path.c_str(), mode[0] == L'r' ? "rb" : "wb");
}
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
}  // namespace
#endif

namespace {

bool ReadProfileFile(const std::string& path, std::string* bytes) {
  FILE* f = OpenFile(path, L"rb");
  if (!f) return false;
  char buffer[4096];
  size_t n;
  bytes->clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes->append(buffer, n);
    if (bytes->size() > (1u << 20)) break;  // far beyond any profile; the parser refuses it
  }
  std::fclose(f);
  return true;
}

// Written beside the target first and then renamed over it, so a reader never sees half a profile.
bool WriteProfileFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  FILE* f = OpenFile(temporary, L"wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    return false;
  }
#ifdef _WIN32
  const bool renamed = MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!renamed) DeleteFileW(Wide(temporary).c_str());
#else
  const bool renamed = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!renamed) std::remove(temporary.c_str());
#endif
  return renamed;
}

}  // namespace

int main(int argc, char** argv) {
  zentractl::Io io;
  io.readFile = ReadProfileFile;
  io.writeFile = WriteProfileFile;
  const int code = zentractl::RunZentractl(Arguments(argc, argv), io);
  std::fwrite(io.out.data(), 1, io.out.size(), stdout);
  std::fwrite(io.err.data(), 1, io.err.size(), stderr);
  return code;
}
