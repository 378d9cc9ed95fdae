// Arbitrary byte strings against the reply checks, the hexadecimal reader and the
// exchanges: every result must be the one the protocol rules give, and nothing may read
// or write outside its buffers (run under AddressSanitizer in the sanitizer build).
#include "ControllerOperations.h"
#include "Protocol.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rec = sensilink_recorder;

namespace {

constexpr int kStrings = 1'000'000;

// Bytes drawn mostly from the protocol's own alphabet so that the interesting
// branches (SOH first, CR in place, digits) are hit often.
class ByteSource {
 public:
  explicit ByteSource(unsigned seed) : m_engine(seed) {}
  unsigned char Next() {
    static const char alphabet[] = "\x01\r0123456789abcdefABCDEFgG \n";
    unsigned pick = m_engine() % 4;
    if (pick == 0) return static_cast<unsigned char>(m_engine());
    return static_cast<unsigned char>(alphabet[m_engine() % (sizeof alphabet - 1)]);
  }
  std::vector<unsigned char> Bytes(size_t maxLength) {
    std::vector<unsigned char> bytes(m_engine() % (maxLength + 1));
    for (auto& b : bytes) b = Next();
    // Often put a SOH first and a CR somewhere, as real replies have.
    if (!bytes.empty() && m_engine() % 2) bytes[0] = kSoh;
    if (!bytes.empty() && m_engine() % 2) bytes[m_engine() % bytes.size()] = kCr;
    return bytes;
  }
  unsigned Below(unsigned n) { return m_engine() % n; }

 private:
  std::mt19937 m_engine;
};

bool IsHex(unsigned char c) { return std::isxdigit(c) != 0; }

// The value of the hex digits of `text`, modulo 2^32: the last eight digits decide.
unsigned ReferenceHex(const unsigned char* text, size_t length) {
  std::string digits;
  for (size_t i = 0; i < length; ++i)
    if (IsHex(text[i])) digits.push_back(static_cast<char>(text[i]));
  if (digits.size() > 8) digits = digits.substr(digits.size() - 8);
  return digits.empty() ? 0u : static_cast<unsigned>(std::strtoul(digits.c_str(), nullptr, 16));
}

// What the rules say of an identity reply in a 100-byte buffer.
bool ReferenceIdentity(const unsigned char* buffer, std::string* text) {
  const void* cr = std::memchr(buffer, kCr, kIdentityReplyLength);
  size_t p = cr ? static_cast<const unsigned char*>(cr) - buffer : kIdentityReplyLength;
  if (buffer[0] != kSoh || p <= 3 || p - 1 > 7) return false;
  *text = std::string(buffer + 1, buffer + p);
  return true;
}

std::vector<unsigned char> InBuffer(const std::vector<unsigned char>& reply, size_t size) {
  std::vector<unsigned char> buffer(size, 0);
  if (!reply.empty()) std::memcpy(buffer.data(), reply.data(), std::min(size, reply.size()));
  return buffer;
}

}  // namespace

TEST(ProtocolFuzz, ChecksAndHexReaderFollowTheRules) {
  ByteSource source(20261230);
  long accepted[3] = {};
  for (int n = 0; n < kStrings; ++n) {
    auto bytes = source.Bytes(n % 8 == 0 ? 120 : 12);

    // The hexadecimal reader over exactly the bytes given (a heap copy of that size,
    // so a read past `length` is caught).
    std::vector<char> text(bytes.begin(), bytes.end());
    ASSERT_EQ(ParseHexDigits(text.data(), static_cast<int>(text.size())), ReferenceHex(bytes.data(), bytes.size()));

    auto word = InBuffer(bytes, kWordReplyBuffer);
    uint16_t value = 0;
    bool gp = CheckGpReply(word.data(), &value);
    ASSERT_EQ(gp, word[0] == kSoh && word[5] == kCr);
    if (gp) {
      ASSERT_EQ(value, ReferenceHex(word.data() + 1, 4));
      ++accepted[0];
    }
    bool ack = CheckAckReply(word.data());
    ASSERT_EQ(ack, word[0] == kSoh && word[1] == '0' && word[2] == kCr);
    accepted[1] += ack;

    auto identity = InBuffer(bytes, kIdentityReplyLength);
    std::string expected;
    char got[kIdentityBuffer];
    std::memset(got, 'x', sizeof got);
    bool oi = CheckOiReply(identity.data(), got);
    ASSERT_EQ(oi, ReferenceIdentity(identity.data(), &expected));
    if (oi) {
      ASSERT_EQ(std::memcmp(got, expected.data(), expected.size()), 0);
      for (size_t i = expected.size(); i < sizeof got; ++i) ASSERT_EQ(got[i], 0);
      ++accepted[2];
    }
  }
  // The generator must reach the accepting branches, or the run proves little.
  EXPECT_GT(accepted[0], 1000);
  EXPECT_GT(accepted[1], 1000);
  EXPECT_GT(accepted[2], 1000);
}

TEST(ProtocolFuzz, ExchangesTakeTheFirstAcceptedOfFourReplies) {
  ByteSource source(7);
  SetPlPause([](int) {});
  for (int n = 0; n < 50'000; ++n) {
    rec::Reset();
    std::vector<std::vector<unsigned char>> replies;
    for (int i = 0; i < 4; ++i) {
      replies.push_back(source.Bytes(source.Below(3) == 0 ? 110 : 12));
      rec::CurrentScript().replies.push_back(replies.back());
    }
    int expectedWord = -1, expectedAck = 0;
    std::string expectedText;
    bool identityFound = false;
    for (const auto& r : replies) {
      auto word = InBuffer(r, kWordReplyBuffer);
      if (expectedWord < 0 && word[0] == kSoh && word[5] == kCr)
        expectedWord = static_cast<int>(ReferenceHex(word.data() + 1, 4));
    }
    switch (n % 3) {
      case 0:
        ASSERT_EQ(ReadParameter(0, 62), expectedWord);
        break;
      case 1:
        for (const auto& r : replies) {
          auto word = InBuffer(r, kWordReplyBuffer);
          if (word[0] == kSoh && word[1] == '0' && word[2] == kCr) expectedAck = 1;
        }
        ASSERT_EQ(n % 2 ? WriteParameter(0, 70, n) : SendPlCommand(0), expectedAck);
        break;
      case 2: {
        for (const auto& r : replies) {
          auto buffer = InBuffer(r, kIdentityReplyLength);
          if (!identityFound && ReferenceIdentity(buffer.data(), &expectedText)) identityFound = true;
        }
        char version[kIdentityBuffer];
        std::memset(version, 'x', sizeof version);
        ASSERT_EQ(ReadFirmwareVersion(0, version), identityFound ? 1 : 0);
        if (!identityFound) expectedText.clear();
        ASSERT_EQ(std::memcmp(version, expectedText.data(), expectedText.size()), 0);
        for (size_t i = expectedText.size(); i < sizeof version; ++i) ASSERT_EQ(version[i], 0);
        break;
      }
    }
  }
  SetPlPause({});
}
