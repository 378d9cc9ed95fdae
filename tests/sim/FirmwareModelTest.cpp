// The firmware model: its request parser, replies, faults and permanent block file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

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
      // clang-format off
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
      // clang-format on
      {"\x01XY\r", ""},
      {"\x01\r", ""},
      {"GP3E\r", ""},    // no SOH
      {"\x01GP3E", ""},  // no CR yet
      // clang-format off
      {"\r", "\x01" "0258\r"},               // ... here it comes
      {"noise\x01GP35\r", "\x01" "0078\r"},  // bytes before SOH are ignored
      {"\x01GP\x01GP35\r", "\x01" "0078\r"}, // a new SOH starts a new frame
      // clang-format on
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
  // clang-format off
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0200\r");
  c.Feed("\x01RS\r");
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0100\r");
  // clang-format on
}

struct FaultCase {
  const char* faults;
  const char* gpReply;
  const char* spReply;
  const char* oiReply;
};

TEST(FirmwareModel, FaultsChangeTheRepliesAsNamed) {
  const FaultCase cases[] = {
      // clang-format off
      {"none", "\x01" "0258\r", "\x01" "0\r", "\x01V1.2\r"},
      // clang-format on
      {"silent", "", "", ""},
      {"unplugged", "", "", ""},
      {"wrong-first",
       "\x02"
       "0258\r",
       "\x02"
       "0\r",
       "\x02V1.2\r"},
      // clang-format off
      {"misplaced-cr", "\x01" "025\r8", "\x01\r0", "\x01V1.\r2"},
      {"bad-digits", "\x01" "0G5G\r", "\x01" "0\r", "\x01V1.2\r"},
      {"delay=30", "\x01" "0258\r", "\x01" "0\r", "\x01V1.2\r"},  // the carrier holds it back
      {"refuse-writes", "\x01" "0258\r", "\x01" "1\r", "\x01V1.2\r"},
      // clang-format on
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
  // clang-format off
  EXPECT_EQ(c.Feed("\x01GP3E\r"), "\x01" "0258\r");
  // clang-format on
  EXPECT_EQ(c.GetFaults().dropNext, 0);
  EXPECT_FALSE(touchsim::ApplyFaultList("delay=x", c.GetFaults()));
  EXPECT_FALSE(touchsim::ApplyFaultList("melt", c.GetFaults()));
  EXPECT_FALSE(c.GetFaults().Any());
  Controller readOnly{ControllerSetup()};
  EXPECT_TRUE(touchsim::ApplyFaultList("refuse-writes", readOnly.GetFaults()));
  readOnly.Feed("\x01SP3E0001\r");
  EXPECT_EQ(readOnly.Word(0x3E), 0x0258);  // refused: the word is kept
}

// The late faults are the carrier's to apply: the model says how late the reply of the
// request it was just fed leaves.
TEST(FirmwareModel, LateRepliesAreNamedToTheCarrier) {
  Controller c{ControllerSetup()};
  ASSERT_TRUE(touchsim::ApplyFaultList("late=3:150 slow-permanent=400 delay=5", c.GetFaults()));
  EXPECT_EQ(touchsim::DescribeFaults(c.GetFaults()), "delay=5 late=3:150 slow-permanent=400");
  std::vector<int> delays;
  for (const char* request : {"\x01GP3E\r", "\x01ZZ\r", "\x01GP3E\r", "\x01OI\r", "\x01WP\r", "\x01GP3E\r"}) {
    c.Feed(request);
    delays.push_back(c.ReplyDelayMs());
  }
  // Unanswered requests do not count; the third answered one is late, WP is slow.
  EXPECT_EQ(delays, (std::vector<int>{5, 5, 5, 155, 405, 5}));
  EXPECT_FALSE(touchsim::ApplyFaultList("late=0:150", c.GetFaults()));
  EXPECT_FALSE(touchsim::ApplyFaultList("late=10", c.GetFaults()));
  Controller keepless{ControllerSetup()};
  ASSERT_TRUE(touchsim::ApplyFaultList("refuse-permanent", keepless.GetFaults()));
  keepless.Feed("\x01SP3E0001\r");
  // clang-format off
  EXPECT_EQ(keepless.Feed("\x01WP\r"), "\x01" "1\r");
  // clang-format on
  EXPECT_EQ(keepless.PermanentWord(0x3E), 0x0258);
}

TEST(FirmwareModel, PermanentBlockFileSurvivesAndGarbageGivesTheFactoryBlock) {
  std::string dir = ScratchDir();
  ControllerSetup setup;
  setup.stateFile = dir + "/a.block";
  {
    Controller c(setup);
    c.Feed("\x01SP46000A\r");
    // clang-format off
    EXPECT_EQ(c.Feed("\x01WP\r"), "\x01" "0\r");
    // clang-format on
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
  // clang-format off
  EXPECT_EQ(c.Feed("\x01WP\r"), "\x01" "1\r");
  // clang-format on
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
  // The next block made permanent takes away the temporaries of the killed writers.
  Controller c(setup);
  EXPECT_TRUE(c.MakePermanent());
  std::string listing;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) listing += std::string(e->d_name) + " ";
    closedir(d);
  }
  EXPECT_EQ(listing.find(".tmp"), std::string::npos) << listing;
}

