// The language index as it ships: UTF-16LE with a byte-order mark and no stored choice, so
// the first start picks the system's language. (The copy beside the programs of a build
// records the choice of whoever ran the program there, so the source file is checked.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::u16string ReadUtf16(const std::string& path, bool& bom) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bom = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  std::u16string text;
  for (size_t i = bom ? 2 : 0; i + 1 < bytes.size(); i += 2)
    text.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return text;
}

TEST(ShippedLanguageIndex, Utf16WithoutStoredChoice) {
  bool bom = false;
  const std::u16string text = ReadUtf16(ZENTROVA_LANGUAGE_SOURCE_DIR "/language.ini", bom);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(bom);
  const auto section = text.find(u"[SELECTED LANGUAGE]\r\n");
  ASSERT_NE(std::u16string::npos, section);
  EXPECT_EQ(section + 21, text.find(u"CURRENT LANGUAGE=\r\n", section));
}

}  // namespace
