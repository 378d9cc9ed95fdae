// The Monitor page under Wine: the map it builds from the displays it is given, the
// split menu's check marks and registry round trip, the display buttons' drawing, and
// the Screenmap command line of a click (the stand-in Screenmap.exe records it).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>

#include "PageTestSupport.h"
#include "pages/monitor/DisplayButton.h"
#include "pages/monitor/MonitorPage.h"
#include "res/resource.h"
#include "TestProcess.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

namespace {

// StoreSplit, StoredSplit and the cleanup all work on this one key under HKLM, so whether it
// exists, and what it holds, is state the tests share with the page.
constexpr wchar_t kZentraKey[] = L"SOFTWARE\\Zentra";

using pagetest::Pump;

// The result is ignored: with no key present the call fails and changes nothing, which is the
// usual case in SetUp.
void RemoveZentraKey() { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kZentraKey); }

// The key is created even for an empty map. StoreSplit({}) relies on that to give a key that
// exists but holds no split. Values already under the key and not named in the map stay as they
// are.
void StoreSplit(const std::map<std::wstring, DWORD>& values) {
  HKEY key = nullptr;
  ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kZentraKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  for (const auto& [name, value] : values)
    ::RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(key);
}

// A missing key and a key without split values both give an empty map. A value that cannot be read
// is left out, so comparing the whole map also shows a missing value.
std::map<std::wstring, DWORD> StoredSplit() {
  std::map<std::wstring, DWORD> values;
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kZentraKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (const wchar_t* name : {L"SplitDisplay", L"SplitType", L"SplitNumber"}) {
    // size goes in as the buffer's capacity and comes back as the stored length, so it must be set
    // to 4 again for each name.
    DWORD value = 0, size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS)
      values[name] = value;
  }
  ::RegCloseKey(key);
  return values;
}

class MonitorPageTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before SetUp and destroyed after TearDown and the other
  // members: it spans the fixture's whole use of the key.
  ScopedTurn m_turn{kZentraKeyTurn};

  // A test starts with no key, an empty language path and one display. Anything else must be set
  // before the layout that is to use it.
  void SetUp() override {
    RemoveZentraKey();
    LanguageFilePath.clear();
    if (!UiFont) CreateUiFont(9);
    UseMonitors({{0, 0, 1920, 1080}});
  }
  void TearDown() override {
    // The page is a child of the host window, so it is destroyed while its parent still exists.
    // The handle is null when a test never opened m_page.
    if (m_page.m_hWnd) m_page.DestroyWindow();
    m_host.reset();
    SetMonitorSource(nullptr);
    RemoveZentraKey();
  }

  // The lambda holds its own copy of the list, so the argument may go out of scope. The map
  // follows a new list only at the page's next layout.
  void UseMonitors(std::vector<monitor::Rect> monitors) {
    SetMonitorSource([monitors] { return monitors; });
  }

  // A failed ASSERT_TRUE returns from Open alone: Paint is skipped, but the calling test runs on.
  void Open() {
    // Hidden: showing and hiding windows costs seconds under Wine without a window manager.
    m_host.emplace(false);
    ASSERT_TRUE(m_page.Create(IDD_MONITOR_PAGE, &m_host->Wnd()));
    Paint();
  }

  // The page lays out its map when it paints.
  void Paint() {
    // Waiting messages are handled first. WM_PAINT is then sent directly, because a hidden window
    // gets no paint message by itself.
    Pump();
    ::SendMessageW(m_page.m_hWnd, WM_PAINT, 0, 0);
  }

  // Fetch the button again after each layout, since a rebuild changes the list. at() throws for an
  // index past its end.
  CDisplayButton& Button(size_t k) { return *m_page.Buttons().at(k); }

  // A menu command as the split menu delivers it: WM_COMMAND to the button.
  void Choose(size_t button, int command) {
    ::SendMessageW(Button(button).m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }

  std::vector<std::wstring> Captions() {
    std::vector<std::wstring> captions;
    for (const auto& b : m_page.Buttons()) captions.push_back(b->GetWindowText());
    return captions;
  }

  std::optional<pagetest::HostWindow> m_host;
  CMonitorPage m_page;
};

