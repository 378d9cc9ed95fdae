// Checks the compiled resources that Zentrova.exe carries: every control of every
// dialog template with its window class and the style facts the windows rely on,
// the main dialog's frame, the sensitivity items of the dialog initial data, the
// split-menu pictures, the icon sizes, the version information and the manifest.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Stands in for the pages' own code, so the tests see controls as the templates create them,
// including those a page hides later. TRUE for WM_INITDIALOG lets the dialog manager set the first
// focus.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// GetClassNameW returns the name as registered, such as Button or SysListView32, so it is lowered
// to match the table.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  std::wstring lower(name);
  for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower;
}

// A popup that hosts child-page templates, as the tab control does. Radio groups
// need it on screen: the dialog manager's group walk skips hidden controls.
struct Host {
  HWND window = nullptr;
  explicit Host(bool visible = false) {
    window = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 700, 600, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // Also takes down a page still parented to it, as when a failed ASSERT leaves a test before its
  // DestroyWindow.
  ~Host() { DestroyWindow(window); }
};

// The dialog is modeless: the call returns at once, with null on failure, and the caller destroys
// the window.
HWND CreateTemplate(UINT id, HWND parent) {
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), parent, PlainDialogProc, 0);
}

enum Visibility { Visible, Hidden };

struct ControlCase {
  // IDOK and IDCANCEL occur in two templates, so only the pair of template and control ID names a
  // control.
  UINT templateId;
  int controlId;
  const wchar_t* windowClass;  // lower case
  Visibility visibility;
  DWORD styleSet;    // bits that must be set
  DWORD styleClear;  // bits that must be clear
};

// The low four bits of a button style are one number, not flags. BS_GROUPBOX is 7 and
// BS_AUTORADIOBUTTON is 9; both have bit 0 set, so a test of single bits could mix kinds up.
constexpr DWORD kPushMask = 0x0F;  // BS_TYPEMASK

