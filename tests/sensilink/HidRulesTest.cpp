// Which HID interfaces are our controllers, the configuration's extra ID pairs, and what
// stands for a HID controller's path.
#include <gtest/gtest.h>

#include "Config.h"
#include "HidRules.h"
#include "protocol/HidInterface.h"

using sensilink::HidId;

namespace {

// Checks three rules for HID controllers: which interface is one, which ID pairs the configuration
// adds, and what short text stands for a path. An interface must match both an ID pair in the list
// and the vendor page and usage. This list holds the one pair that an empty configuration also
// gives.
const std::vector<HidId> kOurs = {{0x1D5A, 0x0101}};

TEST(HidRules, OnlyOurIdsWithTheVendorCollectionAreControllers) {
  // Each later row changes the ID pair or the page and usage of the first, so either mismatch
  // alone must refuse it.
  struct Case {
    const char* what;
    HidId id;
    uint16_t page, usage;
    bool ours;
  } cases[] = {
      {"vendor collection (Windows' col01, or Wine's one interface)", {0x1D5A, 0x0101}, 0xFF00, 0x01, true},
      {"our mouse collection (Windows' col02)", {0x1D5A, 0x0101}, 0x01, 0x02, false},
      {"our touch-screen collection (Windows' col03)", {0x1D5A, 0x0101}, 0x0D, 0x04, false},
      {"our IDs, another vendor usage", {0x1D5A, 0x0101}, 0xFF00, 0x02, false},
      {"another product of ours not configured", {0x1D5A, 0x0102}, 0xFF00, 0x01, false},
      {"someone else's vendor collection", {0x046D, 0x0101}, 0xFF00, 0x01, false},
  };
  for (const Case& c : cases) EXPECT_EQ(sensilink::IsOurHidController(c.id, c.page, c.usage, kOurs), c.ours) << c.what;
  EXPECT_FALSE(sensilink::IsOurHidController({0x1D5A, 0x0101}, 0xFF00, 0x01, {}));  // hid = none
}

TEST(HidRules, TheHidKeyAddsPairsToOursAndNamesWhatItRefuses) {
  struct Case {
    const char* text;
    std::vector<HidId> ids;
    // The last row warns four times: no colon, five digits, a letter that is not hexadecimal, and
    // an empty first half. The valid 1D5A:0103 after them is still added. Repeating the built-in
    // pair neither doubles it nor warns.
    size_t warnings;
  } cases[] = {
      {"", {{0x1D5A, 0x0101}}, 0},
      {"[library]\nhid = 1D5A:0101, 1d5a:0102\n", {{0x1D5A, 0x0101}, {0x1D5A, 0x0102}}, 0},
      {"[library]\nhid = none\n", {}, 0},
      {"[library]\nhid = 1D5A, 1D5A:01020, G000:0001, :0101, 1D5A:0103\n", {{0x1D5A, 0x0101}, {0x1D5A, 0x0103}}, 4},
  };
  for (const Case& c : cases) {
    sensilink::Config config = sensilink::ParseConfig(c.text, "/");
    EXPECT_EQ(config.hidIds, c.ids) << c.text;
    EXPECT_EQ(config.warnings.size(), c.warnings) << c.text;
  }
}

TEST(HidRules, AHidControllerIsNamedShortlyAndAlikeAtEveryEnumeration) {
  const std::string path =
      "\\\\?\\hid#vid_1d5a&pid_0101&col01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
  std::string upper = path;
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string where = sensilink::HidWhere({0x1D5A, 0x0101}, path);
  EXPECT_EQ(where.rfind("HID-1D5A-0101-", 0), 0u) << where;
  EXPECT_LT(where.size(), 64u);  // the programs' port buffers
  // Letter case must not change the name, or one device could look like two.
  EXPECT_EQ(sensilink::HidWhere({0x1D5A, 0x0101}, upper), where);
  // One more character in the path must give another name, so the part after the IDs depends on
  // the path.
  EXPECT_NE(sensilink::HidWhere({0x1D5A, 0x0101}, path + "x"), where);
  EXPECT_EQ(sensilink::HidIdText({0x1D5A, 0x0101}), "1D5A:0101");
}

}  // namespace
