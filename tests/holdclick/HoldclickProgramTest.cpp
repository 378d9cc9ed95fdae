// Holdclick.exe as Zentrova's Settings page and the log-on entry start it, and as that
// page ends it: one instance, its window, and the sent WM_DESTROY.
#include <gtest/gtest.h>

#include "StartedProgram.h"
#include "TestProcess.h"
#include "controller/ProgramPath.h"

namespace {

std::wstring ProgramFile() { return ProgramDirectory().value_or(L"") + L"Holdclick.exe"; }

class HoldclickProgram : public testing::Test {
 protected:
  // Holdclick windows are seen by every test program of the shared prefix.
  ScopedTurn turn{kHoldclickTurn};
};

TEST_F(HoldclickProgram, ShowsASmallTopmostToolWindowThatASentDestroyEnds) {
  StartedProgram tool(ProgramFile(), L"");
  ASSERT_TRUE(tool.Started());
  HWND window = tool.WaitForWindow(L"Holdclick");
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(window, ::FindWindowW(L"Holdclick", nullptr)) << "found as the Settings page finds it";
  const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE) << "never takes the focus from the program in use";
  RECT r;
  ::GetWindowRect(window, &r);
  EXPECT_LT(r.right - r.left, ::GetSystemMetrics(SM_CXSCREEN) / 3);
  EXPECT_GE(r.bottom - r.top, 48) << "big enough for a finger";

  // Armed (a touch on it) or not, a WM_DESTROY sent from another process ends it.
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ::SendMessageW(window, WM_DESTROY, 0, 0);
  EXPECT_EQ(0u, tool.WaitForExit().value_or(99));
  EXPECT_EQ(nullptr, ::FindWindowW(L"Holdclick", nullptr));
}

TEST_F(HoldclickProgram, ASecondStartLeavesTheFirstAloneAndEnds) {
  StartedProgram first(ProgramFile(), L"");
  ASSERT_NE(nullptr, first.WaitForWindow(L"Holdclick"));
  // As the log-on entry starts it: the path alone, unquoted although it may hold blanks.
  StartedProgram second(ProgramFile(), ProgramFile());
  EXPECT_EQ(0u, second.WaitForExit().value_or(99));
  EXPECT_FALSE(first.WaitForExit(0)) << "the first keeps running";
  EXPECT_EQ(1u, TopLevelWindows(0, L"Holdclick").size());
  ::SendMessageW(::FindWindowW(L"Holdclick", nullptr), WM_DESTROY, 0, 0);
  EXPECT_EQ(0u, first.WaitForExit().value_or(99));
}

TEST_F(HoldclickProgram, AnArgumentIsRefusedWithAMessageAndExitCode3) {
  StartedProgram tool(ProgramFile(), L"Holdclick.exe -arm");
  HWND message = tool.WaitForWindow(L"#32770");
  ASSERT_NE(nullptr, message) << "a message in a window of its own";
  EXPECT_EQ(nullptr, ::FindWindowW(L"Holdclick", nullptr)) << "no tool window";
  ::PostMessageW(message, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(3u, tool.WaitForExit().value_or(99));
}

}  // namespace
