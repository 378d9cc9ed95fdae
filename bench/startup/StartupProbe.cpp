// Start-up probe, linked into both programs of the start-up benchmark. It watches the
// main thread's messages: once the first top-level dialog has processed its first
// WM_PAINT (sent by UpdateWindow or retrieved from the queue), it writes one line to the
// file named by ZENTROVA_STARTUP_REPORT and ends the dialog with IDOK (so the program
// keeps every setting as it found it).
//
// Line: <wall clock at paint, ms since the Unix epoch> <ms since process creation>
//       <peak working set, bytes> <peak private bytes>
//       <ms from process creation to this probe's static initialization (DLLs loaded)>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr LPARAM kMarker = 0x5A17;
HHOOK hook = nullptr;
HHOOK sentHook = nullptr;
HWND dialog = nullptr;
bool reported = false;
double staticInitSinceCreation = 0;

double FileTimeToMs(const FILETIME& ft)
{
    ULARGE_INTEGER value;
    value.LowPart = ft.dwLowDateTime;
    value.HighPart = ft.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;
}

double MsSinceCreation()
{
    FILETIME now = {};
    ::GetSystemTimePreciseAsFileTime(&now);
    FILETIME creation = {}, exitTime = {}, kernel = {}, user = {};
    ::GetProcessTimes(::GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    return FileTimeToMs(now) - FileTimeToMs(creation);
}

void Report()
{
    FILETIME now = {};
    ::GetSystemTimePreciseAsFileTime(&now);
    FILETIME creation = {}, exitTime = {}, kernel = {}, user = {};
    ::GetProcessTimes(::GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof(memory);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof(memory));
    const double unixEpochMs = 11644473600000.0;   // 1601-01-01 to 1970-01-01
    const wchar_t* path = _wgetenv(L"ZENTROVA_STARTUP_REPORT");
    if (path) {
        if (FILE* out = _wfopen(path, L"ab")) {
            std::fprintf(out, "%.3f %.3f %llu %llu %.3f\n", FileTimeToMs(now) - unixEpochMs,
                         FileTimeToMs(now) - FileTimeToMs(creation),
                         static_cast<unsigned long long>(memory.PeakWorkingSetSize),
                         static_cast<unsigned long long>(memory.PeakPagefileUsage),
                         staticInitSinceCreation);
            std::fclose(out);
        }
    }
}

bool IsTopLevelDialog(HWND hwnd)
{
    wchar_t name[16] = {};
    return hwnd && !(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) &&
           ::GetClassNameW(hwnd, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && !reported) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (!dialog && msg->message == WM_PAINT && IsTopLevelDialog(msg->hwnd)) {
            // The paint runs once this message is dispatched; the marker comes after it.
            dialog = msg->hwnd;
            ::PostMessageW(dialog, WM_NULL, 0, kMarker);
        } else if (dialog && msg->message == WM_NULL && msg->lParam == kMarker) {
            reported = true;
            Report();
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

// A paint sent straight to the window procedure (UpdateWindow) is over when this runs.
LRESULT CALLBACK SentMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && !reported && !dialog) {
        const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (sent->message == WM_PAINT && IsTopLevelDialog(sent->hwnd)) {
            dialog = sent->hwnd;
            reported = true;
            Report();
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(sentHook, code, wParam, lParam);
}

struct Installer {
    Installer()
    {
        staticInitSinceCreation = MsSinceCreation();
        hook = ::SetWindowsHookExW(WH_GETMESSAGE, &GetMessageHook, nullptr, ::GetCurrentThreadId());
        sentHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &SentMessageHook, nullptr, ::GetCurrentThreadId());
    }
} installer;

}  // namespace
