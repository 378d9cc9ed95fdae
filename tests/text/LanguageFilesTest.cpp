// The language files and help files as the build lays them out beside the programs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TestProcess.h"
#include "controller/ProgramPath.h"
#include "text/IniTextFile.h"
#include "text/LanguageRules.h"

namespace {

// Every section and key the program reads from a language text file.
const std::map<std::wstring, std::vector<std::wstring>> kCatalogue = {
    {L"FUNCTION LIST",
     {L"IDOK", L"IDCANCEL", L"IDD_GENERAL_PAGE", L"IDD_SETTING_PAGE", L"IDD_MONITOR_PAGE", L"IDD_ABOUT_PAGE"}},
    {L"APPLICATION_TITLE", {L"TITLE_NAME"}},
    {L"GENERAL_PAGE",
     {L"IDC_CONTROLLER_STATIC", L"IDC_LANGUAGE_STATIC", L"IDC_FREE_BTN", L"IDC_ADVANCE_BTN", L"IDC_SCAN_BTN",
      L"IDC_DEVICE_LIST_ITEM1", L"IDC_DEVICE_LIST_ITEM2", L"IDC_DEVICE_LIST_ITEM3", L"IDC_CALIB_4"}},
    {L"COMPESATION_PAGE",
     {L"IDC_COMPESATION_STATIC", L"IDC_LEFT_EDGE", L"IDC_RIGHT_EDGE", L"IDC_UP_EDGE", L"IDC_BOTTOM_EDGE",
      L"IDC_SMALL_BTN1", L"IDC_SMALL_BTN2", L"IDC_SMALL_BTN3", L"IDC_SMALL_BTN4", L"IDC_LARGE_BTN1", L"IDC_LARGE_BTN2",
      L"IDC_LARGE_BTN3", L"IDC_LARGE_BTN4", L"IDC_SENSITIVITY_STATIC", L"IDC_PTS25", L"IDC_PTS9"}},
    {L"ADVANCE_PAGE", {L"ADVANCE_TITLE", L"IDD_COMPESATION_PAGE", L"IDOK", L"IDCANCEL"}},
    {L"SETTINGS_PAGE",
     {L"IDC_SOUND_STATIC",
      L"IDC_MEDIA_SOUND",
      L"IDC_BUZZER_SOUND",
      L"IDC_DOWN_FILE",
      L"IDC_UP_FILE",
      L"IDC_FREQ_STATIC",
      L"IDC_DURATION_STATIC",
      L"IDC_PLAY_DOWN",
      L"IDC_PLAY_UP",
      L"IDC_MOUSE_STATIC",
      L"IDC_DRAWING_MODE",
      L"IDC_BUTTON_MODE",
      L"IDC_AUTO_RIGHT_STATIC",
      L"IDC_AUTO_ENABLE",
      L"IDC_RIGHT_TIME_STATIC",
      L"IDC_MANUAL_RIGHT_CLICK",
      L"IDC_MANUAL_RIGHT_CLICKNO",
      L"IDC_DBSETTING_STATIC",
      L"IDC_DBSPEED_STATIC",
      L"IDC_DBAREA_STATIC"}},
    {L"MONITORS_PAGE", {L"IDC_DISPLAY_STATIC"}},
    {L"ABOUT_PAGE", {L"IDC_APPLICATION_NAME", L"IDC_ABOUT_TEXT", L"IDC_RS232_VERSION"}},
    // The companion programs.
    {L"COMPANION", {L"CONTROLLER_SILENT", L"WRITE_FAILED", L"READ_BACK_DIFFERS", L"BAD_COMMAND_LINE", L"ESC_HINT"}},
    {L"CALIBRIX", {L"TITLE", L"PROGRESS", L"TOO_FAR", L"RESULT"}},
    {L"SCREENMAP", {L"TITLE", L"PROMPT", L"ASSIGNED", L"NOT_ASSIGNED", L"NO_CONTROLLER"}},
    {L"INKCHECK", {L"TITLE", L"DISPLAY", L"HINT", L"CLEAR", L"CLOSE"}},
    {L"HOLDCLICK", {L"TITLE", L"HINT", L"ARMED"}},
};

// Languages offered, with their help files (two Arabic identifiers share one file; the
// help of Traditional Chinese is the default file).
const std::map<WORD, std::wstring> kHelpFiles = {
    {0x0401, L"Zentra_ar.chm"}, {0x0407, L"Zentra_de.chm"},   {0x0408, L"Zentra_el.chm"},   {0x040C, L"Zentra_fr.chm"},
    {0x0410, L"Zentra_it.chm"}, {0x0416, L"Zentra_ptbr.chm"}, {0x0419, L"Zentra_ru.chm"},   {0x041F, L"Zentra_trk.chm"},
    {0x0804, L"Zentra_cn.chm"}, {0x080A, L"Zentra_esla.chm"}, {0x0816, L"Zentra_ptpt.chm"}, {0x0C0A, L"Zentra_es.chm"},
    {0x0409, L"Zentra.chm"},    {0x0404, L"Zentra.chm"},
};

// Gives an empty string when the program's directory is unknown. The names appended to it then
// stand alone, and the checks that need language.ini fail at the first assertion about its keys.
std::wstring Directory() { return ProgramDirectory().value_or(L""); }

// Key names of the LANGUAGES section in the order GetKeyNames delivers them. The tests rely on
// that order only for the first entry.
std::vector<std::wstring> LanguageKeys() {
  std::vector<std::wstring> keys;
  IniTextFile(Directory() + L"language.ini").GetKeyNames(L"LANGUAGES", keys);
  return keys;
}

// Walks the list of languages once and collects identifiers and file paths in two sets, so that
// duplicates show up during the walk and the comparison with kHelpFiles can follow it.
TEST(LanguageIni, ListsEveryOfferedLanguageWithExistingFiles) {
  const IniTextFile ini(Directory() + L"language.ini");
  const auto keys = LanguageKeys();
  ASSERT_FALSE(keys.empty()) << "language.ini beside the tests";
  // When no choice is stored and the system language is not listed, position 0 is stored, and the
  // next start takes whatever key stands first. With 0409 in front, that next start stays English.
  EXPECT_EQ(L"0409", keys.front()) << "English first";

  std::set<WORD> listed;
  std::set<std::wstring> files;
  for (const auto& key : keys) {
    SCOPED_TRACE(testing::PrintToString(key));
    // A round trip through the number: 0c0a or 409 would still be understood as an identifier, but
    // come back as 0C0A and 0409 and fail here.
    EXPECT_EQ(LanguageKeyText(LanguageIdFromKey(key)), key) << "keys are written as %04X";
    // The identifier is compared, not the spelling, so 409 and 0409 would count as the same
    // language.
    EXPECT_TRUE(listed.insert(LanguageIdFromKey(key)).second) << "listed once";
    EXPECT_FALSE(ini.GetString(L"LANGUAGES", key).empty()) << "display name";
    const std::wstring inifile = ini.GetString(key, L"INIFILE");
    // This must stop the test: for an empty name LanguageFilePathFor returns the directory itself,
    // which exists, so the attribute check below would pass without any language file.
    ASSERT_FALSE(inifile.empty());
    const std::wstring path = LanguageFilePathFor(Directory(), inifile);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str())) << testing::PrintToString(path);
    EXPECT_TRUE(files.insert(path).second) << "a file of its own";
    // A missing or unreadable size becomes 0 and fails the lower bound. The range is narrower than
    // the 6 to 72 points that UiFontPoints accepts.
    const int size = DecimalValue(ini.GetString(key, L"FONT SIZE"));
    EXPECT_GE(size, 8);
    EXPECT_LE(size, 12);
  }
  // Together with the comparison of sizes below, this makes both lists equal: every language with
  // a help file is listed, and none is listed without an entry in kHelpFiles.
  for (const auto& entry : kHelpFiles)
    EXPECT_EQ(1u, listed.count(entry.first)) << "language " << std::hex << entry.first << " offered";
  EXPECT_EQ(kHelpFiles.size(), keys.size());

  // These three texts are kept in language.ini itself and are the same for all languages, which is
  // why kCatalogue does not name them.
  for (const wchar_t* key : {L"IDC_COPYRIGHT", L"IDC_COMPANY", L"IDC_WEB_TEXT"})
    EXPECT_FALSE(ini.GetString(L"ABOUT_PAGE", key).empty()) << testing::PrintToString(std::wstring(key));
}

