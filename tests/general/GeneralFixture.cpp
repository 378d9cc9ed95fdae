#include "GeneralFixture.h"

#include <algorithm>
#include <mutex>

#include "text/LanguageSelection.h"
#include "text/UiFont.h"

namespace generaltest {

namespace {
std::mutex g_arrivalsLock;
std::vector<LibraryWindow::Arrival> g_arrivals;
constexpr wchar_t kLibraryClass[] = L"sensilink";
}  // namespace

std::wstring ProgramDir()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.rfind(L'\\') + 1);
}

HostWindow::HostWindow()
{
    HWND host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 30, 30, 520, 420,
                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    m_wnd.Attach(host);
}

HostWindow::~HostWindow()
{
    HWND host = m_wnd.Detach();
    if (host)
        ::DestroyWindow(host);
}

void UseLanguage(const std::wstring& name)
{
    LanguageFilePath = ProgramDir() + name;
    if (!UiFont)
        CreateUiFont(9);
}

std::wstring WriteTempFile(const std::wstring& name, const std::vector<std::wstring>& lines)
{
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
    std::wstring text = L"\xFEFF";
    for (const auto& line : lines)
        text += line + L"\r\n";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
        ::CloseHandle(file);
    }
    return path;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Repaint(HWND window)
{
    Pump();
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    Pump();
}

std::wstring Text(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

void SelectListRow(HWND list, int row)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

int ColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    return static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

std::vector<std::vector<std::wstring>> Rows(HWND list)
{
    std::vector<std::vector<std::wstring>> rows;
    int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    int columns = ColumnCount(list);
    for (int row = 0; row < count; ++row) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < columns; ++column) {
            wchar_t text[256] = {};
            LVITEMW item = {};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 256;
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.push_back(text);
        }
        rows.push_back(cells);
    }
    return rows;
}

int ColumnWidth(HWND list, int column)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

std::wstring ColumnHeading(HWND list, int column)
{
    wchar_t text[256] = {};
    LVCOLUMNW info = {};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    return text;
}

COLORREF RowBackground(HWND list, int row)
{
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    int total = ColumnWidth(list, 0) + ColumnWidth(list, 1) + ColumnWidth(list, 2);
    int x = std::min<int>(rect.right, total) - 4;
    int y = (rect.top + rect.bottom) / 2;
    HDC dc = ::GetDC(list);
    COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(list, dc);
    return color;
}

LONGLONG NowMicroseconds()
{
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return now.QuadPart * 1000000 / frequency.QuadPart;
}

LibraryWindow::LibraryWindow()
{
    {
        std::lock_guard<std::mutex> lock(g_arrivalsLock);
        g_arrivals.clear();
    }
    m_thread = std::thread([this] { Run(); });
    while (!m_ready)
        ::Sleep(1);
}

LibraryWindow::~LibraryWindow()
{
    HWND hwnd = m_hwnd;
    if (hwnd)
        ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<LibraryWindow::Arrival> LibraryWindow::Arrivals()
{
    std::lock_guard<std::mutex> lock(g_arrivalsLock);
    return g_arrivals;
}

LRESULT CALLBACK LibraryWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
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

void LibraryWindow::Run()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &LibraryWindow::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kLibraryClass;
    ::RegisterClassW(&wc);
    m_hwnd = ::CreateWindowExW(0, kLibraryClass, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    m_ready = true;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    m_hwnd = nullptr;
}

}  // namespace generaltest
