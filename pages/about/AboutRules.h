// Plain rules of the About page: when the serial driver's version line shows, and how
// its two composed lines read. No windows, built and tested on every platform.
#pragma once

#include <string>

// The driver line is shown for a serial panel: a controller whose name begins with the
// eight characters "SERPANEL", letter case included.
bool IsSerialPanelName(const std::string& controllerName);
bool IsSerialPanelName(const std::wstring& controllerName);

// The language's version label ("Version:"), a blank and the program's version text
// (empty when it cannot be read); without a label the version text alone.
std::wstring ProgramVersionLine(const std::wstring& label, const std::wstring& versionText);

// Driver label, ": ", driver version. Neither part is cut: a long label or version makes
// a long line rather than a truncated one.
std::wstring DriverVersionLine(const std::wstring& label, const std::wstring& versionText);
