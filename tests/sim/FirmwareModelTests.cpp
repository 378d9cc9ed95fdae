// The firmware model: its request parser, replies, faults and permanent block file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "base/AtomicFile.h"
#include "touchsim/FirmwareModel.h"

using touchsim::Controller;
using touchsim::ControllerSetup;

namespace {

std::string ScratchDir() {
  std::string pattern = "/tmp/touchsim-model-XXXXXX";
  return mkdtemp(&pattern[0]) ? pattern : std::string("/tmp");
}

struct RequestCase {
  const char* request;
  const char* reply;
};

TEST(FirmwareModel, AnswersEachRequestAsTheProtocolSays) {
  const RequestCase cases[] = {
      {"\x01GP3E\r", "\x01" "0258\r"},       // word 62 = 600
      {"\x01GP35\r", "\x01" "0078\r"},       // word 53 = 120
      {"\x01GP45\r", "\x01" "0002\r"},       // word 69 = 2
      {"\x01gp3e\r", ""},                    // command letters are uppercase
      {"\x01GP3e\r", "\x01" "0258\r"},       // digits of either case
      {"\x01SP49FFF6\r", "\x01" "0\r"},
      {"\x01GP49\r", "\x01" "FFF6\r"},
      {"\x01OI\r", "\x01V1.2\r"},
      {"\x01NM\r", "\x01UNIT\r"},
      {"\x01PL\r", "\x01" "0\r"},
      {"\x01WP\r", "\x01" "0\r"},
      {"\x01RS\r", "\x01" "0\r"},
      // Known commands with bad fields are refused; unknown ones get nothing.
      {"\x01GP64\r", "\x01" "1\r"},          // index 100
      {"\x01GP3\r", "\x01" "1\r"},
      {"\x01GP3E0\r", "\x01" "1\r"},
      {"\x01SP49FFF\r", "\x01" "1\r"},
      {"\x01SP49FFFG\r", "\x01" "1\r"},
      {"\x01OIX\r", "\x01" "1\r"},
      {"\x01XY\r", ""},
      {"\x01\r", ""},
      {"GP3E\r", ""},                        // no SOH
      {"\x01GP3E", ""},                      // no CR yet
      {"\r", "\x01" "0258\r"},               // ... here it comes
      {"noise\x01GP35\r", "\x01" "0078\r"},  // bytes before SOH are ignored
      {"\x01GP\x01GP35\r", "\x01" "0078\r"}, // a new SOH starts a new frame
      {"\x01OI\r\x01OI\r", "\x01V1.2\r\x01V1.2\r"},
  };
  ControllerSetup setup;
  setup.name = "UNIT";
  Controller c(setup);
  for (const RequestCase& rc : cases) EXPECT_EQ(c.Feed(rc.request), rc.reply) << rc.request;
}

TEST(FirmwareModel, FactoryBlockAndOverrides) {
  ControllerSetup setup;
  setup.words = {{51, 1}, {99, 7}, {150, 3}};
  Controller c(setup);
  EXPECT_EQ(c.Word(51), 1);
  EXPECT_EQ(c.Word(53), 120);
  EXPECT_EQ(c.Word(55), 0);
  EXPECT_EQ(c.Word(56), 0);
  EXPECT_EQ(c.Word(62), 600);
  EXPECT_EQ(c.Word(69), 2);
  for (int i = 70; i <= 73; ++i) EXPECT_EQ(c.Word(i), 0);
  EXPECT_EQ(c.Word(99), 7);
  setup.name = "A-NAME-LONGER-THAN-NINETEEN";
  EXPECT_EQ(Controller(setup).Name(), "A-NAME-LONGER-THAN-");
}

TEST(FirmwareModel, ResetReloadsThePermanentBlock) {
  Controller c{ControllerSetup()};
  c.Feed("\x01SP3E0100\r");
  c.Feed("\x01WP\r");
  c.Feed("\x01SP3E0200\r");
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0200\r");
  c.Feed("\x01RS\r");
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0100\r");
}

struct FaultCase {
  const char* faults;
  const char* gpReply;
  const char* spReply;
  const char* oiReply;
};

TEST(FirmwareModel, FaultsChangeTheRepliesAsNamed) {
  const FaultCase cases[] = {
      {"none", "\x01" "0258\r", "\x01" "0\r", "\x01V1.2\r"},
      {"silent", "", "", ""},
      {"unplugged", "", "", ""},
      {"wrong-first", "\x02" "0258\r", "\x02" "0\r", "\x02V1.2\r"},
      {"misplaced-cr", "\x01" "025\r8", "\x01\r0", "\x01V1.\r2"},
      {"bad-digits", "\x01" "0G5G\r", "\x01" "0\r", "\x01V1.2\r"},
      {"delay=30", "\x01" "0258\r", "\x01" "0\r", "\x01V1.2\r"},  // the carrier holds it back
  };
  for (const FaultCase& fc : cases) {
    Controller c{ControllerSetup()};
    ASSERT_TRUE(touchsim::ApplyFaultList(fc.faults, c.GetFaults())) << fc.faults;
    EXPECT_EQ(c.Feed("\x01GP3E\r"), fc.gpReply) << fc.faults;
    EXPECT_EQ(c.Feed("\x01SP3E0001\r"), fc.spReply) << fc.faults;
    EXPECT_EQ(c.Feed("\x01OI\r"), fc.oiReply) << fc.faults;
  }
  Controller c{ControllerSetup()};
  EXPECT_TRUE(touchsim::ApplyFaultList("drop=2", c.GetFaults()));
  EXPECT_EQ(c.Feed("\x01SP3E0001\r"), "");  // dropped: not carried out either
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "");
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0258\r");
  EXPECT_EQ(c.GetFaults().dropNext, 0);
  EXPECT_FALSE(touchsim::ApplyFaultList("delay=x", c.GetFaults()));
  EXPECT_FALSE(touchsim::ApplyFaultList("melt", c.GetFaults()));
  EXPECT_FALSE(c.GetFaults().Any());
}

