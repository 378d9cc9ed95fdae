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
#include "tools/zentractl/core/Profile.h"
#include "tools/zentractl/core/ProfileTexts.h"
#include "touchsim/FirmwareModel.h"

using namespace zentractl;

namespace {

// Runs whole zentractl commands in this process against two simulated controllers and compares
// exit codes, printed text and the files left behind. For each test SetUp makes a new folder and
// Configure writes the library's configuration there; Run then executes one command line and keeps
// its output in m_io, while Block and WritesInTrace read what the controllers stored and were
// sent. Calling Configure again changes PANEL-B's faults but leaves the block and settings files,
// so the order of steps within a test matters. A file that does not exist reads as an empty text.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file, byte for byte. The stream closes on return, so the next Run finds the
// file complete.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The parameter words zentractl reads and writes.
const int kWords[] = {51, 53, 55, 56, 62, 69, 70, 71, 72, 73};

// PANEL-A's linearization table: a calibrated one (it rises along its rows and down its
// columns, else the controller would not make it permanent), with some words of its own.
std::string CalibratedTableWords() {
  // The 25 points form a 5 by 5 grid with x in word 2 * point and y in the word after it. Point 7
  // has x = lines[2] = 2048 and y = lines[1] = 1229, which gives " 14=2048 15=1229".
  const int lines[] = {410, 1229, 2048, 2867, 3686};
  std::string words;
  for (int point = 0; point < 25; ++point) {
    int x = lines[point % 5], y = lines[point / 5];
    // The three exceptions make words 0, 7 and 49 recognisable in exports and reports without
    // breaking the rising order: 123 is still below 1229, and 65535 is the largest value a word
    // can hold.
    if (point == 0) x = 123;
    if (point == 3) y = 400;
    if (point == 24) y = 65535;
    words += " " + std::to_string(2 * point) + "=" + std::to_string(x) + " " + std::to_string(2 * point + 1) + "=" +
             std::to_string(y);
  }
  return words;
}

// Each test gets its own folder, configuration and block files. PANEL-A is controller 0 and
// PANEL-B controller 1, in the order of their sections in the configuration.
class ZentractlSim : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running at the same time out of each
    // other's files.
    m_dir = "/tmp/zentractl-sim-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf " + m_dir + " && mkdir -p " + m_dir).c_str()), 0);
    Configure("");
  }
  void TearDown() override { std::system(("rm -rf " + m_dir).c_str()); }

  // PANEL-A with its own words, PANEL-B from the factory; `extra` adds sections.
  void Configure(const std::string& extra, const std::string& faultsB = "none") {
    // Edge positions are 16-bit two's complement, so 0xFFF6 in word 73 is edge-up -10 and 0xFFFE
    // in word 71 is -2. Word 55 = 1 is display 2, as that word counts from 0. The faults reach
    // PANEL-B alone.
    WriteAll(
        m_dir + "/sensilink.ini",
        "[library]\nports = none\ntimeout = 20\nstore = settings.txt\ntrace = trace.txt\n\n"
        "[sim PANEL-A]\nstate = a.block\nwords = 51=1 53=250 55=1 56=1 62=800 69=3 70=2 71=0xFFFE 72=10 73=0xFFF6" +
            CalibratedTableWords() +
            "\n\n"
            "[sim PANEL-B]\nstate = b.block\nfaults = " +
            faultsB + "\n" + extra);
    // Overwrites the variable, since an earlier test in this process left it pointing at its own
    // folder.
    setenv("SENSILINK_CONFIG", (m_dir + "/sensilink.ini").c_str(), 1);
  }

  // Takes the arguments by value because it rewrites them: "@a.ini" becomes a.ini in the test's
  // folder. Only a leading @ counts.
  int Run(std::vector<std::string> args) {
    // Output of the previous run is dropped, so a test has to look at m_io before its next Run.
    m_io = Io{};
    for (auto& a : args)
      if (a.rfind("@", 0) == 0) a = m_dir + "/" + a.substr(1);
    return RunZentractl(args, m_io);
  }

  touchsim::WordBlock Block(const char* file) {
    // Any text that does not decode, the empty one of a missing file included, counts as factory
    // words. Tests can therefore compare before and after without knowing whether a block was
    // written yet.
    auto block = touchsim::DecodeBlock(ReadAll(m_dir + "/" + file));
    if (!block) return touchsim::FactoryWords();  // never made permanent
    return *block;
  }

  // Frames that change a controller ('S''P', 'W''P', 'P''L') sent since the trace was cleared.
  int WritesInTrace() {
    // Only lines marked " out " are looked at, and a line counts once however many of the pairs it
    // holds. A missing trace counts as 0 too, so an expected 0 means more beside a case that
    // expects writes.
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
  // Holds the output of the latest Run only.
  Io m_io;
};

