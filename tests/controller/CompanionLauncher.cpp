// A small program that calls one companion starter or probe and prints the result, so
// that tests can run it from directories of chosen depth and under chosen Windows
// versions. Usage: launcher <command> [argument]
//   inkcheck N | hidsetup | holdclick | path NAME | class | driver | program | admin
#include <windows.h>

#include <cstdio>
#include <string>

#include "Companions.h"
#include "Recorder.h"
#include "SystemProbes.h"

namespace {

void Print(const std::wstring& text) {
  std::fputws(text.c_str(), stdout);
  std::fputws(L"\n", stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring command = argv[1];
  std::wstring argument = argc > 2 ? argv[2] : L"";
  if (command == L"inkcheck") {
    bool started = StartInkcheck(_wtoi(argument.c_str()));
    Print(started ? L"started" : L"refused");
    return started ? 0 : 1;
  }
  if (command == L"hidsetup") {
    RunHidSetup();
    std::wstring calls;
    for (const auto& call : sensilink_recorder::Calls()) calls += std::wstring(call.begin(), call.end()) + L";";
    Print(calls);
    return 0;
  }
  if (command == L"holdclick") {
    HoldclickToggle result = ToggleHoldclick();
    Print(result == HoldclickToggle::Started   ? L"started"
          : result == HoldclickToggle::Stopped ? L"stopped"
                                               : L"refused");
    return 0;
  }
  if (command == L"path") {
    auto path = CompanionPath(argument);
    Print(path ? *path : L"none");
    return path ? 0 : 1;
  }
  if (command == L"class") {
    Print(std::to_wstring(GetWindowsVersionClass()));
    return 0;
  }
  if (command == L"driver") {
    wchar_t text[256] = {};
    int result = GetDriverVersionText(text, 255);
    Print(result ? std::wstring(text) : L"none");
    return 0;
  }
  if (command == L"program") {
    wchar_t text[20] = {};
    int result = GetProgramVersionText(text);
    Print(result ? std::wstring(text) : L"none");
    return 0;
  }
  if (command == L"admin") {
    Print(std::to_wstring(IsUserAdministrator()));
    return 0;
  }
  return 2;
}
