// A Settings page in a window of its own, driven by window messages as a user would
// drive it: clicks on buttons, released track bars, repaints.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/ZentrovaDlg.h"
#include "pages/settings/SettingPage.h"
#include "res/resource.h"
#include "TestProcess.h"

namespace settingstest {


// A visible top-level window with the page as its child, so that an invalidated page
// really gets its WM_PAINT. The main dialog object only provides ControllerChanged; it
// gets no window.
class PageHost {
public:
    PageHost()
    {
        m_page.Create(IDD_SETTING_PAGE, &SharedHost());
        m_page.SetMainDialog(&m_main);
        ::SetWindowPos(m_page.m_hWnd, nullptr, 4, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_page.ShowWindow(SW_SHOW);
        Paint();
    }
    ~PageHost()
    {
        m_page.DestroyWindow();
    }

    CSettingPage& Page() { return m_page; }
    CZentrovaDlg& Main() { return m_main; }
    HWND Item(int id) const { return ::GetDlgItem(m_page.m_hWnd, id); }

    // Lets a pending invalidation paint now (nothing happens when none is pending).
    void Paint() { ::UpdateWindow(m_page.m_hWnd); }
    bool PaintPending() const { return ::GetUpdateRect(m_page.m_hWnd, nullptr, FALSE) != FALSE; }

    // A mouse click on a button, as the button itself handles it (check boxes and radio
    // buttons change their state, then the page hears BN_CLICKED).
    void Click(int id) { ::SendMessageW(Item(id), BM_CLICK, 0, 0); }
    // The page hears BN_CLICKED without the button changing (for hidden buttons).
    void Command(int id)
    {
        ::SendMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Item(id)));
    }
    // The user drags the thumb of track bar id to position and lets go.
    LRESULT Release(int id, int position)
    {
        ::SendMessageW(Item(id), TBM_SETPOS, TRUE, position);
        NMHDR header{Item(id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_RELEASEDCAPTURE)};
        return ::SendMessageW(m_page.m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }

    bool Checked(int id) const { return ::SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    bool Visible(int id) const { return (::GetWindowLongPtrW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    int Position(int id) const { return static_cast<int>(::SendMessageW(Item(id), TBM_GETPOS, 0, 0)); }
    int RangeMin(int id) const { return static_cast<int>(::SendMessageW(Item(id), TBM_GETRANGEMIN, 0, 0)); }
    int RangeMax(int id) const { return static_cast<int>(::SendMessageW(Item(id), TBM_GETRANGEMAX, 0, 0)); }
    std::wstring Text(int id) const
    {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(Item(id), buffer, 256);
        return buffer;
    }

    // One top-level window for every page of the test program: Wine waits for the X
    // server whenever a top-level window is shown or destroyed, a child costs nothing.
    static CWnd& SharedHost()
    {
        static CWnd* host = [] {
            auto* wnd = new CWnd;
            RECT r{40, 40, 40 + 480, 40 + 400};
            wnd->CreateEx(0, L"STATIC", L"Settings page test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, r,
                          nullptr, 0);
            return wnd;
        }();
        return *host;
    }

private:
    CZentrovaDlg m_main;
    CSettingPage m_page;
};

}  // namespace settingstest
