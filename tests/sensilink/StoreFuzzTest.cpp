// Store texts made of the real keys with values in and out of their ranges, checked
// against a reference reading of the file written independently of the store's own
// parser; and changes of one key that leave every other line as it was.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "Store.h"

namespace {

struct Key {
  const char* name;
  int low, high, fallback;
};
// The store's keys, ranges and defaults as users are told them.
const Key kKeys[] = {
    {"SoundType", 1, 2, 1},
    {"SoundFrequency", 500, 3000, 1000},
    {"SoundDuration", 5, 50, 20},
    {"PendownSound", 0, 1, 1},
    {"PenupSound", 0, 1, 0},
    {"DoubleClickSpeed", 100, 1000, 400},
    {"DoubleClickArea", 20, 60, 40},
    {"AutoSetHid", 0, 1, 0},
    {"HidMode", 2, 3, 3},
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

int Field(const sensilink::Settings& s, int key) {
  int count = 0;
  const sensilink::SettingRange* ranges = sensilink::SettingRanges(count);
  for (int r = 0; r < count; ++r)
    if (std::string(ranges[r].key) == kKeys[key].name) return s.*(ranges[r].field);
  ADD_FAILURE() << "no setting " << kKeys[key].name;
  return 0;
}

// One generated line and what it means for the reference: the key it sets (or -1)
// and the value, when it is a valid one.
struct Line {
  std::string text;
  int key = -1;
  bool valid = false;
  int value = 0;
};

Line RandomLine(std::mt19937_64& rng) {
  Line line;
  if (rng() % 8 == 0) {  // a line of another version or plain garbage
    const char* others[] = {"PortBaud.COM5=9600", "Future=1", "no equals sign", "=5", "", "\xFF\xFE=\x01"};
    line.text = others[rng() % 6];
    return line;
  }
  line.key = static_cast<int>(rng() % kKeyCount);
  const Key& k = kKeys[line.key];
  long v;
  std::string value;
  switch (rng() % 6) {
    case 0:
      v = k.low - 1 - static_cast<long>(rng() % 3);
      break;  // just below
    case 1:
      v = k.high + 1 + static_cast<long>(rng() % 3);
      break;  // just above
    case 2:
      v = k.high + static_cast<long>(rng() % 100000);
      break;  // far above, maybe too long
    default:
      v = k.low + static_cast<long>(rng() % (k.high - k.low + 1));
      break;
  }
  value = std::to_string(v);
  if (rng() % 10 == 0) value += "x";
  if (rng() % 10 == 0) value = "";
  bool parses = !value.empty() && value.size() <= 6 && value.back() != 'x';
  line.valid = parses && v >= k.low && v <= k.high;
  line.value = static_cast<int>(v);
  std::string space = rng() % 3 == 0 ? " " : "";
  line.text = space + k.name + space + "=" + space + value + space;
  return line;
}

TEST(SensilinkStoreFuzz, RealKeysInAndOutOfRangeReadAsTheReferenceSays) {
  std::mt19937_64 rng(1515);
  unsigned long held = 0, refused = 0;
  for (int i = 0; i < 50000; ++i) {
    std::vector<Line> lines;
    for (int n = static_cast<int>(rng() % 10); n > 0; --n) lines.push_back(RandomLine(rng));
    std::string text = (rng() % 4 == 0 ? "\xEF\xBB\xBF" : "") + std::string("sensilink-settings 1\n");
    for (const Line& l : lines) text += l.text + (rng() % 2 ? "\r\n" : "\n");
    // The reference: the last valid line of a key counts, else its default.
    int expected[kKeyCount];
    for (int k = 0; k < kKeyCount; ++k) expected[k] = kKeys[k].fallback;
    for (const Line& l : lines) {
      if (l.key >= 0 && l.valid) expected[l.key] = l.value;
      if (l.key >= 0) ++(l.valid ? held : refused);
    }
    sensilink::Settings decoded = sensilink::DecodeSettings(text);
    for (int k = 0; k < kKeyCount; ++k) ASSERT_EQ(Field(decoded, k), expected[k]) << kKeys[k].name << " in\n" << text;

    // One key changed: that key reads the new value, everything else as before, and
    // the lines of other versions are all still there.
    int key = static_cast<int>(rng() % kKeyCount);
    int value = kKeys[key].low + static_cast<int>(rng() % (kKeys[key].high - kKeys[key].low + 1));
    std::string changed = sensilink::ChangeStoreText(text, kKeys[key].name, std::to_string(value));
    sensilink::Settings after = sensilink::DecodeSettings(changed);
    for (int k = 0; k < kKeyCount; ++k) ASSERT_EQ(Field(after, k), k == key ? value : expected[k]) << changed;
    for (const Line& l : lines) {
      if (l.key < 0 && l.text.find('=') != std::string::npos && l.text[0] != '=') {
        ASSERT_NE(changed.find(l.text + "\n"), std::string::npos) << l.text;
      }
    }
  }
  EXPECT_GT(held, 0u);
  EXPECT_GT(refused, 0u);
}

TEST(SensilinkStoreFuzz, ClampingHoldsValuesAtTheNearestEnd) {
  for (const Key& k : kKeys) {
    int count = 0;
    const sensilink::SettingRange* ranges = sensilink::SettingRanges(count);
    for (int r = 0; r < count; ++r) {
      if (std::string(ranges[r].key) != k.name) continue;
      EXPECT_EQ(sensilink::ClampSetting(ranges[r].field, k.low - 1), k.low) << k.name;
      EXPECT_EQ(sensilink::ClampSetting(ranges[r].field, k.high + 1), k.high) << k.name;
      EXPECT_EQ(sensilink::ClampSetting(ranges[r].field, k.high), k.high) << k.name;
    }
  }
}

}  // namespace