TEST_F(MonitorPageTest, OneButtonPerDisplayInsideTheFrame) {
  UseMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  Open();
  ASSERT_EQ(m_page.Buttons().size(), 2u);
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"1", L"2"}));
  // Control IDs count up from 3601 in button order.
  EXPECT_EQ(Button(0).GetDlgCtrlID(), 3601);
  EXPECT_EQ(Button(1).GetDlgCtrlID(), 3602);
  RECT frame, b0, b1;
  ::GetWindowRect(m_page.GetDlgItem(IDC_DISPLAY_FRAME), &frame);
  Button(0).GetWindowRect(&b0);
  Button(1).GetWindowRect(&b1);
  EXPECT_GT(b0.left, frame.left);
  EXPECT_LT(b1.right, frame.right);
  EXPECT_GT(b0.top, frame.top);
  EXPECT_LT(b0.bottom, frame.bottom);
  // Both displays are 1920 wide, so their buttons match too; one pixel is left for rounding in the
  // scaling.
  EXPECT_NEAR(b0.right - b0.left, b1.right - b1.left, 1);
  EXPECT_LT(b0.right, b1.left);
  EXPECT_FALSE(m_page.LayoutPending);
}

TEST_F(MonitorPageTest, PlainRepaintKeepsTheButtons) {
  Open();
  // The window handle tells a kept button from one destroyed and created again with the same
  // caption.
  HWND before = Button(0).m_hWnd;
  Paint();
  EXPECT_EQ(Button(0).m_hWnd, before);
  // A display change rebuilds the map at the next paint.
  ::SendMessageW(m_page.m_hWnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  // The message only marks the layout as due. The display list is replaced after it, and the next
  // paint must still pick up the new one.
  EXPECT_TRUE(m_page.LayoutPending);
  UseMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  Paint();
  EXPECT_EQ(m_page.Buttons().size(), 2u);
}

TEST_F(MonitorPageTest, StoredSplitShowsItsParts) {
  // Display 1 in three parts side by side. The captions number the buttons straight through, while
  // the table keeps the part names, so index 1 is captioned 2 but named 1-2.
  StoreSplit({{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 3}});
  Open();
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(MonitorTable.names[1], std::wstring(L"1-2"));
}

// SplitType gets the bytes of a DWORD 1 but the type REG_SZ. A reader that ignored the type would
// show three buttons here, not one.
TEST_F(MonitorPageTest, AStoredValueOfAnotherTypeCountsAsAbsent) {
  StoreSplit({{L"SplitDisplay", 1}, {L"SplitNumber", 3}});
  HKEY key = nullptr;
  ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kZentraKey, 0, KEY_ALL_ACCESS, &key);
  const wchar_t one[] = L"\x01";  // as bytes: 01 00 00 00, a 1
  ::RegSetValueExW(key, L"SplitType", 0, REG_SZ, reinterpret_cast<const BYTE*>(one), sizeof one);
  ::RegCloseKey(key);
  Open();
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"1"}));
}

TEST_F(MonitorPageTest, MenuCommandStoresTheSplitAndRebuildsTheMap) {
  // Creates the bare key. Without it the choice would not be stored, as
  // WithoutTheKeyTheSplitStaysInMemory shows.
  StoreSplit({});
  Open();
  Choose(0, ID_SPLIT_QUAD);
  EXPECT_EQ(StoredSplit(),
            (std::map<std::wstring, DWORD>{{L"SplitDisplay", 1}, {L"SplitType", 3}, {L"SplitNumber", 4}}));
  EXPECT_TRUE(m_page.LayoutPending);
  Paint();
  ASSERT_EQ(m_page.Buttons().size(), 4u);
  RECT r[4];
  for (int k = 0; k < 4; ++k) Button(k).GetWindowRect(&r[k]);
  EXPECT_LT(r[0].left, r[1].left);  // 1 top-left, 2 top-right
  EXPECT_EQ(r[0].top, r[1].top);
  EXPECT_LT(r[0].top, r[2].top);  // 3 bottom-left, 4 bottom-right
  EXPECT_EQ(r[2].left, r[0].left);
  EXPECT_EQ(r[3].top, r[2].top);

  // Button 1 is now part 1-1: a choice on a part splits its display anew.
  Choose(3, ID_SPLIT_SIDE_2);
  EXPECT_EQ(StoredSplit(),
            (std::map<std::wstring, DWORD>{{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 2}}));
  Paint();
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"1", L"2"}));
  EXPECT_EQ(MonitorTable.names[0], std::wstring(L"1-1"));

  Choose(0, ID_SPLIT_NONE);
  // Removing the split stores zeros for type and number instead of deleting the values, and
  // SplitDisplay still names the display.
  EXPECT_EQ(StoredSplit(),
            (std::map<std::wstring, DWORD>{{L"SplitDisplay", 1}, {L"SplitType", 0}, {L"SplitNumber", 0}}));
}

