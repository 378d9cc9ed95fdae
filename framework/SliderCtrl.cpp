#include "SliderCtrl.h"

LRESULT CSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_KEYUP && message != WM_MOUSEWHEEL) return CWnd::WindowProc(message, wParam, lParam);
  const int before = GetPos();
  m_inKeyUpOrWheel = true;
  m_changeEnded = false;
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  m_inKeyUpOrWheel = false;
  if (message == WM_MOUSEWHEEL && !m_changeEnded && m_hWnd && GetPos() != before) NotifyChangeEnded();
  return result;
}

BOOL CSliderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const bool scroll = message == WM_HSCROLL || message == WM_VSCROLL;
  if (scroll && LOWORD(wParam) == TB_ENDTRACK && m_inKeyUpOrWheel && !m_changeEnded) {
    m_changeEnded = true;
    NotifyChangeEnded();
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

void CSliderCtrl::NotifyChangeEnded() {
  NMHDR header = {};
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  header.code = static_cast<UINT>(NM_RELEASEDCAPTURE);
  ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