// Every control the windows address, in their templates.
const ControlCase kControls[] = {
    // main dialog
    {IDD_ZENTROVA_DIALOG, IDOK, L"button", Visible, BS_DEFPUSHBUTTON, 0},
    {IDD_ZENTROVA_DIALOG, IDCANCEL, L"button", Visible, 0, 0},
    {IDD_ZENTROVA_DIALOG, IDC_MAIN_TAB, L"systabcontrol32", Visible, 0, 0},
    // General page
    {IDD_GENERAL_PAGE, IDC_CONTROLLER_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_GENERAL_PAGE, IDC_DEVICE_LIST, L"syslistview32", Visible,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDD_GENERAL_PAGE, IDC_SCAN_BTN, L"button", Visible, BS_MULTILINE, 0},
    {IDD_GENERAL_PAGE, IDC_MAIN_PICTURE, L"static", Visible, SS_BITMAP | SS_REALSIZEIMAGE | WS_BORDER, 0},
    {IDD_GENERAL_PAGE, IDC_LANGUAGE_STATIC, L"static", Visible, 0, 0},
    {IDD_GENERAL_PAGE, IDC_LANGUAGE_COMBO, L"combobox", Visible, CBS_DROPDOWNLIST | WS_VSCROLL, 0},
    {IDD_GENERAL_PAGE, IDC_PTS9, L"button", Visible, BS_MULTILINE, 0},
    {IDD_GENERAL_PAGE, IDC_FREE_BTN, L"button", Visible, BS_MULTILINE, 0},
    {IDD_GENERAL_PAGE, IDC_ADVANCE_BTN, L"button", Visible, 0, 0},  // hidden by the page itself
    // Monitor page
    {IDD_MONITOR_PAGE, IDC_DISPLAY_STATIC, L"static", Visible, 0, 0},
    {IDD_MONITOR_PAGE, IDC_DISPLAY_FRAME, L"static", Visible, SS_BLACKFRAME | SS_SUNKEN | WS_BORDER, 0},
    // About page
    {IDD_ABOUT_PAGE, IDC_ABOUT_PICTURE, L"static", Visible, SS_BITMAP | SS_REALSIZEIMAGE, 0},
    {IDD_ABOUT_PAGE, IDC_APPLICATION_NAME, L"static", Visible, 0, 0},
    {IDD_ABOUT_PAGE, IDC_COPYRIGHT, L"static", Visible, 0, 0},
    {IDD_ABOUT_PAGE, IDC_ABOUT_TEXT, L"edit", Hidden, ES_MULTILINE | ES_READONLY | WS_BORDER, 0},
    {IDD_ABOUT_PAGE, IDC_PROGRAM_VERSION, L"static", Visible, 0, 0},
    {IDD_ABOUT_PAGE, IDC_WEB_TEXT, L"static", Visible, 0, 0},
    {IDD_ABOUT_PAGE, IDC_COMPANY, L"static", Visible, 0, 0},
    {IDD_ABOUT_PAGE, IDC_RS232_VERSION, L"static", Visible, 0, 0},
    // Advance dialog
    {IDD_ADVANCE_DIALOG, IDOK, L"button", Visible, BS_DEFPUSHBUTTON, 0},
    {IDD_ADVANCE_DIALOG, IDCANCEL, L"button", Visible, 0, 0},
    {IDD_ADVANCE_DIALOG, IDC_ADVANCE_TAB, L"systabcontrol32", Visible, 0, 0},
    // Settings page
    {IDD_SETTING_PAGE, IDC_SOUND_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_SETTING_PAGE, IDC_MEDIA_SOUND, L"button", Visible, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
    {IDD_SETTING_PAGE, IDC_BUZZER_SOUND, L"button", Visible, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
    {IDD_SETTING_PAGE, IDC_DOWN_FILE, L"button", Visible, 0, 0},
    {IDD_SETTING_PAGE, IDC_UP_FILE, L"button", Visible, 0, 0},
    {IDD_SETTING_PAGE, IDC_FREQ_STATIC, L"static", Visible, WS_GROUP, 0},
    {IDD_SETTING_PAGE, IDC_FREQ_SLIDER, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_SETTING_PAGE, IDC_DURATION_STATIC, L"static", Visible, WS_GROUP, 0},
    {IDD_SETTING_PAGE, IDC_DURATION_SLIDER, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_SETTING_PAGE, IDC_PLAY_DOWN, L"button", Visible, BS_AUTOCHECKBOX, 0},
    {IDD_SETTING_PAGE, IDC_PLAY_UP, L"button", Visible, BS_AUTOCHECKBOX, 0},
    {IDD_SETTING_PAGE, IDC_MOUSE_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_SETTING_PAGE, IDC_DRAWING_MODE, L"button", Visible, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
    {IDD_SETTING_PAGE, IDC_BUTTON_MODE, L"button", Visible, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP},
    {IDD_SETTING_PAGE, IDC_RIGHT_TIME_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_SETTING_PAGE, IDC_AUTO_ENABLE, L"button", Visible, BS_AUTOCHECKBOX, 0},
    {IDD_SETTING_PAGE, IDC_AUTO_RIGHT_STATIC, L"static", Visible, WS_GROUP, 0},
    {IDD_SETTING_PAGE, IDC_RIGHT_TIME_SLIDER, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_SETTING_PAGE, IDC_MANUAL_RIGHT_CLICK, L"button", Visible, BS_MULTILINE, 0},  // hidden by the page
    {IDD_SETTING_PAGE, IDC_DBSETTING_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_SETTING_PAGE, IDC_DBSPEED_STATIC, L"static", Visible, WS_GROUP, 0},
    {IDD_SETTING_PAGE, IDC_DBSPEED_SLIDER, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_SETTING_PAGE, IDC_DBAREA_STATIC, L"static", Visible, WS_GROUP, 0},
    {IDD_SETTING_PAGE, IDC_DBAREA_SLIDER, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    // Compensation page
    {IDD_COMPESATION_PAGE, IDC_COMPESATION_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_COMPESATION_PAGE, IDC_UP_EDGE, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LEFT_EDGE, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_RIGHT_EDGE, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_BOTTOM_EDGE, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_TRACK_UP_EDGE, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_COMPESATION_PAGE, IDC_TRACK_LEFT_EDGE, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_COMPESATION_PAGE, IDC_TRACK_RIGHT_EDGE, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_COMPESATION_PAGE, IDC_TRACK_BOTTOM_EDGE, L"msctls_trackbar32", Visible, TBS_NOTICKS, TBS_VERT},
    {IDD_COMPESATION_PAGE, IDC_UP_EDGE_MIN, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_UP_EDGE_MAX, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LEFT_EDGE_MIN, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LEFT_EDGE_MAX, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_RIGHT_EDGE_MIN, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_RIGHT_EDGE_MAX, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_BOTTOM_EDGE_MIN, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_BOTTOM_EDGE_MAX, L"static", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SMALL_BTN1, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SMALL_BTN2, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SMALL_BTN3, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SMALL_BTN4, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LARGE_BTN1, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LARGE_BTN2, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LARGE_BTN3, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_LARGE_BTN4, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_HID_MODE_STATIC, L"button", Visible, BS_GROUPBOX, 0},
    {IDD_COMPESATION_PAGE, IDC_AUTO_HID, L"button", Visible, BS_AUTOCHECKBOX, 0},
    {IDD_COMPESATION_PAGE, IDC_DIGITIZER_HID, L"button", Visible, BS_AUTORADIOBUTTON, 0},
    {IDD_COMPESATION_PAGE, IDC_MOUSE_HID, L"button", Visible, BS_AUTORADIOBUTTON, 0},
    {IDD_COMPESATION_PAGE, IDC_CALIB_4, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_PTS25, L"button", Visible, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SENSITIVITY_STATIC, L"static", Hidden, 0, 0},
    {IDD_COMPESATION_PAGE, IDC_SENSITIVITY_COMBO, L"combobox", Hidden, CBS_DROPDOWNLIST, CBS_SORT},
};

// Any template but these two counts as a child page, so a new top-level dialog must be added here.
bool IsPage(UINT id) { return id != IDD_ZENTROVA_DIALOG && id != IDD_ADVANCE_DIALOG; }

// The raw template of a dialog resource (DIALOGEX layout): header and items.
struct TemplateItem {
  DWORD style = 0, exStyle = 0;
  // In dialog units, not pixels, with right and bottom worked out from the stored width and
  // height.
  RECT dlu{};
  int id = 0;
};

struct DialogTemplate {
  DWORD style = 0, exStyle = 0;
  short cx = 0, cy = 0;
  WORD pointSize = 0;
  std::wstring face;
  std::vector<TemplateItem> items;

  // Returns the first item with that ID, or null. The pointer leads into items and holds only
  // while the template lives and the vector is unchanged.
  const TemplateItem* Item(int id) const {
    for (const auto& i : items)
      if (i.id == id) return &i;
    return nullptr;
  }
};

// Parses the resource itself, since a created window may no longer show its styles as written. A
// missing resource or another format gives a default object with zero sizes and no items, which
// the callers' checks then reject. The fields are of variable length, so they must be passed in
// exactly the stored order.
DialogTemplate ReadTemplate(UINT id) {
  DialogTemplate t;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  if (!found) return t;
  auto* p = static_cast<const WORD*>(LockResource(LoadResource(nullptr, found)));
  if (p[0] != 1 || p[1] != 0xFFFF) return t;  // not DIALOGEX
  // Copies the bytes, because the data is walked as 16-bit words and a DWORD should not be read
  // through that pointer.
  auto dword = [](const WORD* w) {
    DWORD d;
    std::memcpy(&d, w, 4);
    return d;
  };
  // Offsets count 16-bit words: p + 4 is byte 8, after the version, the signature and the help ID.
  t.exStyle = dword(p + 4);
  t.style = dword(p + 6);
  WORD count = p[8];
  t.cx = static_cast<short>(p[11]);
  t.cy = static_cast<short>(p[12]);
  const WORD* q = p + 13;
  // A field is either 0xFFFF and a one-word ordinal, or text ended by a zero word. An empty field
  // is a lone zero: the loop stops at once and q moves on by one word.
  auto skipSzOrOrd = [&q]() {
    if (*q == 0xFFFF) {
      q += 2;
    } else {
      while (*q) ++q;
      ++q;
    }
  };
  // Items start on four-byte boundaries counted from the start of the resource. q moves in whole
  // words, so the remainder can only be 2 and one word closes the gap: offset 62 becomes 64.
  auto align = [&q, p]() {
    auto offset = reinterpret_cast<const BYTE*>(q) - reinterpret_cast<const BYTE*>(p);
    if (offset % 4) q += 1;
  };
  skipSzOrOrd();  // menu
  skipSzOrOrd();  // class
  skipSzOrOrd();  // caption
  // The font fields exist only with this style bit. Reading them without it would eat into the
  // first item.
  if (t.style & DS_SETFONT) {
    t.pointSize = q[0];
    q += 3;  // size, weight, italic + charset
    // The name is copied before the skip below moves q past it.
    t.face = reinterpret_cast<const wchar_t*>(q);
    skipSzOrOrd();
  }
  for (WORD i = 0; i < count; ++i) {
    // Needed before each item, because the texts and extra data of the one before can end on any
    // word.
    align();
    TemplateItem item;
    item.exStyle = dword(q + 2);
    item.style = dword(q + 4);
    short x = static_cast<short>(q[6]), y = static_cast<short>(q[7]);
    short cx = static_cast<short>(q[8]), cy = static_cast<short>(q[9]);
    // Turns position and size into corners: an item at 113, 193 of size 50 x 14 becomes 113, 193,
    // 163, 207, the form MainDialogFrameAndRectangles compares.
    item.dlu = {x, y, x + cx, y + cy};
    item.id = static_cast<int>(dword(q + 10));
    q += 12;
    skipSzOrOrd();  // class
    skipSzOrOrd();  // title
    WORD extra = *q++;
    // The count of creation data is in bytes, so it is rounded up to words: 3 bytes give (3 + 1) /
    // 2 = 2. A wrong step here would shift all later items.
    q += (extra + 1) / 2;
    t.items.push_back(item);
  }
  return t;
}

TEST(Templates, EveryControlHasItsClassAndStyle) {
  // The tab, list view and trackbar classes must be registered first; creating a dialog fails when
  // the class of one of its controls is unknown.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  Host host;
  const UINT templates[] = {IDD_ZENTROVA_DIALOG, IDD_GENERAL_PAGE, IDD_MONITOR_PAGE,    IDD_ABOUT_PAGE,
                            IDD_ADVANCE_DIALOG,  IDD_SETTING_PAGE, IDD_COMPESATION_PAGE};
  for (UINT t : templates) {
    SCOPED_TRACE("template " + std::to_string(t));
    DialogTemplate header = ReadTemplate(t);
    if (IsPage(t)) {
      // Child pages: 230 x 173, child, control parent, no border, invisible until chosen.
      EXPECT_EQ(header.cx, 230);
      EXPECT_EQ(header.cy, 173);
      EXPECT_EQ(header.style & (WS_CHILD | DS_CONTROL), DWORD(WS_CHILD | DS_CONTROL));
      EXPECT_EQ(header.style & (WS_VISIBLE | WS_BORDER | WS_CAPTION | WS_POPUP), 0u);
    } else {
      EXPECT_EQ(header.cx, 240);
      EXPECT_EQ(header.cy, 212);
      EXPECT_EQ(header.style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), DWORD(WS_POPUP | WS_CAPTION | DS_MODALFRAME));
      EXPECT_EQ(header.style & (WS_VISIBLE | WS_SYSMENU), 0u);
    }
    // All templates share one font, so the pages fit their tab controls.
    EXPECT_EQ(header.pointSize, 10);
    EXPECT_EQ(header.face, L"System");

    // The pages are child windows and need a parent; the two frame dialogs are created without
    // one.
    HWND dialog = CreateTemplate(t, IsPage(t) ? host.window : nullptr);
    ASSERT_NE(dialog, nullptr);
    // Counts the table rows of this template. The total is compared with the template's item count
    // below, so a control added without a row in kControls fails the test.
    int expected = 0;
    for (const ControlCase& c : kControls) {
      if (c.templateId != t) continue;
      ++expected;
      SCOPED_TRACE("control " + std::to_string(c.controlId));
      HWND control = GetDlgItem(dialog, c.controlId);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(ClassOf(control), c.windowClass);
      bool visible = (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;  // own flag, whatever the parent
      EXPECT_EQ(visible, c.visibility == Visible);
      // Styles as the template states them (the dialog manager turns borders into
      // client edges and combo boxes drop their scroll-bar bit on creation).
      const TemplateItem* item = header.Item(c.controlId);
      ASSERT_NE(item, nullptr);
      DWORD style = item->style;
      // A kind of zero is not compared, so a row with 0 or just BS_MULTILINE leaves the kind open.
      // The list view's LVS_REPORT, LVS_SINGLESEL and LVS_SHOWSELALWAYS are 1, 4 and 8 and fall
      // under the mask as well, so its low four bits must be exactly 13.
      if (c.styleSet & kPushMask) {  // a button or static kind is a value, not a bit set
        EXPECT_EQ(style & kPushMask, c.styleSet & kPushMask);
      }
      // Outside the mask the bits are flags: those asked for must be set, and others may be set
      // too.
      EXPECT_EQ(style & c.styleSet & ~kPushMask, c.styleSet & ~kPushMask);
      EXPECT_EQ(style & c.styleClear, 0u);
    }
    // Nothing more than the windows address, each id once.
    EXPECT_EQ(static_cast<int>(header.items.size()), expected);
    DestroyWindow(dialog);
  }
}

TEST(Templates, MainDialogFrameAndRectangles) {
  DialogTemplate main = ReadTemplate(IDD_ZENTROVA_DIALOG);
  EXPECT_TRUE(main.style & DS_SETFOREGROUND);
  EXPECT_TRUE(main.exStyle & WS_EX_APPWINDOW);
  struct {
    int id;
    RECT dlu;
  } rects[] = {
      {IDOK, {113, 193, 113 + 50, 193 + 14}},
      {IDCANCEL, {170, 193, 170 + 50, 193 + 14}},
      {IDC_MAIN_TAB, {3, 4, 3 + 235, 4 + 185}},
  };
  for (auto& r : rects) {
    SCOPED_TRACE(r.id);
    const TemplateItem* item = main.Item(r.id);
    ASSERT_NE(item, nullptr);
    // Compared in the units of the template, so the result does not depend on the font of the
    // machine.
    EXPECT_TRUE(EqualRect(&item->dlu, &r.dlu));
  }
  EXPECT_EQ(main.Item(IDOK)->style & 0x0F, DWORD(BS_DEFPUSHBUTTON));

  // The window opens at that size in the template's dialog units.
  HWND dialog = CreateTemplate(IDD_ZENTROVA_DIALOG, nullptr);
  ASSERT_NE(dialog, nullptr);
  // MapDialogRect converts with the dialog's own font, so the expected size follows the font
  // metrics in use instead of fixed pixels. The template size is that of the client area; frame
  // and caption lie outside it.
  RECT size{0, 0, 240, 212};
  MapDialogRect(dialog, &size);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  EXPECT_EQ(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_SYSMENU, 0);
  DestroyWindow(dialog);
}

TEST(Templates, RadioButtonsOfSettingsFormOneAutomaticGroup) {
  Host host(true);
  HWND page = CreateTemplate(IDD_SETTING_PAGE, host.window);
  ASSERT_NE(page, nullptr);
  // The page template lacks WS_VISIBLE, so a visible host is not enough: a control counts as
  // visible only when its parents are.
  ShowWindow(page, SW_SHOW);
  const int radios[] = {IDC_DRAWING_MODE, IDC_BUTTON_MODE, IDC_MEDIA_SOUND, IDC_BUZZER_SOUND};
  // Clicking one radio clears the three others, whichever frame they sit in.
  for (int clicked : radios) {
    // All four are checked first so that the click has something to clear. From an unchecked start
    // the test would pass even if a click cleared nothing.
    for (int r : radios) CheckDlgButton(page, r, BST_CHECKED);
    SendDlgItemMessageW(page, clicked, BM_CLICK, 0, 0);
    for (int r : radios) {
      SCOPED_TRACE(std::to_string(clicked) + " clicked, " + std::to_string(r));
      EXPECT_EQ(IsDlgButtonChecked(page, r), r == clicked ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  // They stand last in the template, after the last group-starting control.
  HWND last = GetWindow(GetWindow(page, GW_CHILD), GW_HWNDLAST);
  // Walks backwards from the last sibling: i = 3 expects IDC_BUZZER_SOUND, i = 0 IDC_DRAWING_MODE.
  // Sibling order is template order, and the dialog manager forms its groups from it.
  for (int i = 3; i >= 0; --i, last = GetWindow(last, GW_HWNDPREV)) EXPECT_EQ(GetDlgCtrlID(last), radios[i]);
  DestroyWindow(page);
}

// Dialog initial data: records of control id, message, byte length and data, ended
// by a zero id; the combo boxes get their items from it when the dialog initializes.
struct InitRecord {
  WORD control;
  WORD message;
  // The raw bytes including the closing zero; the string keeps its own length, so the test can
  // check that zero.
  std::string data;
};

// The data lies under resource type 240 with the dialog's own ID. Each record has an eight-byte
// header, control, message and length, with the data right behind it. No resource gives an empty
// list.
std::vector<InitRecord> ReadDialogInitData(UINT templateId) {
  std::vector<InitRecord> records;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(240));
  if (!found) return records;
  auto* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  const BYTE* end = p + SizeofResource(nullptr, found);
  while (p + 2 <= end) {
    InitRecord r{};
    // Records follow one another without padding, so a header can start at an odd address and its
    // fields are copied. Highest-1000, for one, takes 13 bytes with its zero.
    std::memcpy(&r.control, p, 2);
    if (r.control == 0) break;
    DWORD length = 0;
    std::memcpy(&r.message, p + 2, 2);
    std::memcpy(&length, p + 4, 4);
    p += 8;
    // A record reaching past the end is dropped and ends the reading. The list is then too short,
    // which the check for seven records notices.
    if (p + length > end) break;
    r.data.assign(reinterpret_cast<const char*>(p), length);
    p += length;
    records.push_back(r);
  }
  return records;
}

TEST(Templates, SensitivityComboGetsSevenItemsFromInitialData) {
  const char* items[] = {"Lowest--100", "200", "300", "400", "Normal--600", "800", "Highest-1000"};
  std::vector<InitRecord> records = ReadDialogInitData(IDD_COMPESATION_PAGE);
  // Must stop the test on a mismatch, because the loop below uses the record index in items, which
  // has seven entries.
  ASSERT_EQ(records.size(), 7u);

  Host host;
  HWND page = CreateTemplate(IDD_COMPESATION_PAGE, host.window);
  ASSERT_NE(page, nullptr);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].control, IDC_SENSITIVITY_COMBO);
    EXPECT_EQ(records[i].message, 0x0403);  // combo box add-string of the 16-bit API
    // Terminated text of exactly the recorded length.
    ASSERT_FALSE(records[i].data.empty());
    EXPECT_EQ(records[i].data.back(), '\0');
    EXPECT_STREQ(records[i].data.c_str(), items[i]);
    // PlainDialogProc does not apply the initial data, so the test adds the recorded texts itself,
    // using CB_ADDSTRING in place of the recorded message number. The ANSI call fits the byte
    // texts.
    SendDlgItemMessageA(page, records[i].control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(records[i].data.c_str()));
  }
  // The template keeps the order: no sorting combo.
  HWND combo = GetDlgItem(page, IDC_SENSITIVITY_COMBO);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 7);
  for (int i = 0; i < 7; ++i) {
    char text[32] = {};
    // Sorting would show here: the entries starting with digits would move ahead of Lowest--100,
    // which must stay at index 0.
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, items[i]);
  }
  DestroyWindow(page);
}

TEST(Resources, SplitPicturesAreSixteenColourBitmaps) {
  // The loop relies on consecutive picture IDs from IDB_SPLIT_1 to IDB_SPLIT_QUAD.
  for (int id = IDB_SPLIT_1; id <= IDB_SPLIT_QUAD; ++id) {
    SCOPED_TRACE(id);
    // Loaded the way the split menu loads them.
    HBITMAP menuBitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    ASSERT_NE(menuBitmap, nullptr);
    DeleteObject(menuBitmap);
    // LR_CREATEDIBSECTION keeps the stored format. LoadBitmapW converts to the depth of the
    // display, so four bits per pixel could not be seen on its result.
    HBITMAP dib = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(dib, nullptr);
    DIBSECTION ds{};
    // The full size comes back only for a DIB section; for another bitmap GetObjectW fills in just
    // the smaller BITMAP part.
    ASSERT_EQ(GetObjectW(dib, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 4);
    EXPECT_EQ(ds.dsBm.bmWidth, 64);
    EXPECT_EQ(ds.dsBm.bmHeight, 48);
    // A blue border around a navy screen.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0, 0, 128));
    // The bitmap must leave the DC before it is deleted, since GDI does not delete one that is
    // still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST(Resources, IconHasSmallMediumAndLargeImages) {
  HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  ASSERT_NE(group, nullptr);
  auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
  WORD count;
  std::memcpy(&count, dir + 4, 2);
  std::vector<int> sizes;
  // Entries of 14 bytes follow a six-byte header, each starting with its width, so the second
  // width is at byte 20. The width is a single byte, and 0 stands for 256.
  for (WORD i = 0; i < count; ++i) sizes.push_back(dir[6 + 14 * i] ? dir[6 + 14 * i] : 256);
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
  for (int s : {16, 32, 48}) {
    // LoadImageW would also scale a neighbouring size, so this shows only that an icon loads; the
    // list above proves the sizes.
    HICON icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, s, s, 0));
    EXPECT_NE(icon, nullptr) << s;
    DestroyIcon(icon);
  }
  EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr);
}

