#include "CompanionApp.h"

#include "CompanionText.h"

BOOL CCompanionApp::InitInstance() {
  companion::ChooseLanguage();
  m_window = Start();
  m_pMainWnd = m_window.get();
  return m_window != nullptr;
}

int CCompanionApp::ExitInstance() { return m_window ? m_window->ExitCode() : m_exitCode; }

std::unique_ptr<CFullScreenWindow> CCompanionApp::Fail(const std::wstring& title, const std::wstring& text,
                                                       int exitCode, const RECT* display) {
  companion::ShowMessage(title, text, display);
  m_exitCode = exitCode;
  return nullptr;
}
