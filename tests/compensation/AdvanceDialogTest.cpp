// The Advance dialog: created hidden and modeless with no owner, hosts the page as its
// one tab, takes its texts once, and hides again on OK or Cancel.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages/compensation/AdvanceDialog.h"
#include "pages/base/AppState.h"
#include "PageFixture.h"
#include "text/UiFont.h"
#include "Recorder.h"
#include "res/resource.h"

using namespace comptest;
namespace rec = sensilink_recorder;

namespace {

// The buffer starts zeroed, so an item that cannot be read gives an empty caption and the
// comparison fails cleanly. The control is told the buffer holds 64 characters and must not write
// past that.
std::wstring TabCaption(HWND tab, int item) {
  wchar_t text[64] = {};
  TCITEMW it{};
  it.mask = TCIF_TEXT;
  it.pszText = text;
  it.cchTextMax = 64;
  ::SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  return text;
}

class AdvanceDialog : public ::testing::Test {
 protected:
  // This runs before any dialog is created because creation already takes the texts from the
  // language file and reads the controller. Controller number 1 with one panel present gives the
  // page something to read.
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().touchPanels = 1;
    UseLanguageFile(L"comp-advance-test.ini", EnglishTexts());
    CurrentControllerNumber = 1;
    ScanHidStatus = 0;
  }
};

TEST_F(AdvanceDialog, CreatedHiddenWithThePageAsItsOnlyTab) {
  CAdvanceDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ADVANCE_DIALOG, nullptr));
  EXPECT_FALSE(::IsWindowVisible(dialog.m_hWnd));
  EXPECT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), nullptr);
  EXPECT_EQ(dialog.GetWindowText(), L"Advanced");
  EXPECT_EQ(dialog.GetDlgItemText(IDOK), L"OK");
  EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), L"Cancel");

  HWND tab = dialog.GetDlgItem(IDC_ADVANCE_TAB);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(::SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(TabCaption(tab, 0), L"Compensation");
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(tab, WM_GETFONT, 0, 0)), UiFont);
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(dialog.GetDlgItem(IDOK), WM_GETFONT, 0, 0)), UiFont);

  // The page lives inside the tab control and has read the controller already.
  HWND page = dialog.Page().m_hWnd;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(::GetParent(page), tab);
  EXPECT_EQ(::GetDlgItem(page, IDC_UP_EDGE) != nullptr, true);
  // The log was reset in SetUp and nothing else has talked to the library since, so a SendData
  // found here comes from creating the dialog.
  const auto names = rec::CallNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "SendData"), names.end());
  dialog.DestroyWindow();
}

TEST_F(AdvanceDialog, OkAndCancelHideItAgain) {
  CAdvanceDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ADVANCE_DIALOG, nullptr));
  // The second pass shows the same window again after OK has hidden it, which would fail if OK had
  // destroyed it.
  for (int button : {IDOK, IDCANCEL}) {
    dialog.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_TRUE(::IsWindowVisible(dialog.m_hWnd));
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dialog.GetDlgItem(button)));
    Pump();
    EXPECT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << button;
    // Hiding must leave the window alive, so the handle is checked as well as the visibility. The
    // test then destroys the window itself, as neither button does.
    EXPECT_NE(dialog.m_hWnd, nullptr);
  }
  dialog.DestroyWindow();
}

}  // namespace
