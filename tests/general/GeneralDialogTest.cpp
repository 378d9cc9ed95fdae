// The General page inside the real main dialog (recording stand-in of the touch library):
// what it establishes while the dialog initializes, the hidden Advance button's handler,
// and the device change that reaches the main dialog's ControllerChanged.
#include <windows.h>
#include <commctrl.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include "GeneralFixture.h"
#include "Recorder.h"
#include "pages/base/AppState.h"
#include "app/ZentrovaDlg.h"
#include "res/resource.h"

using namespace generaltest;
namespace rec = sensilink_recorder;

namespace {

class GeneralInDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().touchPanels = 2;
    rec::CurrentScript().controllerNames = {{0, "SERPANEL-A"}, {1, "HIDPANEL-B"}};
    ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Pump();
  }
  void TearDown() override { dialog.DestroyWindow(); }

  CGeneralPage& General() { return dialog.GetGeneralPage(); }

  CZentrovaDlg dialog;
};

TEST_F(GeneralInDialogTest, FirstControllerIsCurrentWhenTheDialogHasInitialized) {
  EXPECT_EQ(1, CurrentControllerNumber);
  EXPECT_EQ(0, General().m_controllerList.SelectedRow);
  EXPECT_EQ(2u, Rows(General().GetDlgItem(IDC_DEVICE_LIST)).size());
  EXPECT_FALSE(::IsWindowVisible(General().GetDlgItem(IDC_ADVANCE_BTN)));
}

TEST_F(GeneralInDialogTest, AdvanceShowsTheAdvanceDialogOverTheMainDialog) {
  CDialog& advance = General().m_advanceDialog;
  ASSERT_NE(nullptr, advance.m_hWnd);
  ASSERT_FALSE(::IsWindowVisible(advance.m_hWnd));
  RECT before = {};
  ::GetWindowRect(advance.m_hWnd, &before);

  // The button is hidden: only a command sent to the page reaches the handler.
  ::SendMessageW(General().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ADVANCE_BTN, BN_CLICKED),
                 reinterpret_cast<LPARAM>(General().GetDlgItem(IDC_ADVANCE_BTN)));
  Pump();
  RECT mainRect = {}, after = {};
  ::GetWindowRect(dialog.m_hWnd, &mainRect);
  ::GetWindowRect(advance.m_hWnd, &after);
  EXPECT_TRUE(::IsWindowVisible(advance.m_hWnd));
  EXPECT_EQ(mainRect.left, after.left);
  EXPECT_EQ(mainRect.top, after.top);
  EXPECT_EQ(before.right - before.left, after.right - after.left);
  EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
  EXPECT_TRUE(::IsWindowEnabled(dialog.m_hWnd));  // modeless: the main dialog stays usable
  ::ShowWindow(advance.m_hWnd, SW_HIDE);
}

TEST_F(GeneralInDialogTest, DeviceChangeSetsTheMainDialogsControllerChanged) {
  HWND list = General().GetDlgItem(IDC_DEVICE_LIST);
  SelectListRow(list, 1);
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(1, dialog.GetControllerChanged());

  dialog.SetControllerChanged(0);
  ::SendMessageW(General().m_hWnd, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
  EXPECT_EQ(1, CurrentControllerNumber);
  EXPECT_EQ(0, General().m_controllerList.SelectedRow);
  EXPECT_EQ(1, dialog.GetControllerChanged());
}

}  // namespace