TEST_F(ZentractlSim, ExportFromOneControllerApplyToAnotherGivesTheSameWordsButItsOwnCalibration) {
  // A write makes PANEL-A's configured words permanent, so its block file shows them.
  ASSERT_EQ(Run({"set", "PANEL-A", "edge-up=-10"}), kExitDone) << m_io.err;
  // Word 73 already held -10, yet the set led to a permanent store: set writes the value without
  // comparing first, whereas apply skips settings that match.
  ASSERT_EQ(Block("a.block")[0], 123);
  // Taken before the apply, to show afterwards what PANEL-B kept of its own.
  const auto factory = Block("b.block");
  ASSERT_EQ(Run({"export", "@a.ini", "PANEL-A"}), kExitDone) << m_io.err;
  // Every panel gets the common settings; the table and the display stay with PANEL-A.
  const std::string text = ReadAll(m_dir + "/a.ini");
  const size_t common = text.find("[controller *]"), own = text.find("[controller port=sim PANEL-A]");
  ASSERT_NE(common, std::string::npos) << text;
  ASSERT_NE(own, std::string::npos) << text;
  // The search from the common heading and the one from PANEL-A's heading must end at the same
  // place. A linearization line inside the common section would be met by the first search only.
  EXPECT_EQ(text.find("\nlinearization =", common), text.find("\nlinearization =", own)) << text;
  EXPECT_EQ(text.find("\ndisplay =", common), text.find("\ndisplay =", own)) << text;
  EXPECT_EQ(text.find("controller controller"), std::string::npos) << text;

  ASSERT_EQ(Run({"apply", "@a.ini", "PANEL-B"}), kExitDone) << m_io.err;
  const auto a = Block("a.block"), b = Block("b.block");
  for (int w = 0; w < kLinearizationWords; ++w) EXPECT_EQ(b[w], factory[w]) << "word " << w;
  // Word 55 is the display number, which belongs to PANEL-A's own section, so PANEL-B must still
  // hold its factory value there.
  for (int w : kWords) EXPECT_EQ(b[w], w == 55 ? factory[w] : a[w]) << "word " << w;
  EXPECT_EQ(Run({"check", "@a.ini", "--all"}), kExitDone) << m_io.out << m_io.err;
  // The same file puts PANEL-A's own values back on PANEL-A.
  ASSERT_EQ(Run({"set", "PANEL-A", "display=5"}), kExitDone) << m_io.err;
  // display=5 put 4 into word 55 while the profile asks for display 2, stored as 1; the apply
  // below brings the 1 back.
  EXPECT_EQ(Run({"check", "@a.ini", "PANEL-A"}), kExitDrift);
  EXPECT_EQ(Run({"apply", "@a.ini", "--all"}), kExitDone) << m_io.err;
  EXPECT_EQ(Block("a.block")[55], 1);
}

