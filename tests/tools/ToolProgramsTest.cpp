// The console tools' programs run for real under Windows (Wine) with the touch library,
// its controllers simulated through its configuration file: standard output, exit
// codes and "./filter.txt" in the current directory. No filter driver exists here.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramPath.h"
#include "TestProcess.h"

namespace {

// One simulated setup: a scratch directory with its own configuration, used as the current
// directory so that trace and marker files land there. Members are destroyed in reverse order, so
// config goes before the directory its path points into.
struct Tool {
  std::wstring directory;  // where the programs run (their current directory)
  TempDirectory scratch;
  std::unique_ptr<ScopedEnvironment> config;

  // Writes the library's configuration: no serial ports probed, the simulated
  // controllers given, trace and store in the scratch directory.
  explicit Tool(const std::string& controllers) {
    std::string text = "[library]\nports = none\ntimeout = 20\nstore = settings.txt\ntrace = trace.txt\n" + controllers;
    std::wstring path = scratch.Path() + L"\\sensilink.ini";
    std::ofstream(Utf8(path), std::ios::binary) << text;
    // Held by pointer because the path exists only once the constructor body runs. The environment
    // belongs to the whole process, so tests with two setups finish running programs in the first
    // before building the second.
    config = std::make_unique<ScopedEnvironment>(L"SENSILINK_CONFIG", path);
    directory = scratch.Path();
  }
  ProgramResult Run(const wchar_t* program) { return RunProgram(*ProgramDirectory() + program, L"", directory); }
  std::wstring Marker() const { return directory + L"\\filter.txt"; }
  std::string Trace() const { return ReadFileBytes(directory + L"\\trace.txt"); }
};

const char kSerial[] = "[sim PANEL-S]\nkind = serial\nidentity = V1.2\n";
const char kHid[] = "[sim PANEL-H]\nkind = hid\nidentity = H2.0\n";

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// Without a controller the exit codes differ by program: filtercheck fails with 1, hidreset
// returns 0 because there was nothing to reset, and apiinit returns 1 here just as it does with
// controllers attached.
TEST(ToolPrograms, NoControllerAttached) {
  Tool tool("");
  auto filter = tool.Run(L"filtercheck.exe");
  EXPECT_EQ(filter.exitCode, 1u);
  EXPECT_EQ(filter.output, "There is no touch panel.\r\n");  // text-mode standard output
  EXPECT_EQ(filter.errors, "");
  EXPECT_FALSE(Exists(tool.Marker()));

  auto reset = tool.Run(L"hidreset.exe");
  EXPECT_EQ(reset.exitCode, 0u);
  EXPECT_EQ(reset.output, "");
  auto init = tool.Run(L"apiinit.exe");
  EXPECT_EQ(init.exitCode, 1u);
  EXPECT_EQ(init.output, "");
}

// Controllers without a driver also give exit code 1 but print nothing, unlike the no-panel case.
// The failed run must neither change an existing marker nor, in the fresh directory, create one.
TEST(ToolPrograms, ControllersWithoutFilterDriverLeaveAnEarlierMarkerAlone) {
  Tool tool(std::string(kSerial) + kHid);
  { std::ofstream(Utf8(tool.Marker()), std::ios::binary) << "left by an earlier run"; }
  auto filter = tool.Run(L"filtercheck.exe");
  EXPECT_EQ(filter.exitCode, 1u);
  EXPECT_EQ(filter.output, "");
  EXPECT_EQ(filter.errors, "");
  EXPECT_EQ(ReadFileBytes(tool.Marker()), "left by an earlier run");

  auto fresh = Tool(kSerial);
  EXPECT_EQ(fresh.Run(L"filtercheck.exe").exitCode, 1u);
  EXPECT_FALSE(Exists(fresh.Marker()));
}

TEST(ToolPrograms, HidResetResetsOnlyWhenAHidControllerIsThere) {
  Tool serialOnly(kSerial);
  auto reset = serialOnly.Run(L"hidreset.exe");
  EXPECT_EQ(reset.exitCode, 0u);
  EXPECT_EQ(reset.output, "");
  // The trace shows whether a reset went out, which an exit code alone would not: the byte
  // sequence is missing with the serial controller alone and present once the HID one joins it.
  EXPECT_EQ(serialOnly.Trace().find("01 52 53 0D"), std::string::npos) << serialOnly.Trace();

  Tool withHid(std::string(kSerial) + kHid);
  reset = withHid.Run(L"hidreset.exe");
  EXPECT_EQ(reset.exitCode, 1u);
  EXPECT_EQ(reset.output, "");
  EXPECT_NE(withHid.Trace().find("01 52 53 0D"), std::string::npos) << withHid.Trace();

  auto init = withHid.Run(L"apiinit.exe");
  EXPECT_EQ(init.exitCode, 1u);
  EXPECT_EQ(init.output, "");
}

TEST(ToolPrograms, ManifestsAskForTheirRights) {
  struct Case {
    const wchar_t* program;
    const char* level;
  };
  const Case cases[] = {{L"filtercheck.exe", "asInvoker"},
                        {L"hidreset.exe", "requireAdministrator"},
                        {L"apiinit.exe", "requireAdministrator"}};
  for (const auto& c : cases) {
    std::wstring path = *ProgramDirectory() + c.program;
    // Mapped as data, the program's resources can be read without running it or loading its
    // imports.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << Utf8(path);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(resource, nullptr) << Utf8(path);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // Resource data carries no terminating zero, so the length comes from SizeofResource; the copy
    // stays valid after FreeLibrary.
    std::string manifest(bytes, SizeofResource(module, resource));
    EXPECT_NE(manifest.find(std::string("level=\"") + c.level + "\""), std::string::npos) << manifest;
    FreeLibrary(module);
  }
}