// The controller as its protocol describes it, written apart from the model (its
// own framing and field reading), to check every reply of the model against.
class ReferenceController {
 public:
  ReferenceController() : m_ram(touchsim::FactoryWords()), m_permanent(m_ram) {}
  std::string Feed(const std::string& input) {
    std::string out;
    for (char c : input) {
      if (c == '\x01') {
        m_inFrame = true;
        m_body.clear();
      } else if (m_inFrame && c == '\r') {
        m_inFrame = false;
        out += Answer(m_body);
      } else if (m_inFrame) {
        m_body += c;
        if (m_body.size() > 31) m_inFrame = false;  // SOH and 31 bytes: longer is noise
      }
    }
    return out;
  }
  void Reset() { m_ram = m_permanent; }
  void DiscardInput() { m_inFrame = false; }
  const touchsim::WordBlock& Ram() const { return m_ram; }

 private:
  static bool Hex(const std::string& s, size_t pos, size_t count, unsigned& value) {
    std::string digits = s.substr(pos, count);
    if (digits.size() != count || digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return false;
    value = static_cast<unsigned>(std::stoul(digits, nullptr, 16));
    return true;
  }
  std::string Answer(const std::string& body) {
    // clang-format off
    const std::string ack = "\x01" "0\r", refused = "\x01" "1\r";
    // clang-format on
    if (body.size() < 2) return "";
    std::string command = body.substr(0, 2);
    unsigned index = 0, value = 0;
    if (command == "GP") {
      if (body.size() != 4 || !Hex(body, 2, 2, index) || index >= 100) return refused;
      char word[8];
      std::snprintf(word, sizeof word, "\x01%04X\r", m_ram[index]);
      return word;
    }
    if (command == "SP") {
      if (body.size() != 8 || !Hex(body, 2, 2, index) || index >= 100 || !Hex(body, 4, 4, value)) return refused;
      m_ram[index] = static_cast<uint16_t>(value);
      return ack;
    }
    const std::set<std::string> plain = {"OI", "PL", "NM", "WP", "RS"};
    if (!plain.count(command)) return "";
    if (body.size() != 2) return refused;
    if (command == "OI") return "\x01V1.2\r";
    if (command == "NM") return "\x01SIMPANEL\r";
    if (command == "WP") {
      if (!TableMayBeKept()) return refused;
      m_permanent = m_ram;
    }
    if (command == "PL") m_permanent[56] = m_ram[56];
    if (command == "RS") m_ram = m_permanent;
    return ack;
  }
  // All 50 table words zero, or every X rising along its row and every Y down its column.
  bool TableMayBeKept() const {
    bool zeros = true, rises = true;
    for (int point = 0; point < 25; ++point) {
      zeros = zeros && m_ram[2 * point] == 0 && m_ram[2 * point + 1] == 0;
      if (point % 5 != 4 && m_ram[2 * point] >= m_ram[2 * (point + 1)]) rises = false;
      if (point < 20 && m_ram[2 * point + 1] >= m_ram[2 * (point + 5) + 1]) rises = false;
    }
    return zeros || rises;
  }

  touchsim::WordBlock m_ram, m_permanent;
  bool m_inFrame = false;
  std::string m_body;
};

// Arbitrary bytes and near-requests, fed in pieces of any size: every reply (words,
// acknowledgements, refusals, silence) and every RAM word is what the reference says.
TEST(FirmwareModel, AMillionRandomInputsAnswerAsTheReferenceDoes) {
  std::mt19937_64 rng(20261230);
  Controller c{ControllerSetup()};
  ReferenceController reference;
  const std::string alphabet = std::string("\x01\r", 2) + "GPSOILNMWR0123456789ABCDEFabcdef\x02\xFF";
  unsigned long words = 0, acknowledged = 0, refusals = 0;
  for (int i = 0; i < 1000000; ++i) {
    std::string input;
    size_t length = rng() % 24;
    for (size_t k = 0; k < length; ++k) {
      uint64_t r = rng();
      input += (r & 1) ? alphabet[(r >> 1) % alphabet.size()] : static_cast<char>(r >> 8);
    }
    if (i % 4 == 0) input = std::string("\x01", 1) + input;
    if (i % 3 == 0) input += '\r';
    if (i % 8 == 1 || i % 8 == 5) {
      // A well-formed write or read (of any index, some beyond the block) with up to
      // two bytes changed, dropped or added.
      char frame[16];
      unsigned index = static_cast<unsigned>(rng() % 110);
      if (i % 8 == 1)
        std::snprintf(frame, sizeof frame, "\x01SP%02X%04X\r", index, static_cast<unsigned>(rng() & 0xFFFF));
      else
        std::snprintf(frame, sizeof frame, "\x01GP%02X\r", index);
      input = frame;
      for (uint64_t m = rng() % 3; m > 0; --m) {
        size_t at = rng() % input.size();
        switch (rng() % 3) {
          case 0:
            input[at] = static_cast<char>(rng());
            break;
          case 1:
            input.erase(at, 1);
            break;
          default:
            input.insert(at, 1, static_cast<char>(rng()));
            break;
        }
        if (input.empty()) break;
      }
    }
    std::string reply;
    for (size_t pos = 0; pos < input.size();) {
      size_t piece = 1 + rng() % input.size();
      reply += c.Feed(input.substr(pos, piece));
      pos += piece;
    }
    std::string expected = reference.Feed(input);
    ASSERT_EQ(reply, expected) << "input " << i;
    ASSERT_EQ(c.Ram(), reference.Ram()) << "input " << i;
    if (reply.size() == 6) ++words;
    // clang-format off
    if (reply.find("\x01" "0\r") != std::string::npos) ++acknowledged;
    if (reply.find("\x01" "1\r") != std::string::npos) ++refusals;
    // clang-format on
    if (i % 1000 == 0) {
      c.Reset();
      c.DiscardInput();
      reference.Reset();
      reference.DiscardInput();
    }
  }
  EXPECT_GT(words, 10000u);
  EXPECT_GT(acknowledged, 10000u);
  EXPECT_GT(refusals, 10000u);
}

}  // namespace
