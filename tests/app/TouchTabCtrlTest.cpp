// The tab control that hosts the pages, on a dialog of its own: where pages go for every
// strip placement, which page shows, where the focus goes, and what destruction does.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "pages/base/TabPage.h"
#include "pages/base/TouchTabCtrl.h"
#include "res/resource.h"

namespace {

// One log for the tab control's hooks and the pages' destruction, so that a test can check the
// order between the two. SetUp empties it, and tests clear it again just before the step they look
// at.
std::vector<std::string> events;

// Writes the tab control's hooks into the log. Activation also logs the page data, so
// "activate2:12" is the page at index 2 that was added with data 12.
class CRecordingTabCtrl : public CTouchTabCtrl {
 public:
  // The answer to UseFirstChildFocus. It is asked for when a page is added, so a test has to
  // change it before AddPages.
  BOOL firstChildFocus = TRUE;
  BOOL UseFirstChildFocus(int, int) override { return firstChildFocus; }
  void OnActivatePage(int index, int data) override {
    events.push_back("activate" + std::to_string(index) + ":" + std::to_string(data));
  }
  void OnDeactivatePage(int index, int) override { events.push_back("deactivate" + std::to_string(index)); }
  void OnRemovePage(int index, int) override { events.push_back("remove" + std::to_string(index)); }
};

class CRecordingPage : public CTabPage {
 public:
  CRecordingPage(UINT templateId, int number) : CTabPage(templateId), m_number(number) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Logged before the base class handles the message, while the page still has its window.
    if (message == WM_DESTROY) events.push_back("destroy" + std::to_string(m_number));
    return CTabPage::WindowProc(message, wParam, lParam);
  }

 private:
  int m_number;
};

// The main dialog's template as a plain host: its own tab control is hidden and a tab
// control of the style under test is created over it.
class CHostDialog : public CDialog {
 public:
  CHostDialog() : CDialog(IDD_ZENTROVA_DIALOG) {}
};

constexpr UINT kPageTemplates[] = {IDD_GENERAL_PAGE, IDD_SETTING_PAGE, IDD_COMPESATION_PAGE, IDD_MONITOR_PAGE,
                                   IDD_ABOUT_PAGE};

// Shows a host dialog and lets each test create the tab control in the style it needs. The order
// is CreateTab, then AddPages, then the clicks and checks.
class TouchTabCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    events.clear();
    ASSERT_TRUE(host.Create(IDD_ZENTROVA_DIALOG, nullptr));
    ::ShowWindow(host.GetDlgItem(IDC_MAIN_TAB), SW_HIDE);
    // The host must be visible, as IsWindowVisible would be false for each page in a hidden
    // parent. It is also made the active window, because the tests compare the result of GetFocus.
    host.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(host.m_hWnd);
    ::SetActiveWindow(host.m_hWnd);
    Pump();
  }
  static void Pump() { pagetest::Pump(); }
  void TearDown() override {
    // A test may have destroyed the host already. Destroying it takes the tab control and the
    // pages along, so no windows are left when the members below are destroyed.
    if (host.m_hWnd) host.DestroyWindow();
  }

  // Width and height are those of the whole control, strip included; its corner is at (5, 5) in
  // the host. The style is added to the child window styles.
  void CreateTab(DWORD style, int width = 420, int height = 330) {
    RECT rect = {5, 5, 5 + width, 5 + height};
    ASSERT_TRUE(
        tab.CreateEx(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, rect, &host, 2000));
  }

  // Creates pages from the program's templates (children of the host) and adds them.
  void AddPages(int count, const std::wstring& captionPrefix = L"Page ") {
    // Page i gets the data 10 + i, so a mix-up of index and data shows in the log. The templates
    // repeat after five: page 7 uses the one at index 2. The index check expects numbering from 0,
    // so call this once for each new tab control.
    for (int i = 0; i < count; ++i) {
      pages.push_back(std::make_unique<CRecordingPage>(kPageTemplates[i % 5], i));
      ASSERT_TRUE(pages.back()->Create(kPageTemplates[i % 5], &host));
      ASSERT_EQ(tab.AddPage(captionPrefix + std::to_wstring(i), 10 + i, pages.back().get()), i);
    }
  }

  // Goes through the mouse messages so that the control sends its own selection notifications, and
  // returns when the change is done.
  void Click(int item) {
    RECT r = {};
    ASSERT_TRUE(tab.GetItemRect(item, &r));
    LPARAM point = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    tab.SendMessage(WM_LBUTTONUP, 0, point);
  }

  RECT PageRectInTab(int index) {
    // GetWindowRect gives screen coordinates. Mapping both corners to the tab control makes them
    // comparable with GetItemRect and GetClientRect.
    RECT r = {};
    ::GetWindowRect(pages[static_cast<size_t>(index)]->m_hWnd, &r);
    ::MapWindowPoints(nullptr, tab.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // Returns the indexes and not just a count, so a wrong page cannot pass for the right one.
  std::vector<int> VisiblePages() {
    std::vector<int> visible;
    for (size_t i = 0; i < pages.size(); ++i)
      if (::IsWindowVisible(pages[i]->m_hWnd)) visible.push_back(static_cast<int>(i));
    return visible;
  }

  CHostDialog host;
  CRecordingTabCtrl tab;
  std::vector<std::unique_ptr<CRecordingPage>> pages;
};

std::string Joined(const std::vector<std::string>& log) {
  std::string text;
  for (const std::string& e : log) text += (text.empty() ? "" : " ") + e;
  return text;
}

}  // namespace

