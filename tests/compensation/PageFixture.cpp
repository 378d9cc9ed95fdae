#include "PageFixture.h"

#include <cstdio>

#include "text/LanguageSelection.h"
#include "text/UiFont.h"

namespace comptest {

CWnd& HostWindow::Wnd()
{
    static CWnd* host = [] {
        auto* wnd = new CWnd;  // lives until the process ends
        wnd->Attach(::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 40, 40, 520, 420, nullptr,
                                      nullptr, ::GetModuleHandleW(nullptr), nullptr));
        return wnd;
    }();
    return *host;
}

std::wstring UseLanguageFile(const std::wstring& name, const std::vector<std::wstring>& lines)
{
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + name;
    std::wstring text = L"\xFEFF";
    for (const auto& line : lines) text += line + L"\r\n";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
        ::CloseHandle(file);
    }
    LanguageFilePath = path;
    if (!UiFont) CreateUiFont(9);
    return path;
}

std::vector<std::wstring> EnglishTexts()
{
    return {
        L"[GENERAL_PAGE]",
        L"IDC_CALIB_4=9-point linearization",
        L"[COMPESATION_PAGE]",
        L"IDC_COMPESATION_STATIC=Edge compensation",
        L"IDC_LEFT_EDGE=Left edge",
        L"IDC_RIGHT_EDGE=Right edge",
        L"IDC_UP_EDGE=Top edge",
        L"IDC_BOTTOM_EDGE=Bottom edge",
        L"IDC_SMALL_BTN1=Smaller",
        L"IDC_SMALL_BTN2=Smaller",
        L"IDC_SMALL_BTN3=Smaller",
        L"IDC_SMALL_BTN4=Smaller",
        L"IDC_LARGE_BTN1=Larger",
        L"IDC_LARGE_BTN2=Larger",
        L"IDC_LARGE_BTN3=Larger",
        L"IDC_LARGE_BTN4=Larger",
        L"IDC_SENSITIVITY_STATIC=Sensitivity",
        L"IDC_PTS25=25-point linearization",
        L"[ADVANCE_PAGE]",
        L"ADVANCE_TITLE=Advanced",
        L"IDD_COMPESATION_PAGE=Compensation",
        L"IDOK=OK",
        L"IDCANCEL=Cancel",
    };
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Repaint(CWnd& page)
{
    Pump();
    ::UpdateWindow(page.m_hWnd);
}

void Click(CWnd& page, int buttonId)
{
    ::SendMessageW(page.GetDlgItem(buttonId), BM_CLICK, 0, 0);
}

void ReleaseTrack(CWnd& page, int trackId, int position)
{
    HWND track = page.GetDlgItem(trackId);
    ::SendMessageW(track, TBM_SETPOS, TRUE, position);
    NMHDR header{};
    header.hwndFrom = track;
    header.idFrom = static_cast<UINT_PTR>(trackId);
    header.code = NM_RELEASEDCAPTURE;
    ::SendMessageW(page.m_hWnd, WM_NOTIFY, static_cast<WPARAM>(trackId), reinterpret_cast<LPARAM>(&header));
}

void ChooseItem(CWnd& page, int comboId, int item)
{
    HWND combo = page.GetDlgItem(comboId);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int TrackPosition(CWnd& page, int trackId)
{
    return static_cast<int>(::SendMessageW(page.GetDlgItem(trackId), TBM_GETPOS, 0, 0));
}

bool Checked(CWnd& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }

bool Enabled(CWnd& page, int id) { return ::IsWindowEnabled(page.GetDlgItem(id)) != FALSE; }

int ComboSelection(CWnd& page, int comboId)
{
    return static_cast<int>(::SendMessageW(page.GetDlgItem(comboId), CB_GETCURSEL, 0, 0));
}

std::wstring ControlText(CWnd& page, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(page.m_hWnd, id, text, 256);
    return text;
}

}  // namespace comptest