TEST(FirmwareModel, PermanentBlockFileSurvivesAndGarbageGivesTheFactoryBlock) {
  std::string dir = ScratchDir();
  ControllerSetup setup;
  setup.stateFile = dir + "/a.block";
  {
    Controller c(setup);
    c.Feed("\x01SP46000A\r");
    EXPECT_EQ(c.Feed("\x01WP\r"), "\x01" "0\r");
  }
  EXPECT_EQ(Controller(setup).Word(70), 10);
  const char* garbage[] = {"", "touchsim-parameter-block 1\n", "\xFF\xFE\x00",
                           "touchsim-parameter-block 1\n0000 0000\nsum 1\n"};
  for (const char* g : garbage) {
    base::WriteFileAtomically(setup.stateFile, g);
    EXPECT_EQ(Controller(setup).Word(70), 0) << g;
    EXPECT_EQ(Controller(setup).Word(62), 600) << g;
  }
  // One changed digit breaks the check sum.
  touchsim::WordBlock words = touchsim::FactoryWords();
  std::string text = touchsim::EncodeBlock(words);
  ASSERT_TRUE(touchsim::DecodeBlock(text));
  text[text.find("0258")] = '1';
  EXPECT_FALSE(touchsim::DecodeBlock(text));
  // A state file that cannot be written is refused on the line.
  setup.stateFile = dir + "/missing-dir/a.block";
  Controller c(setup);
  EXPECT_EQ(c.Feed("\x01WP\r"), "\x01" "1\r");
}

// A process killed at any moment while it makes its block permanent leaves the old or
// the new block, never a torn one.
TEST(FirmwareModel, AKillDuringMakePermanentLeavesAWholeBlock) {
  std::string dir = ScratchDir();
  ControllerSetup setup;
  setup.stateFile = dir + "/k.block";
  std::mt19937 rng(7);
  for (int round = 0; round < 30; ++round) {
    pid_t child = fork();
    if (child == 0) {
      Controller c(setup);
      for (uint16_t v = 1;; ++v) {
        for (int i = 0; i < touchsim::kWordCount; ++i) c.SetWord(i, v);
        c.MakePermanent();
      }
    }
    usleep(1000 + rng() % 20000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto text = base::ReadWholeFile(setup.stateFile);
    if (!text) continue;  // killed before the first rename
    auto block = touchsim::DecodeBlock(*text);
    ASSERT_TRUE(block) << "torn block after round " << round;
    for (int i = 1; i < touchsim::kWordCount; ++i) ASSERT_EQ((*block)[i], (*block)[0]);
  }
}

// Arbitrary bytes: the parser never crashes, answers only in whole frames, and a
// word changes only through an acknowledged 'S''P'.
TEST(FirmwareModel, SurvivesAMillionRandomInputs) {
  std::mt19937_64 rng(20261230);
  Controller c{ControllerSetup()};
  const std::string alphabet = std::string("\x01\r", 2) + "GPSOILNMWR0123456789ABCDEFabcdef\x02\xFF";
  unsigned long acknowledged = 0;
  for (int i = 0; i < 1000000; ++i) {
    std::string input;
    size_t length = rng() % 24;
    for (size_t k = 0; k < length; ++k) {
      uint64_t r = rng();
      input += (r & 1) ? alphabet[(r >> 1) % alphabet.size()] : static_cast<char>(r >> 8);
    }
    if (i % 4 == 0) input = std::string("\x01", 1) + input;
    if (i % 3 == 0) input += '\r';
    if (i % 8 == 1) {
      // A well-formed request with up to two bytes changed, dropped or added.
      char frame[16];
      std::snprintf(frame, sizeof frame, "\x01SP%02X%04X\r", static_cast<unsigned>(rng() % 110),
                    static_cast<unsigned>(rng() & 0xFFFF));
      input = frame;
      for (uint64_t m = rng() % 3; m > 0; --m) {
        size_t at = rng() % input.size();
        switch (rng() % 3) {
          case 0: input[at] = static_cast<char>(rng()); break;
          case 1: input.erase(at, 1); break;
          default: input.insert(at, 1, static_cast<char>(rng())); break;
        }
        if (input.empty()) break;
      }
    }
    touchsim::WordBlock before = c.Ram();
    std::string reply = c.Feed(input);
    // Replies are whole frames: SOH ... CR, one after the other.
    size_t pos = 0;
    bool sawAck = false;
    while (pos < reply.size()) {
      ASSERT_EQ(reply[pos], '\x01') << i;
      size_t cr = reply.find('\r', pos);
      ASSERT_NE(cr, std::string::npos) << i;
      if (reply.compare(pos, cr - pos + 1, "\x01" "0\r") == 0) sawAck = true;
      pos = cr + 1;
    }
    if (c.Ram() != before) {
      ASSERT_TRUE(sawAck) << "word changed without an acknowledgement, input " << i;
      ++acknowledged;
    }
    if (i % 1000 == 0) {
      c.Reset();
      c.DiscardInput();
    }
  }
  EXPECT_GT(acknowledged, 0u);
}

}  // namespace