// Checks each placement of the strip in two ways: by the fixed margins on the three free sides,
// and by the strip's thickness on the fourth.
TEST_F(TouchTabCtrlTest, PageFillsTheAreaBesideTheStripWithFourPixelMargins) {
  struct Case {
    const char* name;
    DWORD style;
    int tabs;
    int width;
  };
  const Case cases[] = {
      {"tabs on top", 0, 3, 420},
      {"tabs at the bottom", TCS_BOTTOM, 3, 420},
      {"vertical tabs on the left", TCS_VERTICAL | TCS_MULTILINE, 3, 420},
      {"vertical tabs on the right", TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, 3, 420},
      {"several rows on top", TCS_MULTILINE, 10, 300},
      {"several rows at the bottom", TCS_MULTILINE | TCS_BOTTOM, 10, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tab control of the previous case goes first and takes the page windows with it. Only
    // then are the page objects dropped and new ones made, so that the indexes start from 0 again.
    if (tab.m_hWnd) tab.DestroyWindow();
    pages.clear();
    CreateTab(c.style, c.width);
    AddPages(c.tabs, L"Long caption ");
    // With a single row these cases would repeat the simple ones, so ten long captions in 300
    // pixels have to wrap.
    if (std::string(c.name).find("several rows") != std::string::npos) {
      ASSERT_GT(tab.GetRowCount(), 1) << "the case needs more than one row";
    }

    RECT client = {};
    tab.GetClientRect(&client);
    tab.PositionPage(0, client.right, client.bottom);
    RECT page = PageRectInTab(0);

    // Four pixels from the client edges on the sides away from the strip.
    const bool vertical = (c.style & TCS_VERTICAL) != 0;
    const bool farSide = (c.style & TCS_BOTTOM) != 0;  // TCS_RIGHT has the same bit
    if (vertical) {
      EXPECT_EQ(page.top, 4);
      EXPECT_EQ(page.bottom, client.bottom - 4);
      EXPECT_EQ(farSide ? page.left : client.right - page.right, 4);
    } else {
      EXPECT_EQ(page.left, 4);
      EXPECT_EQ(page.right, client.right - 4);
      EXPECT_EQ(farSide ? page.top : client.bottom - page.bottom, 4);
    }
    // Nothing of the strip lies under the page, and the strip side keeps its margin.
    for (int i = 0; i < tab.GetItemCount(); ++i) {
      RECT item = {};
      tab.GetItemRect(i, &item);
      RECT overlap = {};
      // Rectangles that only share an edge do not count as overlapping.
      EXPECT_FALSE(::IntersectRect(&overlap, &item, &page)) << "item " << i;
    }
    RECT first = {};
    tab.GetItemRect(0, &first);
    // Thickness of one tab times the number of rows, measured across the strip: width for vertical
    // tabs, height otherwise. Two rows of 20 pixels make 40, so the page begins at 44.
    const int strip =
        vertical ? (first.right - first.left) * tab.GetRowCount() : (first.bottom - first.top) * tab.GetRowCount();
    if (vertical) {
      EXPECT_EQ(farSide ? client.right - page.right : page.left, strip + 4);
    } else {
      EXPECT_EQ(farSide ? client.bottom - page.bottom : page.top, strip + 4);
    }
  }
}

TEST_F(TouchTabCtrlTest, OnlyTheCurrentTabsPageShows) {
  CreateTab(0);
  AddPages(3);
  EXPECT_EQ(VisiblePages(), std::vector<int>{0}) << "the first page shows at once, the others wait";

  events.clear();
  Click(2);
  EXPECT_EQ(tab.GetCurSel(), 2);
  EXPECT_EQ(VisiblePages(), std::vector<int>{2});
  // The old page is deactivated before the new one is activated.
  EXPECT_EQ(Joined(events), "deactivate0 activate2:12");

  // SelectPage shows a page without changing the current item.
  events.clear();
  tab.SelectPage(1);
  EXPECT_EQ(VisiblePages(), std::vector<int>{1});
  EXPECT_EQ(tab.GetCurSel(), 2);
  // Deactivation follows the page that was showing. The current item stays at 2, so after
  // SelectPage the strip and the page can differ.
  EXPECT_EQ(Joined(events), "deactivate2 activate1:11");
}

TEST_F(TouchTabCtrlTest, BadIndexThrowsAndChangesNothing) {
  CreateTab(0);
  AddPages(2);
  // With two pages the valid indexes are 0 and 1; 2 is the first one past the end. Page access
  // throws on a bad index, while SetPageCaption below reports it by returning false.
  EXPECT_THROW(tab.SelectPage(-1), std::invalid_argument);
  EXPECT_THROW(tab.SelectPage(2), std::invalid_argument);
  EXPECT_THROW(tab.GetPage(5), std::invalid_argument);
  EXPECT_EQ(VisiblePages(), std::vector<int>{0});

  EXPECT_FALSE(tab.SetPageCaption(2, L"beyond"));
  EXPECT_FALSE(tab.SetPageCaption(7, L"far beyond"));
  EXPECT_FALSE(tab.SetPageCaption(-1, L"before"));
  // A refused caption must not add an item or touch an existing one.
  EXPECT_EQ(tab.GetItemCount(), 2);
  EXPECT_EQ(tab.GetItemText(1), L"Page 1");
  EXPECT_TRUE(tab.SetPageCaption(1, L"Renamed"));
  EXPECT_EQ(tab.GetItemText(1), L"Renamed");
}

TEST_F(TouchTabCtrlTest, AddPageWithoutPageLeavesNoTab) {
  CreateTab(0);
  AddPages(1);
  // The strip and the page list must stay the same length, since one index is used for both.
  EXPECT_EQ(tab.AddPage(L"nothing", 5, nullptr), -1);
  EXPECT_EQ(tab.GetItemCount(), 1);
  EXPECT_EQ(tab.GetPageCount(), 1);
}

TEST_F(TouchTabCtrlTest, FocusReturnsToTheControlThatHadIt) {
  CreateTab(0);
  AddPages(3);
  HWND firstOfPage1 = ::GetTopWindow(pages[1]->m_hWnd);
  ASSERT_NE(firstOfPage1, nullptr);
  // The target exists from the moment the page is added, before it has ever been shown.
  EXPECT_EQ(tab.GetFocusWindow(1), firstOfPage1) << "initial focus target: first child";

  HWND scan = pages[0]->GetDlgItem(IDC_SCAN_BTN);
  Pump();
  ::SetFocus(scan);
  ASSERT_EQ(::GetFocus(), scan);

  // Leaving page 0 remembers the control that had the focus there, and the click back on tab 0
  // below returns to it.
  Click(1);
  EXPECT_EQ(::GetFocus(), firstOfPage1) << "a page never visited: its first child";
  HWND other = pages[1]->GetDlgItem(IDC_PLAY_DOWN);
  ASSERT_NE(other, nullptr);
  ::SetFocus(other);
  ASSERT_EQ(::GetFocus(), other);

  Click(0);
  EXPECT_EQ(::GetFocus(), scan);
  Click(1);
  EXPECT_EQ(::GetFocus(), other);

  // The strip never keeps the focus: focusing it (or clicking the current tab) moves
  // the focus on into the current page.
  ::SetFocus(host.GetDlgItem(IDOK));
  Click(1);
  EXPECT_EQ(::GetFocus(), other);
  ::SetFocus(tab.m_hWnd);
  EXPECT_EQ(::GetFocus(), other);
}

TEST_F(TouchTabCtrlTest, NeighbourTabsGoRoundTheEndsLikeAClickOnThem) {
  CreateTab(0);
  AddPages(3);
  // The steps run in order, starting from tab 0. With three tabs, one step on from 2 gives 0, and
  // one step back from 0 gives 2.
  const struct {
    int step;
    int current;
    const char* events;
  } steps[] = {{1, 1, "deactivate0 activate1:11"},
               {1, 2, "deactivate1 activate2:12"},
               {1, 0, "deactivate2 activate0:10"},
               {-1, 2, "deactivate0 activate2:12"}};
  for (const auto& s : steps) {
    events.clear();
    tab.SelectNeighbour(s.step);
    EXPECT_EQ(tab.GetCurSel(), s.current);
    EXPECT_EQ(VisiblePages(), std::vector<int>{s.current});
    EXPECT_EQ(Joined(events), s.events);
  }
  EXPECT_EQ(::GetFocus(), ::GetTopWindow(pages[2]->m_hWnd)) << "the page's focus target, as after a click";
}

TEST_F(TouchTabCtrlTest, TheKeyboardsWayInKeepsTheFocusOnTheStripAcrossTabChanges) {
  CreateTab(0);
  AddPages(3);
  HWND scan = pages[0]->GetDlgItem(IDC_SCAN_BTN);
  ::SetFocus(scan);
  // Unlike a plain SetFocus on the control, which passes the focus on into the page, this leaves
  // it on the strip.
  tab.FocusStrip();
  EXPECT_EQ(::GetFocus(), tab.m_hWnd);
  tab.SelectNeighbour(1);
  EXPECT_EQ(::GetFocus(), tab.m_hWnd) << "tabs changed from the focused strip";
  // Goes back to tab 0, whose remembered control is looked at below.
  tab.SelectNeighbour(-1);
  EXPECT_EQ(::GetFocus(), tab.m_hWnd);
  // Leaving the strip for a control outside the page does not replace the page's target.
  ::SetFocus(host.GetDlgItem(IDOK));
  // The focus went from the strip to a button of the host, and neither belongs to the page, so the
  // scan button stays its target.
  EXPECT_EQ(tab.GetFocusWindow(0), scan);
  ::SetFocus(tab.m_hWnd);
  EXPECT_EQ(::GetFocus(), scan) << "a plain SetFocus still goes on into the page";
}

TEST_F(TouchTabCtrlTest, WithoutFirstChildFocusThePageStartsWithTheFocusOfTheMoment) {
  CreateTab(0);
  HWND ok = host.GetDlgItem(IDOK);
  ::SetFocus(ok);
  // Must be set before AddPages, because the target is chosen as each page is added: here the OK
  // button, which has the focus at that time.
  tab.firstChildFocus = FALSE;
  AddPages(2);
  EXPECT_EQ(tab.GetFocusWindow(1), ok);
}

TEST_F(TouchTabCtrlTest, DestroyingTheControlDestroysThePagesLastTabFirst) {
  CreateTab(0);
  AddPages(3);
  // Copied beforehand, as the page objects lose their handles when the windows go.
  std::vector<HWND> windows;
  for (auto& page : pages) windows.push_back(page->m_hWnd);
  events.clear();
  host.DestroyWindow();
  // The removal hook runs before the page's window is destroyed, and going from the last tab to
  // the first keeps the lower indexes valid.
  EXPECT_EQ(Joined(events), "remove2 destroy2 remove1 destroy1 remove0 destroy0");
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_FALSE(::IsWindow(windows[i]));
    EXPECT_EQ(pages[i]->m_hWnd, nullptr) << "the page object lives on, without its window";
  }
  EXPECT_EQ(tab.GetSafeHwnd(), nullptr);
}

TEST_F(TouchTabCtrlTest, TabChangeWithoutCurrentTabIsRefusedInsideTheWindowProcedure) {
  CreateTab(0);
  AddPages(2);
  // Takes away the current item in code, which leaves page 0 showing.
  tab.SetCurSel(-1);
  // The counter is shared by the whole program, so the test looks at the difference and not at the
  // value.
  const unsigned before = CWnd::WindowProcedureExceptions();
  // The notification the control would send: it reaches the control's own handler,
  // whose index check fails; the program goes on and nothing changes.
  NMHDR header = {tab.m_hWnd, 2000, static_cast<UINT>(TCN_SELCHANGING)};
  EXPECT_EQ(host.SendMessage(WM_NOTIFY, 2000, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(CWnd::WindowProcedureExceptions(), before + 1);
  EXPECT_EQ(VisiblePages(), std::vector<int>{0});
}
