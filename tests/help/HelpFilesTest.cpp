#include "pages/help/HelpFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct LanguageCase {
  uint16_t languageId;
  const wchar_t* file;
};

// Every listed identifier, and the near misses that must fall to the default file:
// other sub-languages of a listed language, and the English ones.
const LanguageCase kLanguageCases[] = {
    {0x0401, L"Zentra_ar.chm"},  {0x1001, L"Zentra_ar.chm"}, {0x0407, L"Zentra_de.chm"},   {0x0408, L"Zentra_el.chm"},
    {0x040C, L"Zentra_fr.chm"},  {0x0410, L"Zentra_it.chm"}, {0x0416, L"Zentra_ptbr.chm"}, {0x0419, L"Zentra_ru.chm"},
    {0x041F, L"Zentra_trk.chm"}, {0x0804, L"Zentra_cn.chm"}, {0x080A, L"Zentra_esla.chm"}, {0x0816, L"Zentra_ptpt.chm"},
    {0x0C0A, L"Zentra_es.chm"},  {0x0409, L"Zentra.chm"},  // English, United States
    {0x0809, L"Zentra.chm"},                               // English, United Kingdom
    {0x0C04, L"Zentra.chm"},                               // Chinese, Hong Kong: not the PRC file
    {0x0404, L"Zentra.chm"},                               // Chinese, Taiwan
    {0x040A, L"Zentra.chm"},                               // Spanish, traditional sort: not the modern-sort file
    {0x0807, L"Zentra.chm"},                               // German, Switzerland
    {0x080C, L"Zentra.chm"},                               // French, Belgium
    {0x0801, L"Zentra.chm"},                               // Arabic, Iraq
    {0x0007, L"Zentra.chm"},                               // primary language only
    {0x0000, L"Zentra.chm"},     {0xFFFF, L"Zentra.chm"},
};

TEST(HelpFile, ChosenByWholeLanguageIdentifier) {
  for (const auto& c : kLanguageCases) {
    EXPECT_EQ(std::wstring(c.file), HelpFileForLanguage(c.languageId)) << "language 0x" << std::hex << c.languageId;
  }
}

TEST(HelpFile, ThirteenDistinctFiles) {
  // The two Arabic identifiers share a file; all others are distinct.
  std::set<std::wstring> files;
  for (unsigned id = 0; id <= 0xFFFF; ++id) files.insert(HelpFileForLanguage(static_cast<uint16_t>(id)));
  EXPECT_EQ(13u, files.size());
}

TEST(HelpReference, JoinsDirectoryFileAndTopic) {
  struct Case {
    const wchar_t* directory;
    uint16_t languageId;
    const wchar_t* topic;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Zentra\\", 0x0407, kHelpTopicSettings, L"C:\\Zentra\\Zentra_de.chm::/Settings.htm"},
      {L"C:\\Zentra\\", 0x0409, kHelpTopicIntroduction, L"C:\\Zentra\\Zentra.chm::/Introduction.htm"},
      {L"C:\\Zentra\\", 0x1001, kHelpTopicAbout, L"C:\\Zentra\\Zentra_ar.chm::/About.htm"},
      // Directory unknown: the reference is relative to the current directory.
      {L"", 0x0C0A, kHelpTopicAbout, L"Zentra_es.chm::/About.htm"},
      // Topics written without the "::/" prefix get it.
      {L"D:\\", 0x0409, L"About.htm", L"D:\\Zentra.chm::/About.htm"},
      {L"D:\\", 0x0409, L"/About.htm", L"D:\\Zentra.chm::/About.htm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(c.expected), HelpReference(c.directory, c.languageId, c.topic));
  }
}

TEST(HelpReference, LongDirectoryIsKeptWhole) {
  // Far beyond the 256 characters of a fixed path buffer: nothing is cut.
  std::wstring directory = L"C:\\";
  for (int i = 0; i < 40; ++i) directory += L"deeper_folder\\";
  std::wstring reference = HelpReference(directory, 0x0419, kHelpTopicSettings);
  EXPECT_GT(reference.size(), 500u);
  EXPECT_EQ(directory + L"Zentra_ru.chm::/Settings.htm", reference);
}

TEST(HelpKey, OnlyF1KeyDown) {
  EXPECT_TRUE(IsHelpKey(0x0100, 0x70));   // WM_KEYDOWN, VK_F1
  EXPECT_FALSE(IsHelpKey(0x0101, 0x70));  // WM_KEYUP
  EXPECT_FALSE(IsHelpKey(0x0104, 0x70));  // WM_SYSKEYDOWN (F1 with Alt)
  EXPECT_FALSE(IsHelpKey(0x0100, 0x71));  // F2
  EXPECT_FALSE(IsHelpKey(0x0102, 0x70));  // WM_CHAR
}

}  // namespace
