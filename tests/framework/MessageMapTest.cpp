// Message maps: lookup in the class's own table first, then the base tables; command,
// command-range, notify and plain message entries; and the binding between handles and
// objects (subclassing, destruction from either side).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "TestWindows.h"

namespace {

// Filled by the handlers in the order they run; an empty log means that no entry matched and the
// message went to the default procedure.
std::vector<std::string> calls;

// Base level of the lookup tests. Each handler logs a name of its own, and the two message
// handlers return different numbers, so a test can tell from the log and the result which entry
// answered.
class CBaseWnd : public CWnd {
 public:
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  void OnBase10() { calls.push_back("base10"); }
  void OnBase11() { calls.push_back("base11"); }
  LRESULT OnApp(WPARAM, LPARAM) {
    calls.push_back("baseApp");
    return 5;
  }
  LRESULT OnAppOne(WPARAM, LPARAM) {
    calls.push_back("baseApp1");
    return 6;
  }
};

const MessageMap CBaseWnd::messageMap{
    &CWnd::messageMap,
    {OnCommandEntry(BN_CLICKED, 10, &CBaseWnd::OnBase10), OnCommandEntry(BN_CLICKED, 11, &CBaseWnd::OnBase11),
     OnMessageEntry(WM_APP, &CBaseWnd::OnApp), OnMessageEntry(WM_APP + 1, &CBaseWnd::OnAppOne), EndOfMessageMap()}};

// Overrides part of the base map: command 10 and WM_APP + 1 have entries here too, while command
// 11 and WM_APP exist in the base table alone. PostNcDestroy just sets a flag and does not delete
// the object, since no test allocates one on the heap.
class CDerivedWnd : public CBaseWnd {
 public:
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  bool postNcDestroyCalled = false;

 protected:
  void PostNcDestroy() override { postNcDestroyCalled = true; }

 private:
  void OnDerived10() { calls.push_back("derived10"); }
  // One handler serves the ten IDs 20 to 29, so it gets the ID as an argument.
  void OnRange(UINT id) { calls.push_back("range" + std::to_string(id)); }
  void OnClick(NMHDR* header, LRESULT* result) {
    calls.push_back("notify" + std::to_string(header->idFrom));
    *result = 9;
  }
  LRESULT OnAppOne(WPARAM wParam, LPARAM lParam) {
    calls.push_back("derivedApp1");
    // The sum shows that both parameters arrive: 3 and 4 give 7, where the base handler would
    // return 6.
    return static_cast<LRESULT>(wParam + lParam);
  }
};

const MessageMap CDerivedWnd::messageMap{&CBaseWnd::messageMap,
                                         {
                                             OnCommandEntry(BN_CLICKED, 10, &CDerivedWnd::OnDerived10),
                                             OnCommandRangeEntry(BN_CLICKED, 20, 29, &CDerivedWnd::OnRange),
                                             OnNotifyEntry(NM_CLICK, 30, &CDerivedWnd::OnClick),
                                             OnMessageEntry(WM_APP + 1, &CDerivedWnd::OnAppOne),
                                         }};

}  // namespace

class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestClasses();
    calls.clear();
    RECT rect = {0, 0, 100, 100};
    ASSERT_TRUE(wnd.CreateEx(0, kPlainClass, L"map", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
  }
  CDerivedWnd wnd;
};

