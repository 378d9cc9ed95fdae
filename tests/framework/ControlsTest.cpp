// Control wrappers, GDI objects and menus on real controls of a dialog template: the parts
// with logic of their own (text buffers, optional column fields, range pairs, point sizes,
// bitmap items).
#include <gtest/gtest.h>

#include <string>

#include "framework/Framework.h"
#include "TestResources.h"
#include "TestWindows.h"

namespace {

// Exposes its control wrappers as public members so that the tests can use them directly. They
// have no windows of their own: DoDataExchange binds each member to the template control with the
// given ID while the dialog initializes, so a member is usable from Create until DestroyWindow.
class CControlsDialog : public CDialog {
 public:
  CControlsDialog() : CDialog(IDD_TEST_DIALOG) {}
  CComboBox combo;
  CListCtrl list;
  CSliderCtrl slider;
  CTabCtrl tab;
  CButton button;
  CEdit edit;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TEST_COMBO, combo);
    DDX_Control(pDX, IDC_TEST_LIST, list);
    DDX_Control(pDX, IDC_TEST_SLIDER, slider);
    DDX_Control(pDX, IDC_TEST_TAB, tab);
    DDX_Control(pDX, IDC_TEST_BUTTON, button);
    DDX_Control(pDX, IDC_TEST_EDIT, edit);
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestClasses();
    // A fatal failure here makes the test framework skip the test body, so no test runs on
    // wrappers without a control.
    ASSERT_TRUE(dialog.Create(IDD_TEST_DIALOG, nullptr));
  }
  void TearDown() override { dialog.DestroyWindow(); }
  CControlsDialog dialog;
};

}  // namespace

TEST_F(ControlsTest, ComboBoxTexts) {
  CComboBox& combo = dialog.combo;
  combo.ResetContent();
  EXPECT_EQ(combo.AddString(L"English"), 0);
  EXPECT_EQ(combo.InsertString(0, L"繁體中文"), 0);
  // Index -1 appends. The insertion at 0 moved "English" to 1, so the new entry lands at 2.
  EXPECT_EQ(combo.InsertString(-1, L"Deutsch"), 2);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetLBText(0), L"繁體中文");
  EXPECT_EQ(combo.GetLBText(2), L"Deutsch");
  EXPECT_EQ(combo.GetLBText(7), L"") << "no item: empty text";
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ListViewColumnsAndItems) {
  CListCtrl& list = dialog.list;
  list.SetExtendedStyle(0x130);
  EXPECT_EQ(list.GetExtendedStyle() & 0x130, 0x130u);
  EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, -1, -1), 0);
  EXPECT_EQ(list.InsertColumn(1, L"Version", LVCFMT_CENTER, -1, -1), 1);
  EXPECT_EQ(list.GetColumnCount(), 2);
  EXPECT_TRUE(list.SetColumnWidth(1, 77));
  EXPECT_EQ(list.GetColumnWidth(1), 77);

  EXPECT_EQ(list.InsertItem(0, L"Controller A"), 0);
  EXPECT_TRUE(list.SetItemText(0, 1, L"V2.3"));
  // A list view cuts a text to the buffer it is given and reports no error, so GetItemText has to
  // notice a full buffer and ask again with a larger one; 700 characters are meant to force that.
  const std::wstring longText(700, L'x');
  EXPECT_EQ(list.InsertItem(1, longText), 1);
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), L"Controller A");
  EXPECT_EQ(list.GetItemText(0, 1), L"V2.3");
  EXPECT_EQ(list.GetItemText(1, 0), longText) << "texts longer than the first buffer";

  // The second flag is the mask of bits to change. Row 0 is read too, to show that the change
  // stayed in row 1.
  EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);

  EXPECT_TRUE(list.DeleteColumn(1));
  EXPECT_EQ(list.GetColumnCount(), 1);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, SliderRangeAndPosition) {
  CSliderCtrl& slider = dialog.slider;
  // A negative limit shows that the sign survives the way to the control and back: read as an
  // unsigned 16-bit value, -10 would come out as 65526.
  slider.SetRange(-10, 10, TRUE);
  EXPECT_EQ(slider.GetRangeMin(), -10);
  EXPECT_EQ(slider.GetRangeMax(), 10);
  slider.SetPos(-4);
  EXPECT_EQ(slider.GetPos(), -4);
  slider.SetPos(25);
  EXPECT_EQ(slider.GetPos(), 10) << "the control keeps the position in its range";
}

