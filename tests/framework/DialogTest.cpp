// Dialogs: creation from templates (modal and modeless), the framework's modal loop and
// its PreTranslateMessage walk, data exchange binding, and notifications reflected to the
// control objects that sent them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Framework.h"
#include "TestResources.h"
#include "TestWindows.h"

namespace {

// Shared by the classes below in place of a reference to the test: each PreTranslateMessage
// override adds its name when it is offered a key, so the order of the entries is the order of the
// walk.
std::vector<std::string> trace;

constexpr UINT WM_TEST_END = WM_APP + 10;

// A control object that notes the keyboard messages offered to it.
class CTracingEdit : public CEdit {
 public:
  explicit CTracingEdit(std::string name) : m_name(std::move(name)) {}
  // TRUE ends the walk here, so no parent is offered the message.
  BOOL consume = FALSE;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) trace.push_back(m_name);
    return consume;
  }

 private:
  std::string m_name;
};

// A child dialog (a page) with an edit bound by data exchange.
class CTracingPage : public CDialog {
 public:
  CTracingPage() : CDialog(IDD_TEST_CHILD) {}
  CTracingEdit edit{"edit"};
  bool callBase = true;  // false: let every key go on to the parent
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) trace.push_back("page");
    return callBase ? CDialog::PreTranslateMessage(msg) : FALSE;
  }

 protected:
  // Without this binding the edit window would have no object behind it, and the edit's
  // PreTranslateMessage would not be asked.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_CHILD_EDIT, edit); }
};

// A dialog whose behaviour a test sets through onInit, withPage and the page's flags before
// DoModal or Create. It logs key messages before passing them to the base filter, and its map
// turns WM_TEST_END into EndDialog, so a posted message can end the modal loop.
class CTestDialog : public CDialog {
 public:
  explicit CTestDialog(UINT templateId = IDD_TEST_DIALOG, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  std::function<void(CTestDialog&)> onInit;
  CTracingPage page;
  bool withPage = false;

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) trace.push_back("dialog");
    return CDialog::PreTranslateMessage(msg);
  }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  // The order matters: the page exists before onInit runs, because a test's callback posts to the
  // page's edit handle. Messages posted there wait in the queue until the modal loop starts.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (withPage) {
      page.Create(IDD_TEST_CHILD, this);
      page.ShowWindow(SW_SHOW);
    }
    if (onInit) onInit(*this);
    return TRUE;
  }

 private:
  LRESULT OnTestEnd(WPARAM wParam, LPARAM) {
    EndDialog(static_cast<int>(wParam));
    return 0;
  }
};

const MessageMap CTestDialog::messageMap{&CDialog::messageMap,
                                         {OnMessageEntry(WM_TEST_END, &CTestDialog::OnTestEnd), EndOfMessageMap()}};

}  // namespace

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestClasses();
    trace.clear();
  }
};

TEST_F(DialogTest, ModalLoopOffersKeysToTheFocusedWindowThenEachParent) {
  struct Case {
    const char* name;
    BOOL editConsumes;
    bool pageCallsBase;
    std::string expected;
  };
  const Case cases[] = {
      {"the focused control takes the key", TRUE, true, "edit"},
      {"the page's dialog manager takes the key", FALSE, true, "edit page"},
      {"nobody below takes it: the dialog sees it", FALSE, false, "edit page dialog"},
  };
  for (const Case& c : cases) {
    trace.clear();
    CTestDialog dialog;
    dialog.withPage = true;
    dialog.page.edit.consume = c.editConsumes;
    dialog.page.callBase = c.pageCallsBase;
    dialog.onInit = [](CTestDialog& d) {
      d.PostMessage(WM_NULL);
      ::PostMessageW(d.page.edit.m_hWnd, WM_KEYDOWN, 'A', 0);
      // Queued behind the key, so the loop ends after the key has gone through the walk; 42
      // becomes DoModal's result.
      d.PostMessage(WM_TEST_END, 42);
    };
    EXPECT_EQ(dialog.DoModal(), 42) << c.name;
    // With consume FALSE and callBase true the log is "edit page": the page's base filter takes
    // the key, so the dialog is not asked. With both false the walk reaches the dialog as well.
    EXPECT_EQ(Joined(trace), c.expected) << c.name;
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the modal window is gone afterwards";
  }
}

