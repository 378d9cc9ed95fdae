/*
 * Builds the report as one string that passes through every section helper in turn, each appending
 * its own heading and text. A helper that cannot get its data writes the reason in brackets under
 * its heading and returns, so a missing file or a silent controller never costs the sections after
 * it. Programs, WindowsVersion and Registry exist twice, once for Windows and once as short
 * placeholders, so SupportReport calls the same sequence on each platform. Nothing is written to
 * disk here.
 */
#include "SupportReport.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "ControllerAccess.h"
#include "Files.h"
#include "tools/zentractl/core/Profile.h"
#include "controller/ControllerOperations.h"
#include "controller/ProgramPath.h"
#include "sensilink.h"
#include "version.h"

#ifdef _WIN32
#include <windows.h>

#include "controller/SystemProbes.h"
#endif

namespace zentractl {

namespace {

// Enough of the trace for the last minutes of a session; the configuration and the
// store are far smaller (the library refuses larger ones).
constexpr size_t kTraceTailBytes = 64 * 1024;
// Cap for the files quoted from their beginning; the trace, quoted from its end, has the one
// above.
constexpr size_t kFileBytes = 256 * 1024;
// Words 0..99 are asked. The comment in SupportReport.h promises this number, so the two change
// together.
constexpr int kParameterWords = 100;

void Heading(std::string& out, const std::string& title) { out += "\n== " + title + "\n"; }

// Text as it stands when it is UTF-8; bytes that are not (a file in another code page,
// UTF-16) are shown as \xNN, so that the report stays one valid UTF-8 file.
std::string AsUtf8(const std::string& bytes) {
  if (!Utf8Fault(bytes)) return bytes;
  std::string out;
  for (unsigned char c : bytes) {
    // One bad byte sends the whole text down this path, so valid multi-byte characters are escaped
    // too: an e-acute stored as C3 A9 becomes \xC3\xA9. A zero byte is escaped as well.
    if (c < 0x80 && c != 0) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The buffer starts as zeros, so a call that writes nothing yields an empty path, which Quote
// reports with its whenEmpty text.
std::string LibraryFile(int which) {
  char path[4096] = {};
  GetLibraryFile(which, path, sizeof path);
  return path;
}

// A library file, indented, or why it is not there.
void Quote(std::string& out, const std::string& title, int which, const char* whenEmpty, const char* whenUnread,
           bool tail) {
  const std::string path = LibraryFile(which);
  if (path.empty()) {
    Heading(out, title);
    out += std::string(whenEmpty) + "\n";
    return;
  }
  // 64 * 1024 bytes show as "(its last 64 KiB)". The note states the limit, so it also stands over
  // a trace shorter than that.
  Heading(out, title + ": " + path + (tail ? " (its last " + std::to_string(kTraceTailBytes / 1024) + " KiB)" : ""));
  std::string bytes, why;
  if (!ReadTextFile(path, &bytes, &why, tail ? kTraceTailBytes : kFileBytes, tail)) {
    out += "(cannot be read: " + why + whenUnread + ")\n";
    return;
  }
  // The byte order mark belongs at the start of a file; left in, it would land in the middle of
  // the report.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  const std::string text = AsUtf8(bytes);
  size_t pos = 0;
  // Each line gets two blanks in front and loses one CR at its end, so "a\r\nb" becomes "  a\n
  // b\n". A final line feed puts pos at the text's end and adds no blank line.
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += "  " + line + "\n";
    pos = end + 1;
  }
  // Tested after the byte order mark is gone, so a file holding nothing else counts as empty.
  if (text.empty()) out += "(empty)\n";
}

#ifdef _WIN32
// Folder, pattern and file name are joined without a separator, so the text from ProgramDirectory
// has to end with one.
void Programs(std::string& out) {
  const auto directory = ProgramDirectory();
  Heading(out, "Programs" + (directory ? ": " + Utf8(*directory) : std::string()));
  if (!directory) {
    out += "(the program's folder is not known)\n";
    return;
  }
  for (const wchar_t* pattern : {L"*.exe", L"*.dll"}) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((*directory + pattern).c_str(), &found);
    // A pattern without a match gives no handle to close; the next pattern is still tried.
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const auto version = FileVersionText(*directory + found.cFileName);
      char line[512];
      std::snprintf(line, sizeof line, "%-24s %s\n", Utf8(found.cFileName).c_str(),
                    version ? Utf8(*version).c_str() : "(no version)");
      out += line;
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
}

void WindowsVersion(std::string& out) {
  Heading(out, "Windows");
  // Class 0 is tested before IsLegacyVersionClass, so it is reported as unknown whatever that
  // function says of it.
  const int versionClass = GetWindowsVersionClass();
  out += "version class " + std::to_string(versionClass) +
         (versionClass == 0                    ? " (not one the program knows)"
          : IsLegacyVersionClass(versionClass) ? " (legacy)"
                                               : "") +
         "\n";
}

// `size` is the byte count the registry returned, which is less than data.size() because Registry
// allocates extra. A DWORD of 10 gives "REG_DWORD 10 (0xA)"; other types, and a REG_DWORD of
// another size, fall through to the hex dump.
std::string RegistryData(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  char text[64];
  switch (type) {
    case REG_DWORD:
      if (size != sizeof(DWORD)) break;
      {
        DWORD v;
        std::memcpy(&v, data.data(), sizeof v);
        std::snprintf(text, sizeof text, "REG_DWORD %lu (0x%lX)", static_cast<unsigned long>(v),
                      static_cast<unsigned long>(v));
      }
      return text;
    case REG_SZ:
    case REG_EXPAND_SZ: {
      // The size is in bytes and may or may not include a terminator, so the string is built by
      // length and its trailing zeros are then stripped.
      std::wstring value(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
      while (!value.empty() && value.back() == L'\0') value.pop_back();
      return std::string(type == REG_SZ ? "REG_SZ \"" : "REG_EXPAND_SZ \"") + Utf8(value) + "\"";
    }
    default:
      break;
  }
  std::string hex = "type " + std::to_string(type) + ", " + std::to_string(size) + " bytes:";
  // At most 64 bytes are dumped; the count in front still gives the full size, and " ..." marks
  // the cut.
  for (DWORD i = 0; i < size && i < 64; ++i) {
    std::snprintf(text, sizeof text, " %02X", data[i]);
    hex += text;
  }
  return hex + (size > 64 ? " ..." : "");
}

void Registry(std::string& out) {
  Heading(out, "Registry: HKLM\\SOFTWARE\\Zentra");
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    out += "(the key does not exist or cannot be read)\n";
    return;
  }
  int count = 0;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256, type = 0, size = 0;
    // The first call passes no data buffer and only learns the size; the second one fetches the
    // value.
    LONG status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) break;
    // The extra wchar_t keeps the buffer from being empty when a value has no data.
    std::vector<BYTE> data(size + sizeof(wchar_t));
    // The first call replaced nameLength with the name's length; it must be the buffer's capacity
    // again for the second.
    nameLength = 256;
    status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
    // A value that cannot be fetched, for instance because it grew between the two calls, is
    // skipped and the listing goes on.
    if (status != ERROR_SUCCESS) continue;
    out += (nameLength ? Utf8(name) : std::string("(default)")) + " = " + RegistryData(type, data, size) + "\n";
    ++count;
  }
  RegCloseKey(key);
  if (count == 0) out += "(no values)\n";
}
#else
// The headings stay on other systems, so the report keeps its layout.
void Programs(std::string& out) {
  Heading(out, "Programs");
  out += "(not on Windows: no version resources)\n";
}
void WindowsVersion(std::string& out) {
  Heading(out, "Windows");
  out += "(not on Windows)\n";
}
void Registry(std::string& out) {
  Heading(out, "Registry: HKLM\\SOFTWARE\\Zentra");
  out += "(not on Windows: no registry)\n";
}
#endif

void Controllers(std::string& out) {
  const auto all = ListControllers(true);
  Heading(out, "Controllers: " + std::to_string(all.size()));
  out += ControllerTable(all);
  char line[32];
  for (const auto& c : all) {
    Heading(out, "Controller " + std::to_string(c.index) + " " + c.name + " (" + c.port + "): parameter words 0.." +
                     std::to_string(kParameterWords - 1));
    for (int word = 0; word < kParameterWords; ++word) {
      const int value = ReadParameter(c.index, word);
      // A value of -1 counts as no answer. At word 13 the row begun at word 10 is ended first; at
      // word 20 the row before has already ended, so no blank line appears.
      if (value == -1) {
        // A controller that does not answer is not asked a hundred times.
        out += (word % 10 ? "\n" : "") + std::string("(no answer at word ") + std::to_string(word) +
               "; the rest was not asked)\n";
        break;
      }
      if (word % 10 == 0) {
        std::snprintf(line, sizeof line, "%3d:", word);
        out += line;
      }
      std::snprintf(line, sizeof line, " %5d", value);
      out += line;
      // Rows hold ten words; word 99 ends the last one, so a full table closes its own line.
      if (word % 10 == 9) out += "\n";
    }
  }
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  char text[64] = "(unknown time)";
  // gmtime may return null, and then the placeholder stays. Its result is shared storage, so it is
  // formatted at once.
  if (const std::tm* utc = std::gmtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", utc);
  return text;
}

}  // namespace

std::string ControllerTable(const std::vector<ControllerInfo>& controllers) {
  char line[256];
  // The widths here and in the row format below must agree or the columns shift. The port comes
  // last because it is not padded.
  std::snprintf(line, sizeof line, "%-5s %-20s %-8s %-7s %-6s %s\n", "index", "name", "firmware", "display", "kind",
                "port");
  std::string out = line;
  for (const auto& c : controllers) {
    std::snprintf(line, sizeof line, "%-5d %-20s %-8s %-7d %-6s %s\n", c.index, c.name.c_str(), c.firmware.c_str(),
                  c.display, c.hid ? "hid" : "serial", c.port.c_str());
    out += line;
  }
  return out;
}

std::string SupportReport() {
  std::string out = "Zentrova support report, written by zentractl " ZENTROVA_VERSION_TEXT " at " + UtcNow() +
                    ".\n"
                    "It holds program versions, the touch library's files, registry values and controller\n"
                    "words; nothing secret (no environment, no user or machine name, no other file).\n";
  Programs(out);
  WindowsVersion(out);
  // Joined behind the read error inside the same brackets, hence the leading semicolon. The trace
  // passes an empty text instead, as it has no defaults to fall back on.
  const char* defaults = "; the library's defaults are in force";
  Quote(out, "Touch library configuration", SL_FILE_CONFIG, "(none)", defaults, false);
  Quote(out, "Settings store", SL_FILE_STORE, "(none)", defaults, false);
  Quote(out, "Trace", SL_FILE_TRACE, "(the trace is off: no `trace =` in the configuration)", "", true);
  Registry(out);
  Controllers(out);
  return out;
}

}  // namespace zentractl
