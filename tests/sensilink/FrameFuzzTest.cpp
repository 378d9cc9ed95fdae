// Arbitrary bytes through the library: its reply parsers and its raw channel to a
// simulated controller. Meant to run under AddressSanitizer and UBSan as well.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Config.h"
#include "Frames.h"
#include "Store.h"
#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

std::string RandomBytes(std::mt19937_64& rng, size_t maxLength) {
  static const std::string alphabet = std::string("\x01\r\x00", 3) + "0123456789ABCDEFabcdefGPSOI";
  std::string s;
  size_t n = rng() % (maxLength + 1);
  for (size_t i = 0; i < n; ++i) {
    uint64_t r = rng();
    s += (r & 1) ? alphabet[(r >> 1) % alphabet.size()] : static_cast<char>(r >> 8);
  }
  return s;
}

TEST(SensilinkFrameFuzz, ReplyParsersTakeAMillionArbitraryInputs) {
  std::mt19937_64 rng(1230);
  unsigned long words = 0, acks = 0, texts = 0;
  for (int i = 0; i < 1000000; ++i) {
    std::string s = RandomBytes(rng, 14);
    if (i % 5 == 0 && s.size() >= 2) {
      s.front() = '\x01';
      s.back() = '\r';
    }
    // The parsers get exactly the bytes, in a heap block of that size (ASan sees overreads).
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[s.size() + 1]);
    std::memcpy(bytes.get(), s.data(), s.size());
    const std::string_view reply = sensilink::AsText(bytes.get(), static_cast<int>(s.size()));
    if (auto w = sensilink::ParseWordReply(reply)) {
      ++words;
      char again[8];
      std::snprintf(again, sizeof again, "\x01%04X\r", *w);
      ASSERT_EQ(strncasecmp(again, s.c_str(), 6), 0) << i;
    }
    if (sensilink::IsAcknowledge(reply)) {
      ++acks;
      // clang-format off
      ASSERT_EQ(s, std::string("\x01" "0\r"));
      // clang-format on
    }
    if (auto t = sensilink::ParseTextReply(reply, 1, 19)) {
      ++texts;
      ASSERT_EQ(t->size() + 2, s.size());
      ASSERT_EQ(t->find('\r'), std::string::npos);
    }
  }
  EXPECT_GT(words, 0u);
  EXPECT_GT(texts, 0u);
  EXPECT_EQ(sensilink::ParseWordReply(sensilink::AsText(nullptr, 6)), std::nullopt);
  EXPECT_FALSE(sensilink::IsAcknowledge(sensilink::AsText(nullptr, 3)));
  EXPECT_EQ(sensilink::ParseTextReply(sensilink::AsText(nullptr, 5), 1, 19), std::nullopt);
}

// Random requests, receive lengths and handles on the raw channel: what comes back is
// never more than was asked for, never written outside the buffer, and the controller
// keeps answering well-formed requests afterwards.
TEST(SensilinkFrameFuzz, RawChannelTakesAMillionArbitraryExchanges) {
  sensilink_test::Configured env("[library]\ntimeout = 0\n[sim A]\n[sim B]\nkind = hid\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  SL_HANDLE handles[2] = {OpenController(0), OpenController(1)};
  std::mt19937_64 rng(99);
  const int kGuard = 16;
  for (int i = 0; i < 1000000; ++i) {
    SL_HANDLE h = handles[i & 1];
    if (i % 97 == 0) h = static_cast<SL_HANDLE>(rng());  // some handle that is no controller's
    std::string request = RandomBytes(rng, 24);
    if (i % 3 == 0) request = std::string("\x01", 1) + request + "\r";
    SendData(h, reinterpret_cast<const unsigned char*>(request.data()), static_cast<int>(request.size()));
    int asked = static_cast<int>(rng() % 40);
    unsigned char buffer[40 + 2 * kGuard];
    std::memset(buffer, 0xA5, sizeof buffer);
    int got = ReceiveData(h, buffer + kGuard, asked);
    ASSERT_GE(got, 0);
    ASSERT_LE(got, asked);
    for (int k = 0; k < kGuard; ++k) ASSERT_EQ(buffer[k], 0xA5);
    for (int k = kGuard + asked; k < static_cast<int>(sizeof buffer); ++k) ASSERT_EQ(buffer[k], 0xA5);
    if (i % 100000 == 0) {
      SendData(handles[0], reinterpret_cast<const unsigned char*>("\x01OI\r"), 4);
      unsigned char reply[16] = {};
      ASSERT_EQ(ReceiveData(handles[0], reply, 16), 6);
      ASSERT_EQ(std::memcmp(reply, "\x01V1.2\r", 6), 0);
    }
  }
  // Null and negative arguments are refused, not followed.
  EXPECT_EQ(SendData(handles[0], nullptr, 5), 0);
  EXPECT_EQ(SendData(handles[0], reinterpret_cast<const unsigned char*>("x"), -1), 0);
  EXPECT_EQ(ReceiveData(handles[0], nullptr, 10), 0);
  unsigned char one[1];
  EXPECT_EQ(ReceiveData(handles[0], one, -3), 0);
  EXPECT_EQ(GetControllerName(0, nullptr, 20), 0);
  EXPECT_EQ(ExecuteCalibration(nullptr), 0);
}

// Configuration and store files full of garbage: every value stays a sane one.
TEST(SensilinkFrameFuzz, ConfigurationAndStoreTextsOfArbitraryBytes) {
  std::mt19937_64 rng(5);
  const std::string pieces[] = {
      "[library]\n", "[sim X]\n", "[sim]\n", "ports = ", "timeout = ", "words = ", "faults = ", "kind = ",
      "name = ",     "state = ",  "=",       "\n",       "51=",        "0x",       "-",         "99999999999",
      "delay=",      "COM3,",     "hid",     "\r\n",     "[",          "]"};
  int count = 0;
  const sensilink::SettingRange* ranges = sensilink::SettingRanges(count);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int k = static_cast<int>(rng() % 12); k > 0; --k)
      text += (rng() & 1) ? pieces[rng() % (sizeof pieces / sizeof pieces[0])] : RandomBytes(rng, 8);
    sensilink::Config c = sensilink::ParseConfig(text, "/base/");
    ASSERT_GE(c.receiveTimeoutMs, 0);
    ASSERT_LE(c.receiveTimeoutMs, sensilink::kMaxReceiveTimeoutMs);
    ASSERT_LE(c.simulated.size(), 64u);
    for (const auto& sim : c.simulated) {
      ASSERT_LE(sim.controller.name.size(), 19u);
      ASSERT_FALSE(sim.controller.name.empty());
      for (const auto& w : sim.controller.words) ASSERT_LT(w.first, 100);
    }
    sensilink::Settings st = sensilink::DecodeSettings("sensilink-settings 1\n" + text);
    for (int r = 0; r < count; ++r) {
      ASSERT_GE(st.*(ranges[r].field), ranges[r].low);
      ASSERT_LE(st.*(ranges[r].field), ranges[r].high);
    }
  }
}

}  // namespace