TEST_F(MessageMapTest, DerivedEntriesComeFirstAndBaseEntriesAreInherited) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string expectedCalls;
    LRESULT expectedResult;
  };
  // MAKEWPARAM puts the ID in the low word and the notification code in the high word, and both
  // must match: 10 with BN_DOUBLECLICKED finds nothing. ID 30 is just past the range and is also
  // the ID of the notify entry, which a WM_COMMAND must not reach.
  const Case cases[] = {
      {"derived overrides base id", WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0, "derived10", 0},
      {"base entry inherited", WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), 0, "base11", 0},
      {"other code not matched", WM_COMMAND, MAKEWPARAM(10, BN_DOUBLECLICKED), 0, "", 0},
      {"range low end", WM_COMMAND, MAKEWPARAM(20, BN_CLICKED), 0, "range20", 0},
      {"range high end", WM_COMMAND, MAKEWPARAM(29, BN_CLICKED), 0, "range29", 0},
      {"past the range", WM_COMMAND, MAKEWPARAM(30, BN_CLICKED), 0, "", 0},
      {"message of the base", WM_APP, 0, 0, "baseApp", 5},
      {"message overridden", WM_APP + 1, 3, 4, "derivedApp1", 7},
      {"unknown message goes to the default procedure", WM_APP + 2, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    calls.clear();
    LRESULT result = ::SendMessageW(wnd.m_hWnd, c.message, c.wParam, c.lParam);
    EXPECT_EQ(Joined(calls), c.expectedCalls) << c.name;
    EXPECT_EQ(result, c.expectedResult) << c.name;
  }
}

TEST_F(MessageMapTest, NotifyEntryMatchesCodeAndIdAndReturnsTheHandlersResult) {
  NMHDR header = {};
  header.hwndFrom = nullptr;
  header.idFrom = 30;
  header.code = NM_CLICK;
  EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_NOTIFY, 30, reinterpret_cast<LPARAM>(&header)), 9);
  EXPECT_EQ(Joined(calls), "notify30");

  calls.clear();
  // First the code alone differs, then the ID alone. The log is not cleared in between, so it must
  // stay empty over both.
  header.code = NM_DBLCLK;
  EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_NOTIFY, 30, reinterpret_cast<LPARAM>(&header)), 0);
  header.code = NM_CLICK;
  header.idFrom = 31;
  EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_NOTIFY, 31, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(Joined(calls), "");
}

// The window is destroyed behind the object's back, through Windows and not through its methods.
// The object still has to reset its handle and leave the map, as Windows may reuse the handle
// value.
TEST_F(MessageMapTest, HandleMapFollowsTheWindowsLife) {
  HWND hwnd = wnd.m_hWnd;
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);

  ::DestroyWindow(hwnd);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(wnd.postNcDestroyCalled);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(HandleMap, ObjectDestroyedFirstGivesTheWindowBackItsOwnProcedure) {
  EnsureTestClasses();
  calls.clear();
  HWND hwnd = ::CreateWindowExW(0, kPlainClass, L"foreign", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  // Read before SubclassWindow puts the framework's procedure in its place.
  const LONG_PTR originalProc = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    // The refused temporary is destroyed at the end of this statement; the next line shows that
    // the first object still gets the messages.
    EXPECT_FALSE(CDerivedWnd().SubclassWindow(hwnd)) << "a window has one object";
    EXPECT_EQ(::SendMessageW(hwnd, WM_APP, 0, 0), 5);
  }
  // Not created by the object: it stays, with its own procedure, and no object behind it.
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), originalProc);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  calls.clear();
  EXPECT_EQ(::SendMessageW(hwnd, WM_APP, 0, 0), 0);
  EXPECT_TRUE(calls.empty());

  // A window the object created goes with the object.
  HWND created = nullptr;
  {
    CDerivedWnd owner;
    RECT rect = {0, 0, 10, 10};
    ASSERT_TRUE(owner.CreateEx(0, kPlainClass, L"owned", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
    created = owner.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(created));
  ::DestroyWindow(hwnd);
}

// Valid indexes run from 0 to the count minus one: after two additions 1 works, while -1 and 2
// throw. SetAt follows the same rule and does not grow the array.
TEST(CheckedArray, IndexOutsideTheArrayThrowsInvalidArgument) {
  CArray<int> values;
  EXPECT_THROW(values.GetAt(0), std::invalid_argument);
  EXPECT_EQ(values.Add(7), 0);
  EXPECT_EQ(values.Add(8), 1);
  EXPECT_EQ(values[1], 8);
  EXPECT_THROW(values.GetAt(-1), std::invalid_argument);
  EXPECT_THROW(values.GetAt(2), std::invalid_argument);
  EXPECT_THROW(values.SetAt(2, 0), std::invalid_argument);
  values.RemoveAll();
  EXPECT_THROW(values[0], std::invalid_argument);
}
