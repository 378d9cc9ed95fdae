// CWinApp: the one application object. The framework's wWinMain initializes the common
// controls, calls InitInstance on it and, when that returns TRUE, runs the message loop.
#pragma once

#include "Wnd.h"

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();

  HINSTANCE m_hInstance = nullptr;
  const wchar_t* m_lpCmdLine = L"";
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;

  virtual BOOL InitInstance() { return FALSE; }
  // The message loop after a successful InitInstance; returns ExitInstance's code.
  virtual int Run();
  virtual int ExitInstance() { return 0; }

  static const MessageMap messageMap;  // empty; nothing is routed to the application
};

CWinApp* GetApp();

// The body of the framework's wWinMain, callable from another entry point.
int FrameworkWinMain(HINSTANCE instance, const wchar_t* cmdLine, int cmdShow);
