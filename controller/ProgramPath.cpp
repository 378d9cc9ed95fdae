#include "ProgramPath.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>

std::optional<std::wstring> ProgramFilePath() {
  // Grow the buffer until the path fits: module paths may exceed MAX_PATH.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}
#else
#include <climits>
#include <unistd.h>

std::optional<std::wstring> ProgramFilePath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return std::nullopt;
  std::wstring path;
  for (ssize_t i = 0; i < length; ++i) path.push_back(buffer[i] == '/' ? L'\\' : static_cast<unsigned char>(buffer[i]));
  return path;
}
#endif

std::optional<std::wstring> ProgramDirectory() {
  auto path = ProgramFilePath();
  if (!path) return std::nullopt;
  auto slash = path->find_last_of(L'\\');
  if (slash == std::wstring::npos) return std::nullopt;
  return path->substr(0, slash + 1);
}