// SetUp removed the key and nothing here creates it. The choice changes the split in memory to
// type 1, number 3, but must neither create the key nor ask for a layout, so the repaint keeps the
// single button.
TEST_F(MonitorPageTest, WithoutTheKeyTheSplitStaysInMemory) {
  Open();
  Choose(0, ID_SPLIT_SIDE_3);
  EXPECT_TRUE(StoredSplit().empty());
  EXPECT_EQ(SplitType, 1u);
  EXPECT_EQ(SplitNumber, 3u);
  EXPECT_FALSE(m_page.LayoutPending);
  Paint();
  EXPECT_EQ(m_page.Buttons().size(), 1u);  // applied only at the next layout something else asks for
}

TEST_F(MonitorPageTest, MenuChecksTheStoredCombination) {
  struct Case {
    DWORD type, number;
    UINT checked;
  };
  const Case cases[] = {{1, 2, ID_SPLIT_SIDE_2},  {1, 3, ID_SPLIT_SIDE_3},  {1, 4, ID_SPLIT_SIDE_4},
                        {2, 2, ID_SPLIT_STACK_2}, {2, 3, ID_SPLIT_STACK_3}, {2, 4, ID_SPLIT_STACK_4},
                        {3, 4, ID_SPLIT_QUAD},    {0, 0, ID_SPLIT_NONE}};
  for (const Case& c : cases) {
    StoreSplit({{L"SplitDisplay", 1}, {L"SplitType", c.type}, {L"SplitNumber", c.number}});
    // Each case gets a fresh page after its values are stored; BuildSplitMenu takes no split as an
    // argument. The fixture's own m_page stays uncreated.
    CMonitorPage page;
    CWnd host;
    HWND hostWindow =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    host.Attach(hostWindow);
    ASSERT_TRUE(page.Create(IDD_MONITOR_PAGE, &host));
    // Gives the window back, so that the DestroyWindow at the end of the case ends it, after the
    // page, its child, is gone.
    host.Detach();
    CMenu menu;
    CBitmap pictures[kSplitMenuItems];
    BuildSplitMenu(menu, pictures);
    ASSERT_EQ(menu.GetMenuItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
      UINT id = menu.GetMenuItemID(i);
      // The eight command IDs must be consecutive in menu order, so position i stands for
      // ID_SPLIT_SIDE_2 + i.
      EXPECT_EQ(id, static_cast<UINT>(ID_SPLIT_SIDE_2 + i));
      bool checked = (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0;
      // Tested both ways: for type 2, number 3 the item ID_SPLIT_STACK_3 must be ticked and the
      // other seven must not.
      EXPECT_EQ(checked, id == c.checked) << "type " << c.type << " number " << c.number << " item " << id;
      BITMAP info{};
      EXPECT_TRUE(pictures[i].GetBitmap(&info)) << "picture of item " << id;
    }
    page.DestroyWindow();
    ::DestroyWindow(hostWindow);
  }
}

// Leftmost white pixel of the caption row in a display button drawn off screen.
int CaptionLeft(const std::wstring& caption, int width, int height) {
  CDisplayButton button(nullptr);
  HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  CWnd parentWnd;
  parentWnd.Attach(parent);
  button.Create(caption, WS_CHILD | BS_OWNERDRAW, RECT{0, 0, width, height}, &parentWnd, 3601);
  parentWnd.Detach();

  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one compatible
  // with it would lose the colours read below.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = button.m_hWnd;
  item.hDC = dc;
  item.rcItem = {0, 0, width, height};
  button.DrawItem(&item);

  int left = -1;
  // For a height of 80 the scan covers rows 35 to 48. Columns start at 8, past the white frame,
  // whose pixels would be taken for the caption. The break leaves only the row loop; left ends the
  // column loop, and stays -1 if no white is found.
  const int top = height / 2 - 5;
  for (int x = 8; x < width - 8 && left < 0; ++x)
    for (int y = top; y < top + 14 && y < height - 8; ++y)
      if (::GetPixel(dc, x, y) == RGB(255, 255, 255)) {
        left = x;
        break;
      }
  EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(0, 0, 255));      // blue border
  EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(255, 255, 255));  // white frame
  EXPECT_EQ(::GetPixel(dc, 8, 8), RGB(0, 0, 128));      // navy panel
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  button.DestroyWindow();
  ::DestroyWindow(parent);
  return left;
}

