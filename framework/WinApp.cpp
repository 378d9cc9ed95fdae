#include "WinApp.h"

#include <windows.h>
#include <commctrl.h>

namespace {
CWinApp* theApp = nullptr;
}

const MessageMap CWinApp::messageMap{nullptr, {EndOfMessageMap()}};

CWinApp::CWinApp() { theApp = this; }

CWinApp::~CWinApp() {
  if (theApp == this) theApp = nullptr;
}

CWinApp* GetApp() { return theApp; }

int CWinApp::Run() {
  bool never = false;
  RunMessageLoop(&never);
  return ExitInstance();
}

int FrameworkWinMain(HINSTANCE instance, const wchar_t* cmdLine, int cmdShow) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                         ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  CWinApp* app = GetApp();
  if (!app) return 0;
  app->m_hInstance = instance;
  app->m_lpCmdLine = cmdLine ? cmdLine : L"";
  app->m_nCmdShow = cmdShow;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
