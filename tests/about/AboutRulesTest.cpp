/*
 * Pins down the text rules of the about page: which panel names count as serial, and how a label
 * and a version string join into one line, also when either of them is empty or very long.
 */
#include "pages/about/AboutRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SerialPanelName, PrefixIsCaseSensitiveAndComplete) {
  struct Case {
    const char* name;
    bool serial;
  } cases[] = {
      {"SERPANEL", true}, {"SERPANELx", true}, {"SERPANEL 2", true}, {"serpanel", false},  {"Serpanel01", false},
      {"SERPANE", false},  // one short
      {"SER", false},     {"", false},         {"USBPANEL", false},  {" SERPANEL", false}, {"SERPANEl9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.serial, IsSerialPanelName(std::string(c.name))) << c.name;
    // Widening char by char keeps the text the same because the names are plain ASCII, so the
    // narrow and the wide form must agree on each row.
    std::wstring wide(c.name, c.name + std::char_traits<char>::length(c.name));
    EXPECT_EQ(c.serial, IsSerialPanelName(wide)) << c.name;
  }
}

TEST(AboutLines, ComposedWithoutCutting) {
  EXPECT_EQ(L"Version: 1.0.0.1", ProgramVersionLine(L"Version:", L"1.0.0.1"));
  EXPECT_EQ(L"Version : 1.0.0.1", ProgramVersionLine(L"Version :", L"1.0.0.1"));
  EXPECT_EQ(L"1.0.0.1", ProgramVersionLine(L"", L"1.0.0.1"));  // label key missing
  EXPECT_EQ(L"Version: ", ProgramVersionLine(L"Version:", L""));
  EXPECT_EQ(L"RS232 driver: 5.0.0.1", DriverVersionLine(L"RS232 driver", L"5.0.0.1"));
  EXPECT_EQ(L": 5.0.0.1", DriverVersionLine(L"", L"5.0.0.1"));  // label key missing
  EXPECT_EQ(L": ", DriverVersionLine(L"", L""));                // driver version unreadable
  // 80 label characters, two for ": " and 23 for the largest four-part version make 105, and none
  // of them may be lost.
  std::wstring label(80, L'L');
  EXPECT_EQ(label + L": 65535.65535.65535.65535", DriverVersionLine(label, L"65535.65535.65535.65535"));
}

}  // namespace
