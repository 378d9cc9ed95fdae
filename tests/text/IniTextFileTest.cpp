#include "text/IniTextFile.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

TEST(IniTextFileGetString, ValueOrDefault) {
  TempDir dir;
  const std::wstring path = dir.File(L"a.ini");
  WriteUtf16File(path, L"[Main]\r\nName=Value one\r\nEmpty=\r\n[Other]\r\nName=second\r\n");
  IniTextFile ini(path);
  EXPECT_EQ(L"Value one", ini.GetString(L"Main", L"Name", L"d"));
  EXPECT_EQ(L"second", ini.GetString(L"OTHER", L"name", L"d")) << "sections and keys compare without case";
  EXPECT_EQ(L"", ini.GetString(L"Main", L"Empty", L"d")) << "a present empty value is not the default";
  EXPECT_EQ(L"d", ini.GetString(L"Main", L"Missing", L"d"));
  EXPECT_EQ(L"d", ini.GetString(L"Missing", L"Name", L"d"));
  EXPECT_EQ(L"", ini.GetString(L"Missing", L"Name"));
  EXPECT_EQ(L"d", IniTextFile(dir.File(L"none.ini")).GetString(L"Main", L"Name", L"d"));
  EXPECT_EQ(path, ini.Path());
}

TEST(IniTextFileGetString, LongValuesAreCutAt4095Characters) {
  TempDir dir;
  std::wstring value;
  for (int i = 0; i < 5000; ++i) value.push_back(static_cast<wchar_t>(L'a' + i % 26));
  const std::wstring path = dir.File(L"long.ini");
  WriteUtf16File(path, L"[S]\r\nLong=" + value + L"\r\nExact=" + value.substr(0, 4095) + L"\r\nShort=" +
                           value.substr(0, 4094) + L"\r\nAfter=ok\r\n");
  IniTextFile ini(path);
  EXPECT_EQ(value.substr(0, 4095), ini.GetString(L"S", L"Long"));
  EXPECT_EQ(value.substr(0, 4095), ini.GetString(L"S", L"Exact"));
  EXPECT_EQ(value.substr(0, 4094), ini.GetString(L"S", L"Short"));
  EXPECT_EQ(L"ok", ini.GetString(L"S", L"After"));
  EXPECT_EQ(value.substr(0, 4095), ini.GetString(L"S", L"Missing", value)) << "a long default is cut too";
}

// The language files hold every script the product offers; they are UTF-16LE with a
// byte-order mark so the system's private-profile functions read them as Unicode.
TEST(IniTextFileGetString, UnicodeFileKeepsEveryScript) {
  TempDir dir;
  const std::wstring chinese = L"\u89F8\u63A7\u8A2D\u5B9A\u5DE5\u5177";  // 觸控設定工具
  const std::wstring simplified = L"\u89E6\u6478\u5C4F\u8BBE\u7F6E";     // 触摸屏设置
  const std::wstring greek = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC";
  const std::wstring russian = L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439";
  const std::wstring arabic = L"\u0627\u0644\u0639\u0631\u0628\u064A\u0629";
  const std::wstring path = dir.File(L"u.ini");
  WriteUtf16File(path, L"[T]\r\nzh=" + chinese + L"\r\ncn=" + simplified + L"\r\nel=" + greek + L"\r\nru=" + russian +
                           L"\r\nar=" + arabic + L"\r\n[" + chinese + L"]\r\n" + greek + L"=" + russian + L"\r\n");
  IniTextFile ini(path);
  EXPECT_EQ(chinese, ini.GetString(L"T", L"zh"));
  EXPECT_EQ(simplified, ini.GetString(L"T", L"cn"));
  EXPECT_EQ(greek, ini.GetString(L"T", L"el"));
  EXPECT_EQ(russian, ini.GetString(L"T", L"ru"));
  EXPECT_EQ(arabic, ini.GetString(L"T", L"ar"));
  EXPECT_EQ(russian, ini.GetString(chinese, greek));

  // A write keeps the file Unicode: the other values still read back unchanged.
  ASSERT_TRUE(ini.WriteString(L"T", L"new", chinese));
  EXPECT_EQ(chinese, ini.GetString(L"T", L"new"));
  EXPECT_EQ(arabic, ini.GetString(L"T", L"ar"));
  EXPECT_EQ(std::string("\xFF\xFE"), ReadBytes(path).substr(0, 2)) << "byte-order mark kept";
}

