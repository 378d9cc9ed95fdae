// ExecuteCalibration starts only a program beside the running program, with the rest
// of the command line as its arguments, and returns when it has ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

// The tests start a stub program through ExecuteCalibration and learn what happened from a marker
// file, where the stub writes its arguments and working directory. SetUp passes the marker's path
// in an environment variable, and TearDown deletes the file. ProgramDir gives the running
// program's directory with its trailing backslash, the one place a companion may be started from.
std::string ProgramDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

class ExecuteCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = sensilink_test::MakeScratchDirectory();
    marker = dir + "marker.txt";
    // Must be set before any call, since the stub started later inherits it.
    SetEnvironmentVariableA("SENSILINK_STUB_MARKER", marker.c_str());
    sensilink_test::Configured env("");
  }
  void TearDown() override { DeleteFileA(marker.c_str()); }
  // The file's mere existence tells that the stub ran.
  bool Ran() { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }
  std::string dir, marker;
};

TEST_F(ExecuteCalibrationTest, RunsTheProgramBesideTheCallerAndWaitsForIt) {
  EXPECT_EQ(ExecuteCalibration("sensilink_companion_stub.exe -D0 -9 -S -I"), 1);
  // The stub writes its marker only after 300 ms: it is there, so the call waited.
  std::string text = sensilink_test::ReadText(marker);
  EXPECT_NE(text.find("args=[ -D0 -9 -S -I]"), std::string::npos) << text;
  std::string programDir = ProgramDir();
  // Drops the trailing backslash, which the stub's working directory is not expected to show.
  programDir.pop_back();
  EXPECT_NE(text.find("cwd=" + programDir), std::string::npos) << text;
}

TEST_F(ExecuteCalibrationTest, KeepsTheArgumentsAsTheyStand) {
  // Both blanks must arrive: the arguments are all that follows the name, unaltered. Quotes around
  // the name, as below, are not passed on.
  EXPECT_EQ(ExecuteCalibration("sensilink_companion_stub.exe  -2"), 1);
  EXPECT_NE(sensilink_test::ReadText(marker).find("args=[  -2]"), std::string::npos);
  // Otherwise the next check could read the first run's marker.
  DeleteFileA(marker.c_str());
  EXPECT_EQ(ExecuteCalibration("\"sensilink_companion_stub.exe\" -x"), 1);
  EXPECT_NE(sensilink_test::ReadText(marker).find("args=[ -x]"), std::string::npos);
}

TEST_F(ExecuteCalibrationTest, RefusesEverythingButABareNameBesideTheProgram) {
  // This names the very stub that runs when given bare, so it is refused for its path and not for
  // being absent.
  std::string absolute = ProgramDir() + "sensilink_companion_stub.exe";
  const std::string refused[] = {
      "",
      "   ",
      absolute + " -D0",
      ".\\sensilink_companion_stub.exe -D0",
      "..\\bin\\sensilink_companion_stub.exe",
      "sub/sensilink_companion_stub.exe",
      "C:sensilink_companion_stub.exe",
      "..",
      "missing-companion.exe -D0",
      "\"sensilink_companion_stub.exe -D0",  // unterminated quote
  };
  for (const std::string& line : refused) {
    EXPECT_EQ(ExecuteCalibration(line.c_str()), 0) << line;
    EXPECT_FALSE(Ran()) << line;
  }
}

TEST_F(ExecuteCalibrationTest, NeverLooksInTheCurrentDirectoryOrPath) {
  std::string copy = dir + "elsewhere_stub.exe";
  ASSERT_TRUE(CopyFileA((ProgramDir() + "sensilink_companion_stub.exe").c_str(), copy.c_str(), FALSE));
  char oldDir[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, oldDir);
  SetCurrentDirectoryA(dir.c_str());
  char oldPath[32768];
  GetEnvironmentVariableA("PATH", oldPath, sizeof oldPath);
  // The copy can now be found through both the current directory and the front of PATH, so a start
  // by the system's usual search would succeed.
  SetEnvironmentVariableA("PATH", (dir + ";" + oldPath).c_str());
  // EXPECT lets the test go on after a failure, so that PATH and the directory are restored for
  // later tests.
  EXPECT_EQ(ExecuteCalibration("elsewhere_stub.exe -D0"), 0);
  EXPECT_FALSE(Ran());
  SetEnvironmentVariableA("PATH", oldPath);
  SetCurrentDirectoryA(oldDir);
}

}  // namespace
