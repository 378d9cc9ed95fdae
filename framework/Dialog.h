// CDialog: dialogs created from resource templates, modal (our own message loop, so that
// PreTranslateMessage runs) or modeless (Create). Data exchange binds control members.
#pragma once

#include "Wnd.h"

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
};

// Binds control member `control` to the dialog's control `id` (subclassing it) the first
// time it is called; later calls do nothing.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  ~CDialog() override;

  // Creates the dialog, runs it modally and returns the EndDialog value; −1 when the
  // window cannot be created. The owner (the parent's top-level window, else the
  // application's main window) is disabled while the dialog runs.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless; with parent == nullptr it has no owner.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);

  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void OnOK();
  virtual void OnCancel();
  // Modal: ends the loop with result. Modeless: hides the window (as ::EndDialog does).
  void EndDialog(int result);

  BOOL PreTranslateMessage(MSG* msg) override;

  // The dialog's items by id, one call each in place of GetDlgItem and a message.
  LRESULT SendItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
  }
  void EnableItem(int id, bool enable) const { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }
  void ShowItem(int id, bool show) const { ::ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE); }
  void SetItemFont(int id, HFONT font) const {
    SendItemMessage(id, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(TRUE, 0));
  }
  void CheckButton(int id, bool checked) const { ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED); }
  // Sets one button's check only: for an automatic radio button the others of its group
  // keep theirs.
  void CheckButtonAlone(int id, bool checked) const;
  bool IsItemChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
  // The item's window rectangle in this dialog's client coordinates.
  RECT GetItemRect(int id) const;

  UINT GetTemplateId() const { return m_templateId; }
  bool IsModal() const { return m_modal; }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  UINT m_templateId;
  CWnd* m_pParentWnd;

 private:
  HWND CreateFromTemplate(UINT templateId, HWND parent);
  // Runs the template's initial data (the items of its combo and list boxes), as the
  // dialog initializes and before OnInitDialog.
  void RunInitialData();
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  bool m_modal = false;
  bool m_endModal = false;
  int m_modalResult = -1;
};