TEST(IniTextFileWriteString, CreatesFileSectionAndKey) {
  TempDir dir;
  const std::wstring path = dir.File(L"new.ini");
  IniTextFile ini(path);
  ASSERT_FALSE(FileExists(path));
  EXPECT_TRUE(ini.WriteString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE", L"0"));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(L"0", ini.GetString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE", L"x"));

  EXPECT_TRUE(ini.WriteString(L"Second", L"A", L"1"));
  EXPECT_TRUE(ini.WriteString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE", L"3"));
  EXPECT_EQ(L"3", ini.GetString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE"));
  EXPECT_EQ(L"1", ini.GetString(L"Second", L"A"));

  EXPECT_FALSE(IniTextFile(dir.File(L"no-such-dir\\x.ini")).WriteString(L"S", L"K", L"V"));
}

TEST(IniTextFileWriteString, AnsiFileStaysReadable) {
  TempDir dir;
  const std::wstring path = dir.File(L"ansi.ini");
  WriteBytes(path, "[LANGUAGES]\r\n0409=English\r\n[SELECTED LANGUAGE]\r\nCURRENT LANGUAGE=\r\n");
  IniTextFile ini(path);
  EXPECT_TRUE(ini.WriteString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE", L"0"));
  EXPECT_EQ(L"0", ini.GetString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE"));
  EXPECT_EQ(L"English", ini.GetString(L"LANGUAGES", L"0409"));
}

TEST(IniTextFileGetKeyNames, FileOrderAndEmptyCases) {
  TempDir dir;
  const std::wstring path = dir.File(L"k.ini");
  WriteUtf16File(path,
                 L"[LANGUAGES]\r\n0409=English\r\n0C0A=Espa\u00F1ol\r\n0404=\u4E2D\u6587\r\n0407=Deutsch\r\n"
                 L"[Empty]\r\n[Other]\r\nz=1\r\n");
  IniTextFile ini(path);
  std::vector<std::wstring> list = {L"stale"};
  EXPECT_TRUE(ini.GetKeyNames(L"LANGUAGES", list));
  EXPECT_EQ((std::vector<std::wstring>{L"0409", L"0C0A", L"0404", L"0407"}), list);
  EXPECT_TRUE(ini.GetKeyNames(L"languages", list));
  EXPECT_EQ(4u, list.size());

  list = {L"stale"};
  EXPECT_FALSE(ini.GetKeyNames(L"Empty", list));
  EXPECT_TRUE(list.empty());
  list = {L"stale"};
  EXPECT_FALSE(ini.GetKeyNames(L"Missing", list));
  EXPECT_TRUE(list.empty());
  list = {L"stale"};
  EXPECT_FALSE(IniTextFile(dir.File(L"none.ini")).GetKeyNames(L"LANGUAGES", list));
  EXPECT_TRUE(list.empty());
}

TEST(IniTextFileGetKeyNames, ManyKeysStopAtTheNameBuffer) {
  TempDir dir;
  // 3,000 names of 9 characters (10 with their null) are more than the 16,384 characters read.
  std::wstring text = L"[Many]\r\n";
  for (int i = 0; i < 3000; ++i) {
    wchar_t name[16];
    swprintf(name, 16, L"key%06d", i);
    text += std::wstring(name) + L"=1\r\n";
  }
  const std::wstring path = dir.File(L"many.ini");
  WriteUtf16File(path, text);
  std::vector<std::wstring> list;
  EXPECT_TRUE(IniTextFile(path).GetKeyNames(L"Many", list));
  ASSERT_GE(list.size(), 1600u);
  EXPECT_LE(list.size(), 1639u);
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    wchar_t name[16];
    swprintf(name, 16, L"key%06d", static_cast<int>(i));
    ASSERT_EQ(std::wstring(name), list[i]);
  }
}

}  // namespace