// The edit has no control object here, so the key comes to the dialog's own filter, whose base
// call hands it to the dialog manager. That turns Escape into an IDCANCEL command, which ends the
// modal loop with that value; Enter ends as IDOK in the same way.
TEST_F(DialogTest, BaseFilterRunsTheDialogManagerSoEscapeCancels) {
  CTestDialog dialog;
  dialog.onInit = [](CTestDialog& d) {
    HWND edit = d.GetDlgItem(IDC_TEST_EDIT);
    ::SetFocus(edit);
    ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  CTestDialog enter;
  enter.onInit = [](CTestDialog& d) {
    HWND edit = d.GetDlgItem(IDC_TEST_EDIT);
    ::SetFocus(edit);
    ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  };
  EXPECT_EQ(enter.DoModal(), IDOK);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerWhileItRuns) {
  CWnd owner;
  RECT rect = {0, 0, 200, 200};
  ASSERT_TRUE(owner.CreateEx(0, kPlainClass, L"owner", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
  // Starts as the opposite of the expected value, so the test also fails if the callback does not
  // run.
  bool ownerEnabledInside = true;
  HWND ownerSeen = nullptr;
  CTestDialog dialog(IDD_TEST_DIALOG, &owner);
  dialog.onInit = [&](CTestDialog& d) {
    ownerEnabledInside = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
    ownerSeen = ::GetWindow(d.m_hWnd, GW_OWNER);
    d.EndDialog(5);
  };
  EXPECT_EQ(dialog.DoModal(), 5) << "EndDialog during initialization ends at once";
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_EQ(ownerSeen, owner.m_hWnd);
  EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  // No test template has this ID. The modal call reports the failure as -1, the modeless one as
  // FALSE.
  CTestDialog dialog(4321);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  CTestDialog modeless(4321);
  EXPECT_FALSE(modeless.Create(4321, nullptr));
}

TEST_F(DialogTest, TemplateWithoutFontStillReachesOnInitDialog) {
  bool initialized = false;
  CTestDialog dialog(IDD_TEST_NO_FONT);
  dialog.onInit = [&](CTestDialog& d) {
    // Checks more than the call itself: the handle must already lead to this object while the
    // dialog initializes.
    initialized = CWnd::FromHandlePermanent(d.m_hWnd) == &d;
    d.EndDialog(3);
  };
  EXPECT_EQ(dialog.DoModal(), 3);
  EXPECT_TRUE(initialized);
}

// A modeless dialog has no modal loop to end, so OK and Cancel hide it; the window and its binding
// last until DestroyWindow, and it can be shown again.
TEST_F(DialogTest, ModelessDialogHidesOnOkAndCancelAndStaysAlive) {
  CTestDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_TEST_DIALOG, nullptr));
  dialog.ShowWindow(SW_SHOW);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
  dialog.ShowWindow(SW_SHOW);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(dialog.IsWindowVisible());
  // Copied because DestroyWindow resets m_hWnd.
  HWND hwnd = dialog.m_hWnd;
  dialog.DestroyWindow();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// --- data exchange -------------------------------------------------------------------

namespace {

class CCountingButton : public CButton {
 public:
  int clicks = 0;

 protected:
  // The count rises only if the control's messages pass through this object, which makes it a
  // proof that DDX_Control subclassed the window.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BM_CLICK) ++clicks;
    return CButton::WindowProc(message, wParam, lParam);
  }
};

class CBindingDialog : public CDialog {
 public:
  CBindingDialog() : CDialog(IDD_TEST_DIALOG) {}
  CCountingButton button;
  CComboBox combo;
  int exchanges = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    ++exchanges;
    DDX_Control(pDX, IDC_TEST_BUTTON, button);
    DDX_Control(pDX, IDC_TEST_COMBO, combo);
  }
};

}  // namespace

TEST_F(DialogTest, DataExchangeBindsControlMembersOnce) {
  CBindingDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_TEST_DIALOG, nullptr));
  EXPECT_EQ(dialog.exchanges, 1) << "OnInitDialog exchanges data once";
  EXPECT_EQ(dialog.button.m_hWnd, dialog.GetDlgItem(IDC_TEST_BUTTON));
  EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_TEST_COMBO)), &dialog.combo);

  // The member now sees the control's messages.
  ::SendMessageW(dialog.GetDlgItem(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog.button.clicks, 1);

  // Kept to show that the second exchange, which meets a member already bound, leaves the binding
  // as it is.
  HWND bound = dialog.button.m_hWnd;
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.exchanges, 2);
  EXPECT_EQ(dialog.button.m_hWnd, bound);

  // Destroying the dialog separates the members from the control windows.
  dialog.DestroyWindow();
  EXPECT_EQ(dialog.button.m_hWnd, nullptr);
  EXPECT_EQ(dialog.combo.m_hWnd, nullptr);
}

