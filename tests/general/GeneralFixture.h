// Shared by the General page tests under Wine: a visible host window, the language files
// beside the test program, a window of the touch library's class that records what is
// posted to it, and reading the controller list back.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/Framework.h"

namespace generaltest {

// Directory of the running test program, ending with a backslash.
std::wstring ProgramDir();

// A top-level window to host a page.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    CWnd& Wnd() { return m_wnd; }

private:
    CWnd m_wnd;
};

// Makes the language text file `name` beside the program (English.ini, German.ini) the
// current one and creates UiFont if there is none.
void UseLanguage(const std::wstring& name);

// Writes a UTF-16 file of lines into the temporary directory; returns its path.
std::wstring WriteTempFile(const std::wstring& name, const std::vector<std::wstring>& lines);

void Pump();
// Invalidates the window and lets it paint now.
void Repaint(HWND window);

// The rows of a list view: every cell's text, row by row.
std::vector<std::vector<std::wstring>> Rows(HWND list);
int ColumnWidth(HWND list, int column);
std::wstring ColumnHeading(HWND list, int column);
int ColumnCount(HWND list);
// The colour on screen at a point of the list's row (client coordinates of the row's
// right end, away from any text).
COLORREF RowBackground(HWND list, int row);
std::wstring Text(HWND window);
// Selects a row as a click on it does (the list view notifies its parent).
void SelectListRow(HWND list, int row);

// A top-level window of class "sensilink" on a thread of its own, recording the
// messages posted to it (message, wParam, lParam) and the time each arrived.
class LibraryWindow {
public:
    LibraryWindow();
    ~LibraryWindow();
    struct Arrival {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LONGLONG microseconds;  // QueryPerformanceCounter time
    };
    std::vector<Arrival> Arrivals();

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    void Run();
    std::thread m_thread;
    std::atomic<HWND> m_hwnd{nullptr};
    std::atomic<bool> m_ready{false};
};

LONGLONG NowMicroseconds();

}  // namespace generaltest
