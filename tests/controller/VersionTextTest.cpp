// The version class table and the version text rules.
#include "VersionText.h"

#include <gtest/gtest.h>

// The platform decides for 4.0: 95 on platform 1, 400 on 2, and 0 on 0 or 3. For 4.10 both
// platforms tried give 98. Versions outside the table, such as 5.3 or 10.0, give 0 rather than the
// nearest class.
TEST(VersionText, ClassTable) {
  struct Case {
    unsigned long major, minor, platform;
    int versionClass;
  };
  const Case cases[] = {
      {3, 51, 0, 351}, {3, 51, 2, 351}, {4, 0, 2, 400},  {4, 0, 1, 95},   {4, 0, 0, 0},    {4, 0, 3, 0},
      {4, 10, 1, 98},  {4, 10, 2, 98},  {4, 90, 1, 99},  {5, 0, 2, 2000}, {5, 1, 2, 2003}, {5, 2, 2, 2003},
      {5, 3, 2, 0},    {6, 0, 2, 2006}, {6, 1, 2, 2006}, {6, 2, 2, 2006}, {6, 3, 2, 2006}, {10, 0, 2, 0},
      {3, 50, 2, 0},   {4, 11, 1, 0},   {0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VersionClassFor(c.major, c.minor, c.platform), c.versionClass)
        << c.major << "." << c.minor << "/" << c.platform;
  for (int legacy : {95, 98, 99}) EXPECT_TRUE(IsLegacyVersionClass(legacy));
  // Class 0, an unknown version, counts as not legacy.
  for (int other : {0, 351, 400, 2000, 2003, 2006}) EXPECT_FALSE(IsLegacyVersionClass(other));
}

TEST(VersionText, DriverFileAndVersionFormat) {
  EXPECT_EQ(DriverFilePath(L"C:\\Windows", 2006), L"C:\\Windows\\system32\\drivers\\zntrser.sys");
  // A directory that already ends in a backslash must not get a second one.
  EXPECT_EQ(DriverFilePath(L"C:\\", 2000), L"C:\\system32\\drivers\\zntrser.sys");
  EXPECT_EQ(DriverFilePath(L"C:\\WINDOWS\\", 98), L"C:\\WINDOWS\\system\\KlvSer.VXD");
  EXPECT_EQ(FormatFileVersion(0x00050000, 0x00000001), L"5.0.0.1");
  EXPECT_EQ(FormatFileVersion(0xFFFFFFFF, 0xFFFFFFFF), L"65535.65535.65535.65535");
  // Each argument holds two numbers, high half first: 0x0001000A gives 1 and 10, 0x00640000 gives
  // 100 and 0.
  EXPECT_EQ(FormatFileVersion(0x0001000A, 0x00640000), L"1.10.100.0");
}

TEST(VersionText, CopiesRefuseRatherThanCut) {
  wchar_t buffer[32];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(CopyDriverVersionText(L"5.0.0.1", buffer, 7), 1);
  EXPECT_EQ(std::wstring(buffer, 8), L"5.0.0.1#");  // no terminator written
  EXPECT_EQ(CopyDriverVersionText(L"5.0.0.1", buffer, 6), 0);
  EXPECT_EQ(CopyDriverVersionText(L"5.0.0.1", nullptr, 255), 0);
  EXPECT_EQ(CopyDriverVersionText(L"5.0.0.1", buffer, -1), 0);

  struct Case {
    const wchar_t* text;
    int result;
  };
  // The limit lies between 19 characters, accepted, and 20, refused. Texts that are too short,
  // here four characters or none, are refused as well.
  const Case cases[] = {{L"1.2.3.4", 1},
                        {L"10000.10000.10000.1", 1},
                        {L"10000.10000.10000.10", 0},
                        {L"65535.65535.65535.65535", 0},
                        {L"1.2.", 0},
                        {L"", 0}};
  for (const auto& c : cases) {
    // Refilling before each case keeps an earlier copy from passing for this one's result and
    // shows how far a refusal clears.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(CopyProgramVersionText(c.text, buffer), c.result);
    if (c.result) {
      EXPECT_EQ(std::wstring(buffer), c.text);
    } else {
      EXPECT_EQ(std::wstring(buffer, 4), std::wstring(4, L'\0'));
      EXPECT_EQ(buffer[4], L'#');
    }
  }
}
