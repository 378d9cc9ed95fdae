// What the service learns of a controller's display and report mode from the exchanges
// its lines carry, and how a read that brings nothing keeps what was known.
#include <gtest/gtest.h>

#include <string>

#include "service/ControllerWordsRules.h"

namespace {

using touchservice::KnownWord;
using touchservice::NoticeOfExchange;
using touchservice::WordNotice;
using touchservice::WordRead;
using Kind = WordNotice::Kind;

// The literal is in two pieces because a hex escape takes in every hex digit after it: written as
// one, "\x010" would be the single byte 0x10 and not SOH followed by '0'.
const std::string kAck =
    "\x01"
    "0\r";
const std::string kRefusal =
    "\x01"
    "1\r";

// The request rows spell the word number as two hex digits and the value as four: in SP37000a, 37
// is word 55 and 000a is 10, while 33 is word 51. The reply decides the rest for these two words:
// an acknowledgement gives Written, a refusal None, and silence or an unexpected answer Reread.
TEST(NoticeOfExchange, WritesOfTheDisplayAndTheModeAreTakenOthersLeftAlone) {
  struct Case {
    const char* what;
    std::string request, reply;
    // Compared in every row, while word and value count only where this is Written; the zeros in
    // the other rows are fillers.
    Kind kind;
    int word;
    uint16_t value;
  } cases[] = {
      {"display 2 written (zentractl, Screenmap)", "\x01SP370001\r", kAck, Kind::Written, 55, 1},
      {"button mode written", "\x01SP330001\r", kAck, Kind::Written, 51, 1},
      {"lower-case digits, as the controller takes them", "\x01SP37000a\r", kAck, Kind::Written, 55, 10},
      {"a negative display word", "\x01SP37FFFF\r", kAck, Kind::Written, 55, 0xFFFF},
      {"a refused write changes nothing", "\x01SP370001\r", kRefusal, Kind::None, 0, 0},
      {"a write without an answer may have been taken", "\x01SP370001\r", "", Kind::Reread, 0, 0},
      {"a write answered with something else", "\x01SP370001\r",
       "\x01"
       "0037\r",
       Kind::Reread, 0, 0},
      {"another word", "\x01SP350001\r", kAck, Kind::None, 0, 0},
      {"a read of the display word", "\x01GP37\r",
       "\x01"
       "0001\r",
       Kind::None, 0, 0},
      {"making permanent", "\x01WP\r", kAck, Kind::None, 0, 0},
      {"a reset brings RAM back from the permanent block", "\x01RS\r", kAck, Kind::Reread, 0, 0},
      {"a reset without an answer", "\x01RS\r", "", Kind::Reread, 0, 0},
      {"two frames in one request", "\x01SP370001\r\x01WP\r", kAck, Kind::Reread, 0, 0},
      {"noise before the frame", "xx\x01SP370002\r", kAck, Kind::Written, 55, 2},
      {"a frame begun again at SOH", "\x01SP33\x01SP370003\r", kAck, Kind::Written, 55, 3},
      {"digits the controller refuses", "\x01SP37G001\r", kAck, Kind::None, 0, 0},
      {"too short to be a write", "\x01SP3701\r", kAck, Kind::None, 0, 0},
      {"no CR: no frame reached the controller", "\x01SP370001", kAck, Kind::None, 0, 0},
      {"nothing", "", "", Kind::None, 0, 0},
  };
  for (const Case& c : cases) {
    const WordNotice notice = NoticeOfExchange(c.request, c.reply);
    EXPECT_EQ(notice.kind, c.kind) << c.what;
    if (c.kind != Kind::Written) continue;
    EXPECT_EQ(notice.word, c.word) << c.what;
    EXPECT_EQ(notice.value, c.value) << c.what;
  }
}

// One object goes through all the steps, so their order matters: the value runs from empty to 1,
// stays 1, then becomes 2 and 0.
TEST(KnownWord, AReadWithoutAnAnswerKeepsWhatWasKnownAndIsDueAgain) {
  KnownWord display;
  display.Take({WordRead::Kind::NoAnswer, 0});
  EXPECT_FALSE(display.value.has_value()) << "never guessed: no display until one is read";
  EXPECT_TRUE(display.readDue);
  display.Take({WordRead::Kind::Value, 1});
  EXPECT_EQ(display.value, 1);
  EXPECT_FALSE(display.readDue);
  // The 0 passed along with NoAnswer must not replace the 1 read before.
  display.Take({WordRead::Kind::NoAnswer, 0});
  EXPECT_EQ(display.value, 1) << "the last known display stays, never display 1's word";
  EXPECT_TRUE(display.readDue);
  // The read still due from the step before is settled by the write, since the word is now known
  // without asking.
  display.Written(2);  // a program's write that the line carried
  EXPECT_EQ(display.value, 2);
  EXPECT_FALSE(display.readDue);
  // A refusal is an answer, unlike silence: it replaces the 2 and leaves no read due.
  display.Take({WordRead::Kind::Refused, 0});
  EXPECT_EQ(display.value, 0) << "a controller without the word: the factory's 0";
  EXPECT_FALSE(display.readDue);
}

TEST(DisplayNumberOfWord, IsTheWordPlusOneAsASignedWord) {
  EXPECT_EQ(touchservice::DisplayNumberOfWord(0), 1);
  EXPECT_EQ(touchservice::DisplayNumberOfWord(2), 3);
  // 0xFFFF is -1 as a signed 16-bit word, so adding one gives 0; taken as unsigned it would give
  // 65536.
  EXPECT_EQ(touchservice::DisplayNumberOfWord(0xFFFF), 0);
}

}  // namespace