TEST_F(ControlsTest, TabItemsAndButtonState) {
  CTabCtrl& tab = dialog.tab;
  EXPECT_EQ(tab.InsertItem(0, L"General"), 0);
  EXPECT_EQ(tab.InsertItem(1, L"About"), 1);
  EXPECT_EQ(tab.GetItemCount(), 2);
  EXPECT_EQ(tab.GetItemText(1), L"About");
  // The first tab inserted becomes the current one without a SetCurSel.
  EXPECT_EQ(tab.GetCurSel(), 0);
  RECT item = {};
  EXPECT_TRUE(tab.GetItemRect(0, &item));
  EXPECT_GT(item.bottom - item.top, 0);
  // The tabs behind a deleted one move down, so "About" goes from index 1 to 0.
  EXPECT_TRUE(tab.DeleteItem(0));
  EXPECT_EQ(tab.GetItemText(0), L"About");

  dialog.SetDlgItemText(IDC_TEST_EDIT, L"typed");
  EXPECT_EQ(dialog.edit.GetWindowText(), L"typed");
  EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_EDIT), L"typed");
  dialog.edit.SetWindowText(L"");
  EXPECT_EQ(dialog.edit.GetWindowText(), L"");
}

TEST(GdiObjects, PointFontIsMeasuredOnTheScreen) {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  for (int tenths : {90, 100, 120}) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(tenths, L"DEFAULT"));
    LOGFONTW lf = {};
    ASSERT_EQ(::GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    // 720 is 72 points per inch times ten, as the sizes are in tenths of a point. At 96 dpi, 90
    // gives -12, 100 gives -13 (13.33 rounded) and 120 gives -16; the minus sign asks for the
    // character height instead of the cell height.
    EXPECT_EQ(lf.lfHeight, -::MulDiv(dpi, tenths, 720)) << tenths;
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"DEFAULT");
  }
  CFont replaced;
  ASSERT_TRUE(replaced.CreatePointFont(90, L"DEFAULT"));
  HGDIOBJ first = replaced.GetSafeHandle();
  ASSERT_TRUE(replaced.CreatePointFont(120, L"DEFAULT"));
  EXPECT_NE(replaced.GetSafeHandle(), first);
  EXPECT_EQ(::GetObjectType(first), 0u) << "the old font is deleted";
}

TEST(Menus, PopupWithBitmapItemsAndChecks) {
  // The menu item refers to this bitmap, so it is declared first and thus outlives the menu.
  CBitmap picture;
  ASSERT_TRUE(picture.Attach(::CreateBitmap(16, 16, 1, 1, nullptr)));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_TRUE(menu.AppendMenu(MF_STRING, 6001, L"text item"));
  EXPECT_TRUE(menu.AppendMenu(MF_BITMAP, 6002, &picture));
  EXPECT_EQ(menu.GetMenuItemCount(), 2);

  MENUITEMINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID;
  ASSERT_TRUE(::GetMenuItemInfoW(menu, 1, TRUE, &info));
  EXPECT_EQ(info.wID, 6002u);
  EXPECT_TRUE((info.fType & MFT_BITMAP) || info.hbmpItem == picture.GetSafeHandle());

  // The return value is the state before the call, so it reads unchecked although the item is now
  // checked.
  EXPECT_EQ(menu.CheckMenuItem(6002, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
  EXPECT_TRUE(menu.GetMenuState(6002, MF_BYCOMMAND) & MF_CHECKED);
  HMENU handle = menu.m_hMenu;
  EXPECT_TRUE(menu.DestroyMenu());
  EXPECT_FALSE(::IsMenu(handle));
}

TEST(FileDialogs, PathPartsOfTheChosenName) {
  // The dialog is not shown; the parts come from the initial name. With two dots in that name, the
  // last one separates the extension: "down.click" and "wav".
  CFileDialog dialog(TRUE, L"wav", L"C:\\Sounds\\down.click.wav", OFN_FILEMUSTEXIST,
                     L"Sound (*.wav)|*.wav|All (*.*)|*.*||");
  EXPECT_EQ(dialog.GetPathName(), L"C:\\Sounds\\down.click.wav");
  EXPECT_EQ(dialog.GetFileName(), L"down.click.wav");
  EXPECT_EQ(dialog.GetFileExt(), L"wav");
  EXPECT_EQ(dialog.GetFileTitle(), L"down.click");
}
