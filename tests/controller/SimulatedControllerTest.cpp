// Controller operations against the real touch library and its simulated controllers
// (configured through the library's configuration file): values written come back,
// the firmware model's faults make the exchanges fail as the reply checks say.
#include "ControllerOperations.h"
#include "Protocol.h"
#include "sensilink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

void SetConfigPath(const std::string& path) {
#ifdef _WIN32
  SetEnvironmentVariableA("SENSILINK_CONFIG", path.c_str());
#else
  setenv("SENSILINK_CONFIG", path.c_str(), 1);
#endif
}

class SimulatedController : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    m_directory = fs::temp_directory_path() / ("zt-sim-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(m_directory);
    SetPlPause([](int) {});
  }
  void TearDown() override {
    SetPlPause({});
    std::error_code ignored;
    fs::remove_all(m_directory, ignored);
  }
  // Starts the library on a configuration of no serial ports and the given controllers.
  void Start(const std::string& controllers) {
    fs::path config = m_directory / "sensilink.ini";
    std::ofstream(config, std::ios::binary) << "[library]\nports = none\ntimeout = 10\nstore = settings.txt\n"
                                            << controllers;
    SetConfigPath(config.string());
    InitialSensilink(0, -1);
  }
  fs::path m_directory;
};

}  // namespace

TEST_F(SimulatedController, ParameterWordsAndIdentityTravelTheProtocol) {
  Start(
      "[sim PANEL-A]\nkind = serial\nidentity = V1.2\nwords = 62=600 56=1\n"
      "[sim PANEL-B]\nkind = hid\nidentity = ABCDEFG\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_EQ(ReadParameter(0, 62), 600);
  EXPECT_EQ(ReadParameter(0, 56), 1);
  EXPECT_EQ(WriteParameter(0, 73, -10), 1);
  EXPECT_EQ(ReadParameter(0, 73), 0xFFF6);
  EXPECT_EQ(WriteParameter(1, 70, 10), 1);
  EXPECT_EQ(ReadParameter(1, 70), 10);
  EXPECT_EQ(ReadParameter(0, 70), 0);  // each controller has its own block
  EXPECT_EQ(SendPlCommand(0), 1);

  char version[8];
  EXPECT_EQ(ReadFirmwareVersion(0, version), 1);
  EXPECT_STREQ(version, "V1.2");
  wchar_t text[8];
  EXPECT_EQ(GetFirmwareVersionText(1, text), 1);
  EXPECT_EQ(std::wstring(text), L"ABCDEFG");
  wchar_t name[20];
  EXPECT_EQ(ReadControllerName(1, name), 1);
  EXPECT_EQ(std::wstring(name), L"PANEL-B");

  // Index equal to the count: out of range, the range values come back.
  EXPECT_EQ(ReadParameter(2, 62), 1);
  EXPECT_EQ(ReadScreenNumber(2), -1);
}

TEST_F(SimulatedController, TypedSettingsAndCommit) {
  Start("[sim PANEL-A]\nkind = hid\nidentity = V1.2\n");
  EXPECT_EQ(WriteReportMode(0, 1), 1);
  EXPECT_EQ(ReadReportMode(0), 1);
  EXPECT_EQ(WriteRightClickCount(0, 7), 1);
  EXPECT_EQ(ReadRightClickCount(0), 7);
  EXPECT_EQ(WriteReportId(0, 3), 1);
  EXPECT_EQ(ReadReportId(0), 3);
  EXPECT_EQ(WriteDoubleClickSpeed(0, 500), 1);
  EXPECT_EQ(ReadDoubleClickSpeed(0), 500);
  EXPECT_EQ(WriteDoubleClickArea(0, 30), 1);
  EXPECT_EQ(ReadDoubleClickArea(0), 30);
  EXPECT_EQ(CommitParameters(0), 1);
  EXPECT_EQ(ReadReportId(0), 3);  // a commit leaves the report ID as it was
  EXPECT_EQ(CommitParameters(-1), 0);
  EXPECT_EQ(CommitParameters(1), 1);
}

TEST_F(SimulatedController, FaultsFailTheExchangesAfterFourAttempts) {
  // version: the identity text read, "" for a zeroed buffer, "xxxxxxxx" when untouched.
  struct Case {
    const char* faults;
    int read;
    int write;
    int pl;
    int result;
    const char* version;
  };
  const Case cases[] = {
      {"silent", -1, 0, 0, 0, ""},
      {"wrong-first", -1, 0, 0, 0, ""},
      // SOH V 1 . CR 2: the first CR at 4 still makes an identity, a shorter one.
      {"misplaced-cr", -1, 0, 0, 1, "V1."},
      {"drop=3", 600, 1, 1, 1, "V1.2"},       // three dropped requests: the fourth attempt answers
      {"unplugged", 1, 1, 1, 1, "xxxxxxxx"},  // not counted: a missing controller
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    // Each operation gets a fresh library state, so drop=3 applies to each of them.
    auto start = [&] {
      Start(std::string("[sim P]\nkind = serial\nidentity = V1.2\nwords = 62=600\nfaults = ") + c.faults + "\n");
    };
    start();
    EXPECT_EQ(ReadParameter(0, 62), c.read);
    start();
    EXPECT_EQ(WriteParameter(0, 62, 5), c.write);
    start();
    EXPECT_EQ(SendPlCommand(0), c.pl);
    start();
    char version[9] = {};
    std::memset(version, 'x', 8);
    EXPECT_EQ(ReadFirmwareVersion(0, version), c.result);
    EXPECT_STREQ(version, c.version);
  }
}

TEST_F(SimulatedController, CorruptedDigitsAreSkippedByTheHexReader) {
  // The model replaces every other digit by 'G': "0258" arrives as "0G5G".
  Start("[sim P]\nkind = serial\nidentity = V1.2\nwords = 62=600\nfaults = bad-digits\n");
  EXPECT_EQ(ReadParameter(0, 62), 0x05);
}

TEST_F(SimulatedController, IdentityLongerThanSevenCharactersIsRefused) {
  Start("[sim P]\nkind = serial\nidentity = V1.2.3.45\n");
  char version[8];
  std::memset(version, 'x', sizeof version);
  EXPECT_EQ(ReadFirmwareVersion(0, version), 0);
  EXPECT_EQ(std::string(version, 8), std::string(8, '\0'));
  wchar_t text[8];
  EXPECT_EQ(GetFirmwareVersionText(0, text), 0);
  EXPECT_EQ(text[0], 0);
}
