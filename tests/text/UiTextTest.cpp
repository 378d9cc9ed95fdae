/*
 * Checks the lookup of interface texts in a language file and their transfer to window controls.
 * The fixture writes a small English file into a fresh directory and points the global
 * LanguageFilePath at it; two tests then redirect GetUiText by reassigning that global. The last
 * test creates real, hidden windows and reads their text and font back.
 */
#include "text/UiText.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

namespace {

class UiText : public testing::Test {
 protected:
  void SetUp() override {
    WriteUtf16File(dir.File(L"English.ini"),
                   L"[FUNCTION LIST]\r\nIDOK=OK\r\nIDCANCEL=Cancel\r\n"
                   L"[GENERAL_PAGE]\r\nIDC_SCAN_BTN=Refresh devices\r\n"
                   L"[ABOUT_PAGE]\r\nIDC_APPLICATION_NAME=\u89F8\u63A7\r\n");
    LanguageFilePath = dir.File(L"English.ini");
  }
  // The global outlives the fixture, whose directory goes with it, so the path is cleared before
  // the next test.
  void TearDown() override { LanguageFilePath.clear(); }
  TempDir dir;
};

TEST_F(UiText, LookupOrDefault) {
  EXPECT_EQ(L"Refresh devices", GetUiText(L"GENERAL_PAGE", L"IDC_SCAN_BTN"));
  EXPECT_EQ(L"\u89F8\u63A7", GetUiText(L"ABOUT_PAGE", L"IDC_APPLICATION_NAME"));
  EXPECT_EQ(L"", GetUiText(L"FUNCTION LIST", L"IDD_MONITOR_PAGE"));
  EXPECT_EQ(L"d", GetUiText(L"FUNCTION LIST", L"IDD_MONITOR_PAGE", L"d"));
  // A missing section falls back to the default just as a missing key does.
  EXPECT_EQ(L"d", GetUiText(L"MONITORS_PAGE", L"IDC_DISPLAY_STATIC", L"d"));
  LanguageFilePath = dir.File(L"Missing.ini");
  EXPECT_EQ(L"d", GetUiText(L"FUNCTION LIST", L"IDOK", L"d"));
  // No INIFILE: the path is the program directory itself.
  LanguageFilePath = dir.Path();
  EXPECT_EQ(L"", GetUiText(L"FUNCTION LIST", L"IDOK"));
}

// No reload call stands between the lookups: a changed path alone turns OK into Weiter.
TEST_F(UiText, EachLookupReadsTheFileAnew) {
  EXPECT_EQ(L"OK", GetUiText(L"FUNCTION LIST", L"IDOK"));
  WriteUtf16File(dir.File(L"German.ini"), L"[FUNCTION LIST]\r\nIDOK=Weiter\r\n");
  LanguageFilePath = dir.File(L"German.ini");
  EXPECT_EQ(L"Weiter", GetUiText(L"FUNCTION LIST", L"IDOK"));
}

// The controls start with the text "template", so an empty result can only come from ApplyUiText
// writing it.
TEST_F(UiText, ApplySetsFontThenTextAndBlanksMissingKeys) {
  CreateUiFont(9);
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, parent);
  HWND button = CreateWindowExW(0, L"BUTTON", L"template", WS_CHILD, 0, 0, 80, 20, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(1003)), nullptr, nullptr);
  HWND label = CreateWindowExW(0, L"STATIC", L"template", WS_CHILD, 0, 30, 80, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(1005)), nullptr, nullptr);
  ASSERT_NE(nullptr, button);
  ASSERT_NE(nullptr, label);
  wchar_t text[64];

  ApplyUiText(parent, 1003, L"GENERAL_PAGE", L"IDC_SCAN_BTN", true);
  GetWindowTextW(button, text, 64);
  EXPECT_STREQ(L"Refresh devices", text);
  EXPECT_EQ(reinterpret_cast<LRESULT>(UiFont), SendMessageW(button, WM_GETFONT, 0, 0));

  ApplyUiText(parent, 1005, L"GENERAL_PAGE", L"IDC_LANGUAGE_STATIC", false);
  GetWindowTextW(label, text, 64);
  EXPECT_STREQ(L"", text) << "a missing key replaces the template text with nothing";
  EXPECT_NE(reinterpret_cast<LRESULT>(UiFont), SendMessageW(label, WM_GETFONT, 0, 0)) << "no font without sendFont";

  // Destroying the parent destroys both children with it.
  DestroyWindow(parent);
}

}  // namespace
