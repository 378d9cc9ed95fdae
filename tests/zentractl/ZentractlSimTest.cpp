// The commands against the library's simulated controllers, natively: each run of the
// program starts the library afresh, and the controllers start from their permanent
// blocks, so what a run leaves in the block files is what it made permanent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/zentractl/Commands.h"
#include "tools/zentractl/core/ExitCodes.h"
#include "tools/zentractl/core/SettingCatalog.h"
#include "touchsim/FirmwareModel.h"

using namespace zentractl;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The parameter words zentractl reads and writes.
const int kWords[] = {51, 53, 55, 56, 62, 69, 70, 71, 72, 73};

// PANEL-A's linearization table: a calibrated one (it rises along its rows and down its
// columns, else the controller would not make it permanent), with some words of its own.
std::string CalibratedTableWords() {
  const int lines[] = {410, 1229, 2048, 2867, 3686};
  std::string words;
  for (int point = 0; point < 25; ++point) {
    int x = lines[point % 5], y = lines[point / 5];
    if (point == 0) x = 123;
    if (point == 3) y = 400;
    if (point == 24) y = 65535;
    words += " " + std::to_string(2 * point) + "=" + std::to_string(x) + " " + std::to_string(2 * point + 1) + "=" +
             std::to_string(y);
  }
  return words;
}

class ZentractlSim : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = "/tmp/zentractl-sim-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf " + m_dir + " && mkdir -p " + m_dir).c_str()), 0);
    Configure("");
  }
  void TearDown() override { std::system(("rm -rf " + m_dir).c_str()); }

  // PANEL-A with its own words, PANEL-B from the factory; `extra` adds sections.
  void Configure(const std::string& extra, const std::string& faultsB = "none") {
    WriteAll(
        m_dir + "/sensilink.ini",
        "[library]\nports = none\ntimeout = 20\nstore = settings.txt\ntrace = trace.txt\n\n"
        "[sim PANEL-A]\nstate = a.block\nwords = 51=1 53=250 55=1 56=1 62=800 69=3 70=2 71=0xFFFE 72=10 73=0xFFF6" +
            CalibratedTableWords() +
            "\n\n"
            "[sim PANEL-B]\nstate = b.block\nfaults = " +
            faultsB + "\n" + extra);
    setenv("SENSILINK_CONFIG", (m_dir + "/sensilink.ini").c_str(), 1);
  }

  int Run(std::vector<std::string> args) {
    m_io = Io{};
    m_io.readFile = [](const std::string& path, std::string* bytes) {
      std::ifstream in(path, std::ios::binary);
      if (!in) return false;
      *bytes = ReadAll(path);
      return true;
    };
    m_io.writeFile = [](const std::string& path, const std::string& bytes) {
      WriteAll(path, bytes);
      return true;
    };
    for (auto& a : args)
      if (a.rfind("@", 0) == 0) a = m_dir + "/" + a.substr(1);
    return RunZentractl(args, m_io);
  }

  touchsim::WordBlock Block(const char* file) {
    auto block = touchsim::DecodeBlock(ReadAll(m_dir + "/" + file));
    if (!block) return touchsim::FactoryWords();  // never made permanent
    return *block;
  }

  // Frames that change a controller ('S''P', 'W''P', 'P''L') sent since the trace was cleared.
  int WritesInTrace() {
    std::istringstream trace(ReadAll(m_dir + "/trace.txt"));
    int writes = 0;
    for (std::string line; std::getline(trace, line);)
      if (line.find(" out ") != std::string::npos &&
          (line.find("SP") != std::string::npos || line.find("WP") != std::string::npos ||
           line.find("PL") != std::string::npos))
        ++writes;
    return writes;
  }

  std::string m_dir;
  Io m_io;
};