// Reads every catalogue entry from every language's file, then checks the few texts whose content
// the programs depend on. A new key belongs in kCatalogue first; this test then demands it from
// all languages.
TEST(LanguageTextFiles, EachHasTheWholeCatalogue) {
  const IniTextFile ini(Directory() + L"language.ini");
  const auto keys = LanguageKeys();
  ASSERT_FALSE(keys.empty());
  // The English file is the yardstick for counting translated texts. It is opened once, outside
  // the loop.
  const IniTextFile english(LanguageFilePathFor(Directory(), ini.GetString(L"0409", L"INIFILE")));
  for (const auto& language : keys) {
    const std::wstring path = LanguageFilePathFor(Directory(), ini.GetString(language, L"INIFILE"));
    SCOPED_TRACE(testing::PrintToString(path));
    // Unicode text: the private-profile functions read every script only from UTF-16 files.
    EXPECT_EQ(std::string("\xFF\xFE"), ReadFileBytes(path).substr(0, 2)) << "UTF-16LE with byte-order mark";
    const IniTextFile file(path);
    int translated = 0, total = 0;
    for (const auto& section : kCatalogue) {
      for (const auto& key : section.second) {
        // The default text tells an absent key from one that is present but empty; each has its
        // own expectation.
        const std::wstring value = file.GetString(section.first, key, L"<missing>");
        EXPECT_NE(L"<missing>", value) << testing::PrintToString(section.first + L"/" + key);
        EXPECT_FALSE(value.empty()) << testing::PrintToString(section.first + L"/" + key);
        EXPECT_EQ(std::wstring::npos, value.find(L"Freqency"));
        EXPECT_EQ(std::wstring::npos, value.find(L"Buttom"));
        ++total;
        // Texts that equal the English ones are allowed, since some words are the same in both
        // languages. TITLE_NAME has to be the same everywhere and so never counts as translated.
        if (value != english.GetString(section.first, key)) ++translated;
      }
    }
    EXPECT_EQ(L"Zentrova", file.GetString(L"APPLICATION_TITLE", L"TITLE_NAME"));
    // Crossed keys: the 4-point calibration button reads IDC_PTS9, the 9-point
    // linearization button IDC_CALIB_4; every language writes the number in digits.
    EXPECT_NE(std::wstring::npos, file.GetString(L"COMPESATION_PAGE", L"IDC_PTS9").find(L"4"));
    EXPECT_NE(std::wstring::npos, file.GetString(L"GENERAL_PAGE", L"IDC_CALIB_4").find(L"9"));
    // A blank or swapped label would not contain 25. The three digit checks look only for the
    // number, so the wording around it stays free.
    EXPECT_NE(std::wstring::npos, file.GetString(L"COMPESATION_PAGE", L"IDC_PTS25").find(L"25"));
    // The two states of the manual right-click tool read differently.
    EXPECT_NE(file.GetString(L"SETTINGS_PAGE", L"IDC_MANUAL_RIGHT_CLICK"),
              file.GetString(L"SETTINGS_PAGE", L"IDC_MANUAL_RIGHT_CLICKNO"));
    // The companions fill their blanks: every language keeps them.
    const std::wstring progress = file.GetString(L"CALIBRIX", L"PROGRESS");
    // Each placeholder is searched for by itself, so a translation may put %2 before %1 where its
    // grammar asks for it.
    EXPECT_NE(std::wstring::npos, progress.find(L"%1")) << "target number";
    EXPECT_NE(std::wstring::npos, progress.find(L"%2")) << "number of targets";
    EXPECT_NE(std::wstring::npos, file.GetString(L"SCREENMAP", L"ASSIGNED").find(L"%1"));
    EXPECT_NE(std::wstring::npos, file.GetString(L"INKCHECK", L"DISPLAY").find(L"%1")) << "display number";
    // The tool's two states read differently.
    EXPECT_NE(file.GetString(L"HOLDCLICK", L"HINT"), file.GetString(L"HOLDCLICK", L"ARMED"));
    if (language != L"0409") {
      // Doubling avoids a rounded division. The catalogue has 82 keys, so 42 differing texts pass
      // (84 > 82) and 41 do not (82 > 82 is false). A copied English file fails here.
      EXPECT_GT(translated * 2, total) << "most texts differ from English";
    }
  }
}