TEST_F(ZentractlSim, CheckReportsDriftAndApplyRepairsIt) {
  ASSERT_EQ(Run({"export", "@p.ini", "1"}), kExitDone) << m_io.err;
  // Behind zentractl's back: another program changes two words of PANEL-B for good.
  auto block = Block("b.block");
  // The profile was exported before this edit and still says 0 for both words. Word 73 is edge-up
  // and word 20 lies in the linearization table, so one plain setting and one table drift
  // together.
  block[73] = 4;
  block[20] = 999;
  // The next Run starts the library afresh and loads this block as the controller's state.
  WriteAll(m_dir + "/b.block", touchsim::EncodeBlock(block));

  EXPECT_EQ(Run({"check", "@p.ini", "1"}), kExitDrift);
  EXPECT_NE(m_io.out.find("PANEL-B (sim PANEL-B): edge-up: holds 4, profile 0"), std::string::npos) << m_io.out;
  // A drifting table is reported by its differing words only, each with its number and both
  // values, not as fifty numbers.
  EXPECT_NE(m_io.out.find("linearization: 1 of 50 words differ: word 20 holds 999, profile 0\n"), std::string::npos)
      << m_io.out;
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
  // Apply reads the controllers first and writes just the settings that differ; here none do.
  EXPECT_EQ(WritesInTrace(), 0) << ReadAll(m_dir + "/trace.txt");
  // The count sees writes: one changed setting is one 'S''P' and one 'W''P'.
  WriteAll(m_dir + "/one.ini", "zentrova-profile 1\n[controller name=PANEL-A]\nedge-up = 5\n");
  EXPECT_EQ(Run({"apply", "@one.ini"}), kExitDone) << m_io.err;
  // Only PANEL-A is named in the profile, so a count of 2 also shows that PANEL-B was sent no
  // change.
  EXPECT_EQ(WritesInTrace(), 2);
}

