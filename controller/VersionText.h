// Pure rules of the system probes: the Windows version class table and the version
// texts of the driver file and of the program.
#pragma once

#include <cstdint>
#include <string>

constexpr unsigned long kPlatformWin32Windows = 1;  // VER_PLATFORM_WIN32_WINDOWS
constexpr unsigned long kPlatformWin32Nt = 2;       // VER_PLATFORM_WIN32_NT

// 351, 400, 95, 98, 99, 2000, 2003, 2006, or 0 for anything else.
int VersionClassFor(unsigned long major, unsigned long minor, unsigned long platform);
// 95, 98 and 99: the legacy family (legacy driver file, no Monitor page).
bool IsLegacyVersionClass(int versionClass);

// The driver file under the Windows directory for a version class:
// "system\KlvSer.VXD" for the legacy family, else "system32\drivers\zntrser.sys".
// `windowsDirectory` gets a backslash appended unless it ends with one.
std::wstring DriverFilePath(const std::wstring& windowsDirectory, int versionClass);

// "%d.%d.%d.%d" of the high and low words of the file version's most significant
// double word, then of its least significant one.
std::wstring FormatFileVersion(uint32_t versionMs, uint32_t versionLs);

// The driver text into a caller's zero-filled buffer, without terminator: 0 when the
// buffer is null or `capacity` (characters) is below the text's length; nothing is cut.
int CopyDriverVersionText(const std::wstring& text, wchar_t* buffer, int capacity);

// The program's version text (at most 19 characters and a terminator in the caller's
// buffer): 0 for a text of 4 characters or fewer, or one longer than 19 (never cut).
constexpr int kProgramVersionMaxLength = 19;
int CopyProgramVersionText(const std::wstring& text, wchar_t* buffer);