TEST(DisplayButtonDrawing, CaptionStandsWhereItsLengthPutsIt) {
  int one = CaptionLeft(L"2", 110, 80);
  int two = CaptionLeft(L"10", 110, 80);
  // The bounds fit a start at half the width less 7 pixels a character: 55 - 7 = 48 and 55 - 14 =
  // 41. Four more pixels allow for the blank column before the first stroke.
  EXPECT_GE(one, 48);
  EXPECT_LE(one, 48 + 4);
  EXPECT_GE(two, 41);
  EXPECT_LE(two, 41 + 4);
}

std::string ReadFile(const std::wstring& path) {
  std::string text;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // No file gives an empty text, which the click test takes as a program that did not run.
  if (file == INVALID_HANDLE_VALUE) return text;
  char chunk[4096];
  DWORD got = 0;
  while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got) text.append(chunk, got);
  ::CloseHandle(file);
  return text;
}

std::wstring ScreenmapLog() {
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring log(self);
  // Keeps the path up to and including the last backslash, so the log is looked for beside the
  // test program.
  return log.substr(0, log.find_last_of(L'\\') + 1) + L"Screenmap.log";
}

TEST_F(MonitorPageTest, ClickStartsScreenmapForThatDisplay) {
  const std::wstring log = ScreenmapLog();
  ::DeleteFileW(log.c_str());
  UseMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  Open();
  ::SendMessageW(Button(1).m_hWnd, BM_CLICK, 0, 0);
  // SendMessageW returns once the click is handled, and the log is read without waiting, so the
  // record must be complete by then.
  std::string record = ReadFile(log);
  ASSERT_FALSE(record.empty()) << "Screenmap.exe did not run";
  // The line as the library passed it on: two blanks before -2.
  EXPECT_NE(record.find("Screenmap.exe\"  -2"), std::string::npos) << record;
  EXPECT_NE(record.find("argv=-2"), std::string::npos) << record;
}

// The second click of a double-click reaches an owner-drawn button as a double-click
// notification, not as a second click: one Screenmap run.
TEST_F(MonitorPageTest, DoubleClickStartsScreenmapOnce) {
  const std::wstring log = ScreenmapLog();
  ::DeleteFileW(log.c_str());
  UseMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  Open();
  HWND button = Button(0).m_hWnd;
  // The four messages below come in the order Windows delivers a double-click: down, up,
  // double-click, up.
  const LPARAM at = MAKELPARAM(10, 10);
  ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(button, WM_LBUTTONUP, 0, at);
  ::SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::SendMessageW(button, WM_LBUTTONUP, 0, at);
  const std::string record = ReadFile(log);
  size_t runs = 0;
  // Each search starts one character past the last hit, so an occurrence counts once. The inner at
  // hides the mouse position above.
  for (size_t at = record.find("Screenmap.exe"); at != std::string::npos; at = record.find("Screenmap.exe", at + 1))
    ++runs;
  EXPECT_EQ(runs, 1u) << record;
  EXPECT_NE(record.find("argv=-1"), std::string::npos) << record;
}

}  // namespace
