// Inkcheck.exe as Zentrova's Free draw button starts it (CreateProcessW with the
// program's path and the line " -N", no program name) and as a console starts it.
#include <gtest/gtest.h>

#include "StartedProgram.h"
#include "TestProcess.h"
#include "controller/ProgramPath.h"

namespace {

std::wstring ProgramFile() { return ProgramDirectory().value_or(L"") + L"Inkcheck.exe"; }

// The canvas: the one top-level window of its process that is not a message box.
HWND Canvas(const StartedProgram& program) {
  for (int i = 0; i < 600; ++i) {
    for (HWND w : TopLevelWindows(program.Id(), nullptr)) {
      wchar_t name[64] = {};
      ::GetClassNameW(w, name, 63);
      if (::IsWindowVisible(w) && std::wstring(name) != L"#32770") return w;
    }
    if (program.WaitForExit(50)) return nullptr;
  }
  return nullptr;
}

TEST(InkcheckProgram, OpensFullScreenOnThePrimaryDisplayForEachAcceptedLine) {
  // One display here: 0, 1 and a display that does not exist all open on the primary one.
  const struct {
    const wchar_t* line;
  } cases[] = {{L" -0"}, {L" -1"}, {L" -9"}, {L"Inkcheck.exe -1"}, {L"\"C:\\x y\\Inkcheck.exe\" -12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    StartedProgram ink(ProgramFile(), c.line);
    HWND canvas = Canvas(ink);
    ASSERT_NE(nullptr, canvas);
    RECT r;
    ::GetWindowRect(canvas, &r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), r.right);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), r.bottom);
    EXPECT_TRUE(::GetWindowLongPtrW(canvas, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Esc, as a key press reaches it: cancelled.
    ::PostMessageW(canvas, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(1u, ink.WaitForExit().value_or(99));
  }
}

TEST(InkcheckProgram, CloseAndClearAreFingerSizedButtonsAndCloseEndsWith0) {
  StartedProgram ink(ProgramFile(), L" -1");
  HWND canvas = Canvas(ink);
  ASSERT_NE(nullptr, canvas);
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // The canvas may show before its buttons are made: a loaded machine lets the test see it then.
  std::vector<HWND> buttons;
  for (int i = 0; i < 200 && buttons.size() < 2; ++i) {
    if (i) ::Sleep(25);
    buttons.clear();
    for (HWND child = ::GetWindow(canvas, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      buttons.push_back(child);
  }
  ASSERT_EQ(2u, buttons.size());
  for (HWND b : buttons) {
    RECT r;
    ::GetWindowRect(b, &r);
    EXPECT_GE((r.bottom - r.top) * 254, 120 * dpi) << "at least 12 mm high";
  }
  // Clear keeps the canvas open; Close ends it: done.
  ::SendMessageW(buttons[0], BM_CLICK, 0, 0);
  EXPECT_FALSE(ink.WaitForExit(500));
  ::SendMessageW(buttons[1], BM_CLICK, 0, 0);
  EXPECT_EQ(0u, ink.WaitForExit().value_or(99));
}

TEST(InkcheckProgram, ABadCommandLineGivesAMessageAndExitCode3) {
  for (const wchar_t* line : {L"", L" -", L" -x", L" -123", L" -1 -2", L" 1", L"Inkcheck.exe"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(line)));
    StartedProgram ink(ProgramFile(), line);
    HWND message = ink.WaitForWindow(L"#32770");
    ASSERT_NE(nullptr, message);
    ::PostMessageW(message, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(3u, ink.WaitForExit().value_or(99));
  }
}

}  // namespace
