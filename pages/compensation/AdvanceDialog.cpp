/*
 * Builds a dialog around a tab control with a single page, and offers each message to the sheet
 * keys before the ordinary dialog handling.
 */
#include "pages/compensation/AdvanceDialog.h"

#include "pages/base/SheetKeys.h"

#include "text/UiFont.h"
#include "text/UiText.h"
#include "res/resource.h"

CAdvanceDialog::CAdvanceDialog() : CDialog(IDD_ADVANCE_DIALOG, nullptr) {}

void CAdvanceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADVANCE_TAB, m_tab);
}

BOOL CAdvanceDialog::OnInitDialog() {
  // Has to come first: it leads to DoDataExchange, which attaches m_tab to its control.
  CDialog::OnInitDialog();
  m_tab.SetFont(UiFont);
  // The page's window must exist before AddPage, which moves it from this dialog into the tab
  // control.
  m_page.Create(IDD_COMPESATION_PAGE, this);
  m_tab.AddPage(GetUiText(L"ADVANCE_PAGE", L"IDD_COMPESATION_PAGE", L""), 0, &m_page);
  ApplyUiText(m_hWnd, IDOK, L"ADVANCE_PAGE", L"IDOK", true);
  ApplyUiText(m_hWnd, IDCANCEL, L"ADVANCE_PAGE", L"IDCANCEL", true);
  SetFont(UiFont);
  SetWindowText(GetUiText(L"ADVANCE_PAGE", L"ADVANCE_TITLE", L""));
  return TRUE;
}

BOOL CAdvanceDialog::PreTranslateMessage(MSG* msg) {
  if (HandleSheetKey(*this, m_tab, *msg)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}
