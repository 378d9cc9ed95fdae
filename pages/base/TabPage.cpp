/*
 * Filters a page's keys before its own dialog manager sees them: returning FALSE passes a key on
 * unhandled.
 */
#include "pages/base/TabPage.h"

#include "pages/base/SheetKeys.h"

const MessageMap CTabPage::messageMap{&CDialog::messageMap, {EndOfMessageMap()}};

CTabPage::CTabPage(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { EnableControlContainer(); }

BOOL CTabPage::PreTranslateMessage(MSG* msg) {
  // Tab and the tab-changing keys belong to the dialog that holds the tab control.
  if (IsSheetKey(*msg)) return FALSE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) && m_hWnd &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    // Asks the control about this very message, so that one wanting the key, such as a multiline
    // edit taking Enter, still gets it.
    const LRESULT code = ::SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const bool controlWantsKey = (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) != 0;
    const bool pushButton = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    // Esc is passed on even from a push button; Enter stays there, so that it presses the focused
    // button.
    if (!controlWantsKey && !(msg->wParam == VK_RETURN && pushButton)) return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}