TEST_F(ZentractlSim, ExportFromOneControllerApplyToAnotherGivesTheSameWords) {
  // A write makes PANEL-A's configured words permanent, so its block file shows them.
  ASSERT_EQ(Run({"set", "PANEL-A", "edge-up=-10"}), kExitDone) << m_io.err;
  ASSERT_EQ(Block("a.block")[0], 123);
  ASSERT_EQ(Run({"export", "@a.ini", "PANEL-A"}), kExitDone) << m_io.err;
  ASSERT_EQ(Run({"apply", "@a.ini", "PANEL-B"}), kExitDone) << m_io.err;
  const auto a = Block("a.block"), b = Block("b.block");
  for (int w = 0; w < kLinearizationWords; ++w) EXPECT_EQ(b[w], a[w]) << "word " << w;
  for (int w : kWords) EXPECT_EQ(b[w], a[w]) << "word " << w;
  EXPECT_EQ(Run({"check", "@a.ini", "--all"}), kExitDone) << m_io.out << m_io.err;
}

TEST_F(ZentractlSim, CheckReportsDriftAndApplyRepairsIt) {
  ASSERT_EQ(Run({"export", "@p.ini", "1"}), kExitDone) << m_io.err;
  // Behind zentractl's back: another program changes two words of PANEL-B for good.
  auto block = Block("b.block");
  block[73] = 4;
  block[20] = 999;
  WriteAll(m_dir + "/b.block", touchsim::EncodeBlock(block));

  EXPECT_EQ(Run({"check", "@p.ini", "1"}), kExitDrift);
  EXPECT_NE(m_io.out.find("PANEL-B (sim PANEL-B): edge-up: holds 4, profile 0"), std::string::npos) << m_io.out;
  EXPECT_NE(m_io.out.find("linearization word 20: holds 999, profile 0"), std::string::npos) << m_io.out;
  EXPECT_EQ(Run({"apply", "@p.ini", "1"}), kExitDone) << m_io.err;
  EXPECT_EQ(Block("b.block")[73], 0);
  EXPECT_EQ(Block("b.block")[20], 0);
  EXPECT_EQ(Run({"check", "@p.ini", "1"}), kExitDone) << m_io.out;
}

TEST_F(ZentractlSim, CheckAndApplyOnACompliantControllerWriteNothing) {
  ASSERT_EQ(Run({"export", "@p.ini"}), kExitDone) << m_io.err;
  EXPECT_EQ(Run({"check", "@p.ini"}), kExitDone) << m_io.out;
  EXPECT_EQ(WritesInTrace(), 0);
  EXPECT_EQ(Run({"apply", "@p.ini"}), kExitDone) << m_io.out;
  EXPECT_EQ(WritesInTrace(), 0) << ReadAll(m_dir + "/trace.txt");
  // The count sees writes: one changed setting is one 'S''P' and one 'W''P'.
  WriteAll(m_dir + "/one.ini", "zentrova-profile 1\n[controller name=PANEL-A]\nedge-up = 5\n");
  EXPECT_EQ(Run({"apply", "@one.ini"}), kExitDone) << m_io.err;
  EXPECT_EQ(WritesInTrace(), 2);
}