TEST(Resources, VersionInformationCarriesTheProjectVersion) {
  wchar_t path[MAX_PATH];
  // The version is read from the running test program's own file, so the resources have to be
  // linked into it.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(path, &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // The root block holds the fixed version numbers. info points into data, so the buffer must
  // outlive its use.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length));
  EXPECT_EQ(HIWORD(info->dwFileVersionMS), ZENTROVA_TEST_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(info->dwFileVersionMS), ZENTROVA_TEST_VERSION_MINOR);
  EXPECT_EQ(HIWORD(info->dwFileVersionLS), ZENTROVA_TEST_VERSION_PATCH);
  EXPECT_EQ(LOWORD(info->dwFileVersionLS), ZENTROVA_TEST_VERSION_TWEAK);
  // Four numbers of at most five digits, three dots and the closing zero need 24 characters, so 32
  // are enough.
  wchar_t text[32];
  wsprintfW(text, L"%d.%d.%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
            HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
  EXPECT_STREQ(text, ZENTROVA_TEST_VERSION_TEXT);
}

// count carries the address of the caller's int through the enumeration; returning TRUE keeps it
// going.
BOOL CALLBACK CountLanguages(HMODULE, LPCWSTR, LPCWSTR, WORD, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}
// Counts languages under each name, so two manifests with the same ID but different languages
// count as two.
BOOL CALLBACK CountNames(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR count) {
  EnumResourceLanguagesW(module, type, name, CountLanguages, count);
  return TRUE;
}

TEST(Resources, ManifestAsksForAdministratorAndCommonControlsSix) {
  int manifests = 0;
  EnumResourceNamesW(nullptr, reinterpret_cast<LPCWSTR>(RT_MANIFEST), CountNames,
                     reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1) << "exactly one manifest: no default manifest of the tool chain beside ours";
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_MANIFEST));
  ASSERT_NE(found, nullptr);
  // The resource data need not end in a zero, so the text is built from the resource's own size.
  std::string xml(static_cast<const char*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found));
  EXPECT_NE(xml.find("level=\"requireAdministrator\""), std::string::npos);
  EXPECT_NE(xml.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(xml.find("version=\"6.0.0.0\""), std::string::npos);
  // No compatibility section: later Windows versions report 6.2 to the program.
  EXPECT_EQ(xml.find("supportedOS"), std::string::npos);
  // Goes further than the line above: even an empty section would fail here.
  EXPECT_EQ(xml.find("compatibility"), std::string::npos);
}

}  // namespace
