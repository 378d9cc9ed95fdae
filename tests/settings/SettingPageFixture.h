// A Settings page in a window of its own, driven by window messages as a user would
// drive it: clicks on buttons, released track bars, repaints.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/ZentrovaDlg.h"
#include "pages/settings/SettingPage.h"
#include "res/resource.h"
#include "PageTestSupport.h"
#include "TestProcess.h"

namespace settingstest {

// A page in the visible top-level window shared by the test program, so that an
// invalidated page really gets its WM_PAINT. The main dialog object only provides
// ControllerChanged; it gets no window.
class PageHost {
 public:
  PageHost() {
    m_page.Create(IDD_SETTING_PAGE, &pagetest::SharedHostWindow());
    m_page.SetMainDialog(&m_main);
    ::SetWindowPos(m_page.m_hWnd, nullptr, 4, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_page.ShowWindow(SW_SHOW);
    Paint();
  }
  ~PageHost() { m_page.DestroyWindow(); }

  CSettingPage& Page() { return m_page; }
  CZentrovaDlg& Main() { return m_main; }
  HWND Item(int id) const { return ::GetDlgItem(m_page.m_hWnd, id); }

  // Lets a pending invalidation paint now (nothing happens when none is pending).
  void Paint() { pagetest::PaintNow(m_page.m_hWnd); }
  bool PaintPending() const { return pagetest::PaintPending(m_page.m_hWnd); }

  // A mouse click on a button, as the button itself handles it (check boxes and radio
  // buttons change their state, then the page hears BN_CLICKED).
  void Click(int id) { pagetest::Click(m_page.m_hWnd, id); }
  // The page hears BN_CLICKED without the button changing (for hidden buttons).
  void Command(int id) { pagetest::Command(m_page.m_hWnd, id); }
  // The user drags the thumb of track bar id to position and lets go.
  LRESULT Release(int id, int position) { return pagetest::ReleaseTrack(m_page.m_hWnd, id, position); }

  bool Checked(int id) const { return pagetest::Checked(m_page.m_hWnd, id); }
  bool Enabled(int id) const { return pagetest::Enabled(m_page.m_hWnd, id); }
  bool Visible(int id) const { return pagetest::Visible(m_page.m_hWnd, id); }
  int Position(int id) const { return pagetest::TrackPosition(m_page.m_hWnd, id); }
  int RangeMin(int id) const { return pagetest::TrackRangeMin(m_page.m_hWnd, id); }
  int RangeMax(int id) const { return pagetest::TrackRangeMax(m_page.m_hWnd, id); }
  std::wstring Text(int id) const { return pagetest::ControlText(m_page.m_hWnd, id); }

 private:
  CZentrovaDlg m_main;
  CSettingPage m_page;
};

}  // namespace settingstest
