// Start-up probe, linked into both programs of the start-up benchmark. It watches the
// first top-level dialog that the main thread creates: once that dialog's window
// procedure has processed its first WM_PAINT (sent by UpdateWindow or retrieved from the
// queue), it writes one line to the file named by ZENTROVA_STARTUP_REPORT and ends the
// dialog with IDOK (so the program keeps every setting as it found it).
//
// The probe must not slow down what it measures. Under Wine every call of a hook costs a
// round trip to the wineserver, so a hook on all sent messages (WH_CALLWNDPROCRET) would
// charge each program per message it sends: a program with many controls would pay many
// times what the minimal dialog pays. So only a creation hook (WH_CBT) runs until the
// first top-level dialog exists; it puts a window procedure of the probe under that
// dialog's own (the program's framework chains to it like to the dialog class's) and
// removes itself. The window procedure sees every message of that dialog, at the cost of
// one call per message.
//
// Then it measures the close: from the IDOK it posts to the dialog's WM_NCDESTROY (the
// window is off the screen and the modal loop has returned to the program), and writes
// the line.
//
// Line: <wall clock at paint, ms since the Unix epoch> <ms since process creation>
//       <peak working set, bytes> <peak private bytes>
//       <ms from process creation to this probe's static initialization (DLLs loaded)>
//       <ms from the posted IDOK to the dialog's WM_NCDESTROY>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

HHOOK creationHook = nullptr;
HWND dialog = nullptr;
WNDPROC dialogProc = nullptr;
bool painted = false;
double staticInitSinceCreation = 0;
// Taken at the first paint, written with the close figure.
FILETIME paintTime = {};
PROCESS_MEMORY_COUNTERS_EX paintMemory = {};
double closeStart = 0;

double FileTimeToMs(const FILETIME& ft) {
  ULARGE_INTEGER value;
  value.LowPart = ft.dwLowDateTime;
  value.HighPart = ft.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 10000.0;
}

double MsSinceCreation() {
  FILETIME now = {};
  ::GetSystemTimePreciseAsFileTime(&now);
  FILETIME creation = {}, exitTime = {}, kernel = {}, user = {};
  ::GetProcessTimes(::GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
  return FileTimeToMs(now) - FileTimeToMs(creation);
}

void TakePaintFigures() {
  ::GetSystemTimePreciseAsFileTime(&paintTime);
  paintMemory.cb = sizeof(paintMemory);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&paintMemory),
                         sizeof(paintMemory));
}

void Report(double closeMs) {
  FILETIME creation = {}, exitTime = {}, kernel = {}, user = {};
  ::GetProcessTimes(::GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
  const double unixEpochMs = 11644473600000.0;  // 1601-01-01 to 1970-01-01
  const wchar_t* path = _wgetenv(L"ZENTROVA_STARTUP_REPORT");
  if (path) {
    if (FILE* out = _wfopen(path, L"ab")) {
      std::fprintf(out, "%.3f %.3f %llu %llu %.3f %.3f\n", FileTimeToMs(paintTime) - unixEpochMs,
                   FileTimeToMs(paintTime) - FileTimeToMs(creation),
                   static_cast<unsigned long long>(paintMemory.PeakWorkingSetSize),
                   static_cast<unsigned long long>(paintMemory.PeakPagefileUsage), staticInitSinceCreation, closeMs);
      std::fclose(out);
    }
  }
}

LRESULT CALLBACK DialogProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY && hwnd == dialog && painted) Report(MsSinceCreation() - closeStart);
  const LRESULT result = ::CallWindowProcW(dialogProc, hwnd, message, wParam, lParam);
  if (message == WM_PAINT && hwnd == dialog && !painted) {
    painted = true;
    TakePaintFigures();
    closeStart = MsSinceCreation();
    ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return result;
}

bool IsDialogClass(HWND hwnd) {
  wchar_t name[16] = {};
  return ::GetClassNameW(hwnd, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && !dialog) {
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    const CBT_CREATEWNDW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    if (!(create->lpcs->style & WS_CHILD) && IsDialogClass(hwnd)) {
      dialog = hwnd;
      dialogProc = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogProbeProc)));
      const LRESULT next = ::CallNextHookEx(creationHook, code, wParam, lParam);
      ::UnhookWindowsHookEx(creationHook);
      creationHook = nullptr;
      return next;
    }
  }
  return ::CallNextHookEx(creationHook, code, wParam, lParam);
}

struct Installer {
  Installer() {
    staticInitSinceCreation = MsSinceCreation();
    creationHook = ::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
  }
} installer;

}  // namespace