// --- reflected notifications ----------------------------------------------------------

namespace {

// Draws itself in DrawItem, although Windows sends WM_DRAWITEM to the parent: the count shows that
// the message was handed back to the control's object.
class COwnerDrawButton : public CButton {
 public:
  int draws = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    ::FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
};

class CCustomDrawList : public CListCtrl {
 public:
  int prepaints = 0;
  int itemPrepaints = 0;
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  // Asking for item draws at the pre-paint stage is what brings the item stages; if this result
  // were lost on its way back, prepaints would rise but itemPrepaints would stay 0.
  void OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
      ++prepaints;
      *result = CDRF_NOTIFYITEMDRAW;
    } else {
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) ++itemPrepaints;
      *result = CDRF_DODEFAULT;
    }
  }
};
const MessageMap CCustomDrawList::messageMap{&CListCtrl::messageMap,
                                             {OnNotifyReflectEntry(NM_CUSTOMDRAW, &CCustomDrawList::OnCustomDraw)}};

// Binds four controls and records in parentSaw what reaches the dialog's own entries, the button
// click and the horizontal scroll. Drawing notifications leave no entry there; the counters of the
// two derived controls show them.
class CReflectionDialog : public CDialog {
 public:
  CReflectionDialog() : CDialog(IDD_TEST_DIALOG) {}
  CButton plain;
  COwnerDrawButton ownerDraw;
  CCustomDrawList list;
  CSliderCtrl slider;
  std::vector<std::string> parentSaw;
  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TEST_PLAIN, plain);
    DDX_Control(pDX, IDC_TEST_OWNERDRAW, ownerDraw);
    DDX_Control(pDX, IDC_TEST_LIST, list);
    DDX_Control(pDX, IDC_TEST_SLIDER, slider);
  }

 private:
  void OnPlain() { parentSaw.push_back("plain"); }
  LRESULT OnHScroll(WPARAM, LPARAM) {
    parentSaw.push_back("hscroll");
    return 0;
  }
};
const MessageMap CReflectionDialog::messageMap{&CDialog::messageMap,
                                               {OnCommandEntry(BN_CLICKED, IDC_TEST_PLAIN, &CReflectionDialog::OnPlain),
                                                OnMessageEntry(WM_HSCROLL, &CReflectionDialog::OnHScroll)}};

}  // namespace

TEST_F(DialogTest, ControlHandlesItsOwnNotificationsBeforeTheParent) {
  CReflectionDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_TEST_DIALOG, nullptr));
  dialog.ShowWindow(SW_SHOW);

  // A control object without a reflected entry leaves the notification to the parent.
  ::SendMessageW(dialog.plain.m_hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(Joined(dialog.parentSaw), "plain");

  // Track bar: the slider's object passes WM_HSCROLL on to the dialog's entry.
  dialog.slider.SetRange(0, 10, TRUE);
  ::SendMessageW(dialog.slider.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  ::SendMessageW(dialog.slider.m_hWnd, WM_KEYUP, VK_RIGHT, 0);
  // Compares just the start of the log: rfind from position 0 finds a match at 0 or nowhere. The
  // key press and its release can each cause a WM_HSCROLL, so more entries may follow.
  EXPECT_EQ(Joined(dialog.parentSaw).rfind("plain hscroll", 0), 0u) << Joined(dialog.parentSaw);

  // Painting: the list's custom-draw answer travels back through the dialog, so the
  // list asks again for each item; the owner-drawn button draws itself.
  dialog.list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  dialog.list.InsertItem(0, L"first");
  dialog.list.InsertItem(1, L"second");
  dialog.Invalidate(TRUE);
  ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  PumpMessages();
  // Lower bounds, because a window may be painted more than once; two rows give at least two item
  // stages.
  EXPECT_GT(dialog.list.prepaints, 0);
  EXPECT_GE(dialog.list.itemPrepaints, 2);
  EXPECT_GT(dialog.ownerDraw.draws, 0);
  dialog.DestroyWindow();
}
