/*
 * Switches the language file, gives the microsecond clock and runs a window on its own thread that
 * logs the messages posted to it. The constructor empties the log, starts the thread and waits
 * until the window has been created; the destructor posts WM_CLOSE, which ends the message loop,
 * and joins the thread. The log belongs to the file, not to an instance, and one mutex guards it
 * because the window's thread writes while the test reads.
 */
#include "GeneralFixture.h"

#include <mutex>

namespace generaltest {

namespace {
std::mutex g_arrivalsLock;
std::vector<LibraryWindow::Arrival> g_arrivals;
constexpr wchar_t kLibraryClass[] = L"sensilink";
}  // namespace

void UseLanguage(const std::wstring& name) { UseLanguageFile(ProgramDir() + name); }

LONGLONG NowMicroseconds() {
  LARGE_INTEGER frequency, now;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

LibraryWindow::LibraryWindow() {
  {
    std::lock_guard<std::mutex> lock(g_arrivalsLock);
    g_arrivals.clear();
  }
  m_thread = std::thread([this] { Run(); });
  while (!m_ready) ::Sleep(1);
}

LibraryWindow::~LibraryWindow() {
  HWND hwnd = m_hwnd;
  if (hwnd) ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
  if (m_thread.joinable()) m_thread.join();
}

std::vector<LibraryWindow::Arrival> LibraryWindow::Arrivals() {
  std::lock_guard<std::mutex> lock(g_arrivalsLock);
  return g_arrivals;
}

LRESULT CALLBACK LibraryWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // 0x8000 is WM_APP, so only messages from 0x0400 to 0x7FFF are logged.
  if (message >= WM_USER && message < 0x8000) {
    std::lock_guard<std::mutex> lock(g_arrivalsLock);
    g_arrivals.push_back({message, wParam, lParam, NowMicroseconds()});
    return 0;
  }
  if (message == WM_CLOSE) {
    ::DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void LibraryWindow::Run() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &LibraryWindow::Proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kLibraryClass;
  ::RegisterClassW(&wc);
  m_hwnd = ::CreateWindowExW(0, kLibraryClass, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
  // Set after m_hwnd, so the waiting constructor returns with the handle already stored.
  m_ready = true;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  m_hwnd = nullptr;
}

}  // namespace generaltest