TEST_F(ZentractlSim, ABadProfileWritesNothing) {
  ASSERT_EQ(Run({"set", "0", "edge-up=2", "sound-type=media"}), kExitDone) << m_io.err;
  const std::string before = ReadAll(m_dir + "/a.block") + ReadAll(m_dir + "/settings.txt");
  // Good settings first, the bad line last: none of it may land.
  WriteAll(m_dir + "/bad.ini",
           "zentrova-profile 1\n[library]\nsound-type = buzzer\n[controller *]\nedge-up = 0\n"
           "edge-left = 12\n");
  EXPECT_EQ(Run({"apply", "@bad.ini", "--all"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("bad.ini:6: edge-left: 12 is outside -10..10"), std::string::npos) << m_io.err;
  EXPECT_EQ(ReadAll(m_dir + "/a.block") + ReadAll(m_dir + "/settings.txt"), before);
  EXPECT_EQ(Run({"set", "0", "edge-up=0", "edge-left=12"}), kExitBadInput);
  EXPECT_EQ(Run({"set", "0", "edge-up=0", "bogus=1"}), kExitBadInput);
  EXPECT_EQ(ReadAll(m_dir + "/a.block") + ReadAll(m_dir + "/settings.txt"), before);
}

TEST_F(ZentractlSim, SetWritesThroughThePagesOperationsAndPrintsWhatIsHeld) {
  EXPECT_EQ(Run({"set", "PANEL-B", "touch-mode=button", "right-click=on", "edge-right=-3", "sensitivity=1000",
                 "display=3", "hid-mode=digitizer", "right-click-time=300", "double-click-area=25"}),
            kExitDone)
      << m_io.err;
  EXPECT_NE(m_io.out.find("edge-right = -3\n"), std::string::npos) << m_io.out;
  EXPECT_NE(m_io.out.find("double-click-area = 25\n"), std::string::npos) << m_io.out;
  const auto b = Block("b.block");
  EXPECT_EQ(b[51], 1);
  EXPECT_EQ(b[56], 1);  // made permanent by 'P''L'
  EXPECT_EQ(b[70], 0xFFFD);
  EXPECT_EQ(b[62], 1000);
  EXPECT_EQ(b[55], 2);
  EXPECT_EQ(b[69], 3);
  EXPECT_EQ(b[53], 300);
  EXPECT_NE(ReadAll(m_dir + "/settings.txt").find("DoubleClickArea=25"), std::string::npos);
}

TEST_F(ZentractlSim, MissingAndSilentControllersGiveExit2WithinTheLibrarysBounds) {
  ASSERT_EQ(Run({"export", "@p.ini", "0"}), kExitDone) << m_io.err;
  EXPECT_EQ(Run({"check", "@p.ini", "COM9"}), kExitControllerError);
  EXPECT_EQ(Run({"apply", "@p.ini", "7"}), kExitControllerError);
  EXPECT_EQ(Run({"show", "NOSUCH"}), kExitControllerError);

  Configure("", "silent");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({"apply", "@p.ini", "PANEL-B"}), kExitControllerError) << m_io.out;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // The first read fails after its attempts (20 ms receive timeout each); nothing further is asked.
  EXPECT_LT(ms, 2000);
  EXPECT_EQ(WritesInTrace(), 0);
  // The answering controller is still served, the silent one is reported.
  EXPECT_EQ(Run({"apply", "@p.ini", "--all"}), kExitControllerError);
  EXPECT_NE(m_io.err.find("PANEL-B"), std::string::npos) << m_io.err;
}

TEST_F(ZentractlSim, LibrarySettingsFollowThePlayBoxesRule) {
  WriteAll(m_dir + "/up.ini", "zentrova-profile 1\n[library]\nsound-up = on\n");
  EXPECT_EQ(Run({"apply", "@up.ini"}), kExitDone) << m_io.err;
  const std::string store = ReadAll(m_dir + "/settings.txt");
  EXPECT_NE(store.find("PenupSound=1"), std::string::npos) << store;
  EXPECT_NE(store.find("PendownSound=0"), std::string::npos) << store;
  EXPECT_EQ(Run({"check", "@up.ini"}), kExitDone) << m_io.out;
}

TEST_F(ZentractlSim, ListAndShowAsJson) {
  EXPECT_EQ(Run({"list", "--json"}), kExitDone);
  EXPECT_NE(m_io.out.find("{\"index\": 1, \"name\": \"PANEL-B\", \"firmware\": \"V1.2\", \"display\": 1, \"kind\": "
                          "\"serial\", \"port\": \"sim PANEL-B\"}"),
            std::string::npos)
      << m_io.out;
  EXPECT_EQ(Run({"show", "0", "--json"}), kExitDone);
  EXPECT_NE(m_io.out.find("\"edge-up\": -10"), std::string::npos) << m_io.out;
  EXPECT_NE(m_io.out.find("\"linearization\": [123,410,1229,410,2048,410,2867,400,"), std::string::npos) << m_io.out;
}

}  // namespace
