// System probes: Windows version class, driver and program file versions, and the
// administrator check. Failures are reported only by 0 (or class 0).
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "VersionText.h"

// GetVersionExW with OSVERSIONINFOEXW (284 bytes) first, OSVERSIONINFOW (276 bytes)
// if that fails; class 0 when both fail.
int GetWindowsVersionClass();
// The same over a GetVersionExW stand-in (tests answer in the system's place).
int WindowsVersionClassWith(BOOL(WINAPI* getVersion)(OSVERSIONINFOW*));

// The serial driver's file version ("5.0.0.1") into the caller's zero-filled buffer of
// `capacity` characters (0..255), without terminator; 1 or 0.
int GetDriverVersionText(wchar_t* buffer, int capacity);
// The same for a given Windows directory and version class.
int DriverVersionTextFor(const std::wstring& windowsDirectory, int versionClass, wchar_t* buffer, int capacity);

// This program's own file version, terminated, into the caller's buffer of at least 20
// characters; 1 or 0.
int GetProgramVersionText(wchar_t* buffer);
// The same for any file with a version resource.
int ProgramVersionTextFor(const std::wstring& file, wchar_t* buffer);

// The file version of `file` as "%d.%d.%d.%d"; empty when it has no readable version.
std::optional<std::wstring> FileVersionText(const std::wstring& file);

// 1 when the current process's token holds the built-in Administrators group enabled
// for access checks (SE_GROUP_ENABLED and not SE_GROUP_USE_FOR_DENY_ONLY).
int IsUserAdministrator();
// The token's group list (TOKEN_GROUPS), read into a buffer of `initialSize` bytes
// that grows when the token holds more.
std::optional<std::vector<BYTE>> ReadTokenGroups(DWORD initialSize = 1024);
// 1 when `groups` lists the Administrators group enabled for access checks.
int GroupsIncludeAdministrators(const TOKEN_GROUPS* groups);

#endif