TEST_F(ZentractlSim, ABadProfileWritesNothing) {
  // Creates both the block and the settings file, so the comparison has content to compare. The
  // values differ from the good lines of bad.ini, so a partial apply would show up as media turned
  // to buzzer or edge-up 2 turned to 0.
  ASSERT_EQ(Run({"set", "0", "edge-up=2", "sound-type=media"}), kExitDone) << m_io.err;
  const std::string before = ReadAll(m_dir + "/a.block") + ReadAll(m_dir + "/settings.txt");
  // Good settings first, the bad line last: none of it may land.
  WriteAll(m_dir + "/bad.ini",
           "zentrova-profile 1\n[library]\nsound-type = buzzer\n[controller *]\nedge-up = 0\n"
           "edge-left = 12\n");
  EXPECT_EQ(Run({"apply", "@bad.ini", "--all"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("bad.ini:6: edge-left: 12 is outside -10..10"), std::string::npos) << m_io.err;
  EXPECT_EQ(ReadAll(m_dir + "/a.block") + ReadAll(m_dir + "/settings.txt"), before);
  // The valid assignment stands first: set has to check every assignment before it writes one.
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
  // Words hold encoded values: edge-right -3 is 65536 - 3 = 0xFFFD, display 3 is 2, and digitizer
  // is 3.
  const auto b = Block("b.block");
  EXPECT_EQ(b[51], 1);
  EXPECT_EQ(b[56], 1);  // made permanent by 'P''L'
  EXPECT_EQ(b[70], 0xFFFD);
  EXPECT_EQ(b[62], 1000);
  EXPECT_EQ(b[55], 2);
  EXPECT_EQ(b[69], 3);
  EXPECT_EQ(b[53], 300);
  // The double-click area is a library setting, so it lands in the settings store and not in a
  // parameter word.
  EXPECT_NE(ReadAll(m_dir + "/settings.txt").find("DoubleClickArea=25"), std::string::npos);
}

// A controller that refuses its permanent store, or answers it only after the receive
// timeout (a slow flash write): the words are in its RAM, but zentractl does not say they
// were written; it names what was not kept and fails.
TEST_F(ZentractlSim, AWriteTheControllerDoesNotMakePermanentIsReportedAsNotKept) {
  struct {
    const char* fault;
    int kept;  // what the permanent block holds afterwards: the slow one did it, unconfirmed
  } cases[] = {{"refuse-permanent", 0}, {"slow-permanent=200", 4}};
  for (const auto& c : cases) {
    // Each round starts from factory words; otherwise a block left by an earlier round could
    // decide what the check of word 73 sees.
    std::system(("rm -f " + m_dir + "/b.block").c_str());
    Configure("", c.fault);
    EXPECT_EQ(Run({"set", "PANEL-B", "edge-up=4"}), kExitAppliedPartly) << c.fault << ": " << m_io.err;
    EXPECT_NE(m_io.err.find("edge-up: not made permanent"), std::string::npos) << c.fault << ": " << m_io.err;
    // zentractl reports both faults alike, as it gets no confirmation in either case. Only the
    // block file tells them apart: 0 after the refusal, 4 after the late store.
    EXPECT_EQ(Block("b.block")[73], c.kept) << c.fault;
    WriteAll(m_dir + "/p.ini", "zentrova-profile 1\n[controller *]\nedge-left = 3\n");
    EXPECT_EQ(Run({"apply", "@p.ini", "PANEL-B"}), kExitAppliedPartly) << c.fault << ": " << m_io.err;
    // An unconfirmed store must not appear among the successes, even though the word did reach the
    // controller.
    EXPECT_EQ(m_io.out.find("wrote edge-left"), std::string::npos) << c.fault << ": " << m_io.out;
    EXPECT_NE(m_io.err.find("edge-left: not made permanent"), std::string::npos) << c.fault << ": " << m_io.err;
  }
}

TEST_F(ZentractlSim, MissingAndSilentControllersGiveExit2WithinTheLibrarysBounds) {
  ASSERT_EQ(Run({"export", "@p.ini", "0"}), kExitDone) << m_io.err;
  // A port, an index and a name that match no controller all end in the same exit code.
  EXPECT_EQ(Run({"check", "@p.ini", "COM9"}), kExitControllerError);
  EXPECT_EQ(Run({"apply", "@p.ini", "7"}), kExitControllerError);
  EXPECT_EQ(Run({"show", "NOSUCH"}), kExitControllerError);

  Configure("", "silent");
  // The steady clock does not jump when the system time is set, so the bound below measures
  // elapsed time only.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({"apply", "@p.ini", "PANEL-B"}), kExitControllerError) << m_io.out;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // The first read fails after its attempts (20 ms receive timeout each); nothing further is asked.
  EXPECT_LT(ms, 2000);
  EXPECT_EQ(WritesInTrace(), 0);
  // The answering controller is still served, the silent one is reported.
  EXPECT_EQ(Run({"apply", "@p.ini", "--all"}), kExitControllerError);
  // The profile is PANEL-A's own export, so PANEL-A needs no write and the result is a controller
  // error; with a write made it would be a partly done apply.
  EXPECT_NE(m_io.err.find("PANEL-B"), std::string::npos) << m_io.err;
}

TEST_F(ZentractlSim, AFleetCheckNeverPassesOnAMissingPanel) {
  ASSERT_EQ(Run({"export", "@fleet.ini"}), kExitDone) << m_io.err;
  // An export of all panels records how many there were, so that a later check can notice that one
  // is gone.
  EXPECT_NE(ReadAll(m_dir + "/fleet.ini").find("\ncontrollers = 2"), std::string::npos);
  EXPECT_EQ(Run({"check", "@fleet.ini", "--all"}), kExitDone) << m_io.err;
  WriteAll(m_dir + "/star.ini", "zentrova-profile 1\n[controller *]\nedge-up = 0\n");
  // PANEL-A starts with edge-up -10. Making 0 permanent here lets the star.ini row below pass;
  // otherwise it would end in drift.
  ASSERT_EQ(Run({"apply", "@star.ini"}), kExitDone) << m_io.err;

  // PANEL-B is gone (unplugged: the library does not list it).
  Configure("", "unplugged");
  // One command line with the exit code it must give and a piece of text its error output must
  // contain.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit;
    const char* says;
  };
  // PANEL-B's section holds no settings. Naming the panel is enough to make its absence an error.
  WriteAll(m_dir + "/named.ini", "zentrova-profile 1\n[controller *]\nedge-up = 0\n[controller name=PANEL-B]\n");
  WriteAll(m_dir + "/counted.ini", "zentrova-profile 1\ncontrollers = 2\n[controller *]\nedge-up = 0\n");
  // The rows separate three ways to notice a missing panel: a section that names it, a count in
  // the profile, and --expect, which wins over the profile's count. Choosing PANEL-A alone narrows
  // the check, so the absent PANEL-B is not held against it.
  const Case cases[] = {
      {"the machine's own export names the panel",
       {"check", "@fleet.ini", "--all"},
       kExitControllerError,
       "missing: no controller for [controller name=PANEL-B]"},
      {"also without --all", {"check", "@named.ini"}, kExitControllerError, "[controller name=PANEL-B] (line 4)"},
      {"every panel is [controller *]: passes without a count", {"check", "@star.ini", "--all"}, kExitDone, ""},
      {"--expect says how many",
       {"check", "@star.ini", "--all", "--expect", "2"},
       kExitControllerError,
       "expected 2 controller(s), found 1 (PANEL-A on sim PANEL-A)"},
      {"the profile's count", {"check", "@counted.ini"}, kExitControllerError, "expected 2 controller(s), found 1"},
      {"--expect over the profile's count", {"check", "@counted.ini", "--expect", "1"}, kExitDone, ""},
      {"a missing panel is no drift", {"check", "@named.ini", "PANEL-A"}, kExitDone, ""},
      {"a selector that finds nothing",
       {"check", "@star.ini", "PANEL-B"},
       kExitControllerError,
       "no controller named 'PANEL-B'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.exit) << c.what << "\n" << m_io.out << m_io.err;
    EXPECT_NE(m_io.err.find(c.says), std::string::npos) << c.what << ": " << m_io.err;
  }

  // apply still serves the panel that is there, and says it did not do everything.
  WriteAll(m_dir + "/up.ini", "zentrova-profile 1\ncontrollers = 2\n[controller *]\nedge-up = 3\n");
  EXPECT_EQ(Run({"apply", "@up.ini"}), kExitAppliedPartly) << m_io.err;
  EXPECT_EQ(Block("a.block")[73], 3);
  // The first apply changed PANEL-A from 0 to 3 and so was partly done. The second finds 3 already
  // there, writes nothing and is left with the missing panel alone.
  EXPECT_EQ(Run({"apply", "@up.ini"}), kExitControllerError) << "nothing left to write, the panel still missing";

  // No controller at all.
  WriteAll(m_dir + "/sensilink.ini", "[library]\nports = none\nstore = settings.txt\n");
  EXPECT_EQ(Run({"check", "@star.ini", "--all"}), kExitControllerError);
  EXPECT_NE(m_io.err.find("no controller at all for [controller *]"), std::string::npos) << m_io.err;
  WriteAll(m_dir + "/library.ini", "zentrova-profile 1\n[library]\nsound-type = buzzer\n");
  // A profile with library settings only needs no controller, unless --all asks for them
  // explicitly.
  EXPECT_EQ(Run({"check", "@library.ini"}), kExitDone) << m_io.err;
  EXPECT_EQ(Run({"check", "@library.ini", "--all"}), kExitControllerError);
  EXPECT_NE(m_io.err.find("--all: no controller found"), std::string::npos) << m_io.err;
}

TEST_F(ZentractlSim, CheckAsJsonHoldsWhatTheLinesSay) {
  Configure("", "unplugged");
  WriteAll(m_dir + "/p.ini",
           "zentrova-profile 1\n[library]\nsound-type = media\n[controller *]\nedge-up = 1\n"
           "[controller name=PANEL-B]\n");
  // The sound type and PANEL-A's edge-up both differ from the profile, yet the result is an error
  // and not drift: a missing controller outranks a difference.
  EXPECT_EQ(Run({"check", "@p.ini", "--json"}), kExitControllerError);
  // rfind with position 0 matches only at the very start, so the output has to begin with the
  // result, with no other text before it.
  EXPECT_EQ(m_io.out.rfind("{\"result\": \"error\", \"exit\": 2, \"missing\": [\"no controller for [controller "
                           "name=PANEL-B] (line 6)\"],\n",
                           0),
            0u)
      << m_io.out;
  EXPECT_NE(
      m_io.out.find("\"library\": [{\"setting\": \"sound-type\", \"holds\": \"buzzer\", \"profile\": \"media\"}]"),
      std::string::npos)
      << m_io.out;
  // Number settings are printed as JSON numbers and named values as strings. The -10 is PANEL-A's
  // configured 0xFFF6 read as a signed word.
  EXPECT_NE(m_io.out.find("{\"index\": 0, \"name\": \"PANEL-A\", \"port\": \"sim PANEL-A\", \"answered\": true, "
                          "\"differences\": [{\"setting\": \"edge-up\", \"holds\": -10, \"profile\": 1}]}"),
            std::string::npos)
      << m_io.out;
  EXPECT_NE(m_io.out.find("\"errors\": [\"zentractl: missing: no controller for"), std::string::npos) << m_io.out;

  Configure("");
  WriteAll(m_dir + "/lin.ini",
           "zentrova-profile 1\n[controller name=PANEL-B]\nlinearization = 1 0 0 0 0 0 0 0 0 0 "
           "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7\n");
  EXPECT_EQ(Run({"check", "@lin.ini", "--json"}), kExitDrift);
  EXPECT_EQ(m_io.out.rfind("{\"result\": \"drift\", \"exit\": 5, \"missing\": [],", 0), 0u) << m_io.out;
  // PANEL-B holds zeros, so only the 1 in word 0 and the 7 in word 49 differ, and words lists
  // exactly those two positions.
  EXPECT_NE(m_io.out.find("{\"setting\": \"linearization\", \"words\": [0,49], \"holds\": [0,0,"), std::string::npos)
      << m_io.out;
  // The same profile as above, but with PANEL-A chosen the section for PANEL-B is not asked for,
  // and plain drift remains.
  EXPECT_EQ(Run({"check", "@p.ini", "PANEL-A", "--json"}), kExitDrift);
  EXPECT_EQ(Run({"check", "@p.ini", "NOSUCH", "--json"}), kExitControllerError);
  EXPECT_NE(m_io.out.find("\"errors\": [\"zentractl: no controller named 'NOSUCH'\"]"), std::string::npos) << m_io.out;
  // A profile that is refused still answers in JSON, with each fault.
  WriteAll(m_dir + "/bad.ini", "zentrova-profile 1\n[controller *]\nedge-up = 11\nedge-left = 12\n");
  EXPECT_EQ(Run({"check", "@bad.ini", "--json"}), kExitBadInput);
  EXPECT_EQ(m_io.out.rfind("{\"result\": \"bad profile\", \"exit\": 3,", 0), 0u) << m_io.out;
  // The closing quote, comma and new quote show that each fault is an element of its own in the
  // list.
  EXPECT_NE(m_io.out.find("bad.ini:3: edge-up: 11 is outside -10..10\", \""), std::string::npos) << m_io.out;
  EXPECT_NE(m_io.out.find("bad.ini:4: edge-left"), std::string::npos) << m_io.out;
}

TEST_F(ZentractlSim, AFileThatCannotBeReadSaysWhy) {
  EXPECT_EQ(Run({"check", "@nothing.ini"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("cannot read " + m_dir + "/nothing.ini: No such file or directory"), std::string::npos)
      << m_io.err;
  ASSERT_EQ(std::system(("mkdir " + m_dir + "/folder.ini").c_str()), 0);
  // A folder can sometimes be opened like a file, so it needs its own message both here and for
  // the export below.
  EXPECT_EQ(Run({"apply", "@folder.ini"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("folder.ini: it is a folder"), std::string::npos) << m_io.err;
  EXPECT_EQ(Run({"export", "@folder.ini"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("cannot write " + m_dir + "/folder.ini: it is a folder"), std::string::npos) << m_io.err;
  // A FIFO would block a plain open until a writer comes: refused at once.
  ASSERT_EQ(std::system(("mkfifo " + m_dir + "/fifo.ini").c_str()), 0);
  // If the tool opened the FIFO in the ordinary way, this test would hang instead of failing.
  EXPECT_EQ(Run({"check", "@fifo.ini"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("fifo.ini: it is not a regular file"), std::string::npos) << m_io.err;
  // Export does not create missing folders on the way to its file.
  EXPECT_EQ(Run({"export", "@no/such/folder/p.ini"}), kExitBadInput);
  EXPECT_NE(m_io.err.find("p.ini: No such file or directory"), std::string::npos) << m_io.err;
}

TEST_F(ZentractlSim, AProfileWithSeveralFaultsNamesEach) {
  WriteAll(m_dir + "/bad.ini",
           "zentrova-profile 1\n[controller *]\nedge-up = 11\ntouch-mood = button\n[controller name=X]\n"
           "sensitivity = 7\n");
  EXPECT_EQ(Run({"check", "@bad.ini"}), kExitBadInput);
  const std::string file = m_dir + "/bad.ini";
  // The whole error text is compared, so the faults must come in line order with nothing after
  // them. No controller is called X, and the absence of a message about it shows that a refused
  // profile ends the run before controllers are matched.
  EXPECT_EQ(m_io.err, file + ":3: edge-up: 11 is outside -10..10\n" + file + ":4: unknown setting 'touch-mood'\n" +
                          file + ":6: sensitivity: '7' is not one of 100 | 200 | 300 | 400 | 600 | 800 | 1000\n");
}

TEST_F(ZentractlSim, TheSupportReportHoldsEverySectionInUtf8) {
  // Has to run before the set below, while there is no settings file: the report still succeeds
  // and states why that section is empty.
  ASSERT_EQ(Run({"report", "@support.txt"}), kExitDone) << m_io.err;
  EXPECT_NE(ReadAll(m_dir + "/support.txt")
                .find("(cannot be read: No such file or directory; the library's defaults are in force)"),
            std::string::npos)
      << "no store yet";
  ASSERT_EQ(Run({"set", "PANEL-A", "edge-up=-4", "sound-type=media"}), kExitDone) << m_io.err;
  // A marker that would be easy to find if the report copied environment variables. It is set for
  // one run only and removed again, so other tests do not inherit it.
  setenv("ZENTRACTL_TEST_TOKEN", "token-7f3a9c", 1);
  ASSERT_EQ(Run({"report", "@support.txt"}), kExitDone) << m_io.err;
  unsetenv("ZENTRACTL_TEST_TOKEN");
  const std::string report = ReadAll(m_dir + "/support.txt");
  EXPECT_EQ(report.find("token-7f3a9c"), std::string::npos) << "no environment in the report";
  EXPECT_FALSE(Utf8Fault(report)) << *Utf8Fault(report);
  // Each search starts where the last heading was found, so the headings must appear in this order
  // and not merely somewhere.
  size_t at = 0;
  for (const std::string& heading : std::vector<std::string>{
           "== Programs", "== Windows", "== Touch library configuration: " + m_dir + "/sensilink.ini",
           "== Settings store: " + m_dir + "/settings.txt", "== Trace: " + m_dir + "/trace.txt (its last 64 KiB)",
           "== Registry: HKLM\\SOFTWARE\\Zentra", "== Controllers: 2",
           "== Controller 0 PANEL-A (sim PANEL-A): parameter words 0..99",
           "== Controller 1 PANEL-B (sim PANEL-B): parameter words 0..99"}) {
    const size_t found = report.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading << "\n" << report;
    at = found;
  }
  EXPECT_NE(report.find("  [sim PANEL-A]\n"), std::string::npos) << "the configuration's text";
  EXPECT_NE(report.find("  sensilink-settings 1\n"), std::string::npos) << "the store's text";
  EXPECT_NE(report.find(" out "), std::string::npos) << "the trace's frames";
  // PANEL-A's words 0..9, then word 73 in the row of 70.
  EXPECT_NE(report.find("\n  0:   123   410  1229   410  2048   410  2867   400  3686   410\n"), std::string::npos)
      << report;
  // The report prints raw unsigned words, ten to a row: 0xFFFE in word 71 shows as 65534, and
  // edge-up -4 in word 73 as 65536 - 4 = 65532.
  EXPECT_NE(report.find("\n 70:     2 65534    10 65532"), std::string::npos) << report;
  EXPECT_EQ(report.find("no answer"), std::string::npos);

  // A silent panel is asked once, and the report says where it stopped.
  Configure("", "silent");
  // Unlike check and apply, report ends normally when a panel is silent, since the silence is
  // itself part of what it records.
  ASSERT_EQ(Run({"report", "@support.txt"}), kExitDone) << m_io.err;
  EXPECT_NE(ReadAll(m_dir + "/support.txt").find("(no answer at word 0; the rest was not asked)"), std::string::npos);
}

TEST_F(ZentractlSim, LibrarySettingsFollowThePlayBoxesRule) {
  WriteAll(m_dir + "/up.ini", "zentrova-profile 1\n[library]\nsound-up = on\n");
  EXPECT_EQ(Run({"apply", "@up.ini"}), kExitDone) << m_io.err;
  const std::string store = ReadAll(m_dir + "/settings.txt");
  EXPECT_NE(store.find("PenupSound=1"), std::string::npos) << store;
  // The profile names sound-up only, yet the store shows the pen-down sound as off beside it. The
  // check that follows still passes, because it compares just the settings the profile names.
  EXPECT_NE(store.find("PendownSound=0"), std::string::npos) << store;
  EXPECT_EQ(Run({"check", "@up.ini"}), kExitDone) << m_io.out;
}

TEST_F(ZentractlSim, ListAndShowAsJson) {
  EXPECT_EQ(Run({"list", "--json"}), kExitDone);
  EXPECT_NE(m_io.out.find("{\"index\": 1, \"name\": \"PANEL-B\", \"firmware\": \"V1.2\", \"display\": 1, \"kind\": "
                          "\"serial\", \"port\": \"sim PANEL-B\"}"),
            std::string::npos)
      << m_io.out;
  EXPECT_EQ(Run({"show", "1"}), kExitDone);
  EXPECT_NE(m_io.out.find("\n[controller 1 PANEL-B (sim PANEL-B)]\n"), std::string::npos) << m_io.out;
  EXPECT_EQ(Run({"show", "0", "--json"}), kExitDone);
  // JSON carries the signed position, not the raw word 65526.
  EXPECT_NE(m_io.out.find("\"edge-up\": -10"), std::string::npos) << m_io.out;
  EXPECT_NE(m_io.out.find("\"linearization\": [123,410,1229,410,2048,410,2867,400,"), std::string::npos) << m_io.out;
}

}  // namespace
