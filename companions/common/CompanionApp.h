// The application object of a companion program: chooses the UI language, lets the
// program make its window and runs the message loop. The exit code is the window's
// (ExitCodes.h), or the one given to Fail when the program ends before it has a window.
#pragma once

#include <memory>
#include <string>

#include "FullScreenWindow.h"
#include "framework/WinApp.h"

class CCompanionApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;

 protected:
  // Makes and shows the program's window; nothing when the program ends at once.
  virtual std::unique_ptr<CFullScreenWindow> Start() = 0;
  // Shows `text` in a message window titled `title` (on `display` when given) and ends
  // with `exitCode`.
  std::unique_ptr<CFullScreenWindow> Fail(const std::wstring& title, const std::wstring& text, int exitCode,
                                          const RECT* display = nullptr);

 private:
  std::unique_ptr<CFullScreenWindow> m_window;
  int m_exitCode = 1;
};
