// Frames, reply checks and the hexadecimal reader of the controller protocol.
#include "Protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string AsText(const unsigned char* bytes, size_t n) { return std::string(bytes, bytes + n); }

// A receive buffer as the exchange sees it: zero-filled, then the reply bytes.
std::vector<unsigned char> Buffer(const std::string& reply, size_t size) {
  std::vector<unsigned char> b(size, 0);
  std::memcpy(b.data(), reply.data(), std::min(reply.size(), size));
  return b;
}

}  // namespace

TEST(ProtocolFrames, RequestsCarryUppercaseZeroPaddedHex) {
  auto gp = MakeGpRequest(62);
  EXPECT_EQ(AsText(gp.data(), gp.size()), "\x01GP3E\r");
  gp = MakeGpRequest(5);
  EXPECT_EQ(AsText(gp.data(), gp.size()), "\x01GP05\r");

  struct Case {
    int index;
    uint16_t value;
    const char* frame;
  };
  const Case cases[] = {
      {73, static_cast<uint16_t>(-10), "\x01SP49FFF6\r"},
      {70, 10, "\x01SP46000A\r"},
      {56, static_cast<uint16_t>(-1), "\x01SP38FFFF\r"},
      {0, 0xABCD, "\x01SP00ABCD\r"},
      {99, 0x0258, "\x01SP630258\r"},
  };
  for (const auto& c : cases) {
    auto sp = MakeSpRequest(c.index, c.value);
    EXPECT_EQ(AsText(sp.data(), sp.size()), c.frame) << c.index;
  }
  auto oi = MakeOiRequest();
  EXPECT_EQ(AsText(oi.data(), oi.size()), "\x01OI\r");
  auto pl = MakePlRequest();
  EXPECT_EQ(AsText(pl.data(), pl.size()), "\x01PL\r");
}

TEST(ProtocolReplies, WordReplyNeedsSohAndCrAtFive) {
  struct Case {
    std::string reply;
    bool accepted;
    uint16_t word;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {"\x01" "0258\r", true, 600},
      {"\x01" "FFF6\r", true, 0xFFF6},
      {"\x01" "ffff\r", true, 0xFFFF},
      {"\x01" "0 1 \r", true, 0x01},       // non-digits skipped
      {"\x01" "025\r", false, 0},          // CR at 4
      {"\x01" "02580\r", false, 0},        // CR at 6
      {"\x02" "0258\r", false, 0},         // wrong first byte
      {"", false, 0},                      // silence
      {"\x01" "0258\r" "junk", true, 600}, // trailing bytes do not matter
      // clang-format on
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.reply, kWordReplyBuffer);
    uint16_t word = 0x5555;
    EXPECT_EQ(CheckGpReply(b.data(), &word), c.accepted) << c.reply;
    if (c.accepted) {
      EXPECT_EQ(word, c.word) << c.reply;
    }
  }
}

TEST(ProtocolReplies, AcknowledgementIsSohZeroCr) {
  struct Case {
    std::string reply;
    bool accepted;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {"\x01" "0\r", true}, {"\x01" "1\r", false}, {"\x01" "0\n", false},
      {"\x01" "00\r", false}, {"0\r", false}, {"", false}, {"\x01" "0\r" "xyz", true},
      // clang-format on
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.reply, kWordReplyBuffer);
    EXPECT_EQ(CheckAckReply(b.data()), c.accepted) << c.reply;
  }
}

TEST(ProtocolReplies, IdentityIsTheTextBeforeTheFirstCr) {
  struct Case {
    std::string reply;
    bool accepted;
    std::string text;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {"\x01" "V1.2\r", true, "V1.2"},
      {"\x01" "V1\r", false, ""},               // CR at 3
      {"\x01" "V1x\r", true, "V1x"},            // CR at 4: smallest accepted
      {"\x01" "ABCDEFG\r", true, "ABCDEFG"},    // 7 characters fill the buffer
      {"\x01" "ABCDEFGH\r", false, ""},         // 8 characters do not fit: refused
      {"\x01" "V1.2", false, ""},               // no CR at all
      {"\x02" "V1.2\r", false, ""},
      {"\x01" "V1\r2\r", false, ""},            // the first CR counts
      {std::string("\x01" "AB\0D\r", 6), true, "AB"},  // NUL inside ends the C text
      // clang-format on
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.reply, kIdentityReplyLength);
    char text[kIdentityBuffer];
    std::memset(text, 'x', sizeof text);
    bool accepted = CheckOiReply(b.data(), text);
    EXPECT_EQ(accepted, c.accepted) << c.reply;
    if (accepted) {
      EXPECT_EQ(std::string(text), c.text);
      EXPECT_EQ(text[kIdentityBuffer - 1], 0);
    }
  }
  // A CR found only at the very end of the 100 bytes: 98 characters, refused.
  std::vector<unsigned char> full(kIdentityReplyLength, 'A');
  full[0] = kSoh;
  full[99] = kCr;
  EXPECT_FALSE(CheckOiReply(full.data(), nullptr));
}

TEST(ProtocolHex, SkipsEveryNonDigitWithoutShifting) {
  struct Case {
    std::string text;
    unsigned value;
  };
  const std::vector<Case> cases = {
      {"0258", 600},
      {"FFF6", 65526},
      {"fff6", 65526},
      {"aBcD", 0xABCD},
      {" 1 2", 0x12},
      {"", 0},
      {"xyz!", 0},
      {"G0g1", 0x01},
      {"12345678", 0x12345678},
      {"123456789", 0x23456789},  // modulo 2^32: the ninth digit shifts the first out
      {std::string("1\0"
                   "2",
                   3),
       0x12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseHexDigits(c.text.data(), static_cast<int>(c.text.size())), c.value) << c.text;
  EXPECT_EQ(ParseHexDigits("FF", 1), 0xFu);  // only `length` characters are read
  EXPECT_EQ(ParseHexDigits(nullptr, 4), 0u);
  EXPECT_EQ(ParseHexDigits("FF", -3), 0u);
}