// Compares a few texts with known characters. The catalogue test would also accept question marks
// or garbled characters, as they are neither empty nor equal to English.
TEST(LanguageTextFiles, ChineseReadsBackThroughThePrivateProfileFunctions) {
  const IniTextFile ini(Directory() + L"language.ini");
  // The characters are written as escapes, so the expected value does not depend on the encoding
  // the compiler assumes for this source.
  EXPECT_EQ(L"\u7E41\u9AD4\u4E2D\u6587", ini.GetString(L"LANGUAGES", L"0404"));  // 繁體中文
  EXPECT_EQ(L"\u7B80\u4F53\u4E2D\u6587", ini.GetString(L"LANGUAGES", L"0804"));  // 简体中文
  const IniTextFile chinese(LanguageFilePathFor(Directory(), ini.GetString(L"0404", L"INIFILE")));
  EXPECT_EQ(L"\u78BA\u5B9A", chinese.GetString(L"FUNCTION LIST", L"IDOK"));  // 確定
}

#ifdef ZENTROVA_HELP_BUILT
// Compiled only when ZENTROVA_HELP_BUILT is defined, because the help files exist beside the tests
// only if the build made them.
TEST(HelpFiles, EachHoldsTheThreeTopics) {
  std::set<std::wstring> names;
  // The set folds shared files: the 14 languages name 13 files, as 0409 and 0404 both use
  // Zentra.chm. A changed entry in kHelpFiles may need a new number below.
  for (const auto& entry : kHelpFiles) names.insert(entry.second);
  EXPECT_EQ(13u, names.size());
  for (const auto& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    const std::string bytes = ReadFileBytes(Directory() + name);
    ASSERT_GT(bytes.size(), 4u);
    // The signature at the start of every compiled HTML Help file.
    EXPECT_EQ("ITSF", bytes.substr(0, 4));
    // The directory of such a file keeps topic names as plain text, uncompressed, so a search
    // through the raw bytes finds them without a help library.
    for (const char* topic : {"/Introduction.htm", "/Settings.htm", "/About.htm"})
      EXPECT_NE(std::string::npos, bytes.find(topic)) << topic;
  }
}
#endif

}  // namespace
