#include "Dialog.h"

#include "Button.h"
#include "WinApp.h"

#include <cstring>
#include <exception>
#include <string>

namespace {
// The dialog whose window CreateDialogParamW is making; its first dialog-procedure message
// binds the new window to it. Nested creations (pages made in OnInitDialog) save and
// restore it.
CDialog* dialogBeingCreated = nullptr;
}  // namespace

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd || !pDX || !pDX->m_pDlgWnd) return;
  control.SubclassDlgItem(id, pDX->m_pDlgWnd);
}

const MessageMap CDialog::messageMap{&CWnd::messageMap,
                                     {OnCommandEntry(BN_CLICKED, IDOK, &CDialog::OnOK),
                                      OnCommandEntry(BN_CLICKED, IDCANCEL, &CDialog::OnCancel), EndOfMessageMap()}};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

HWND CDialog::CreateFromTemplate(UINT templateId, HWND parent) {
  if (m_hWnd) return nullptr;
  m_templateId = templateId;
  CDialog* previous = dialogBeingCreated;
  dialogBeingCreated = this;
  HWND hwnd = ::CreateDialogParamW(FrameworkResourceInstance(), MAKEINTRESOURCEW(templateId), parent,
                                   &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  dialogBeingCreated = previous;
  if (hwnd && m_hWnd == hwnd) m_ownsWindow = true;
  return hwnd;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd::FromHandlePermanent(hwnd)) return FALSE;  // our window procedure has seen the message already
  CDialog* dialog = dialogBeingCreated;
  if (!dialog && message == WM_INITDIALOG) dialog = reinterpret_cast<CDialog*>(lParam);
  if (!dialog || dialog->m_hWnd) return FALSE;
  dialogBeingCreated = nullptr;
  dialog->SubclassWindow(hwnd);
  if (message == WM_INITDIALOG) {
    try {
      return static_cast<INT_PTR>(dialog->WindowProc(message, wParam, lParam));
    } catch (const std::exception&) {
      return FALSE;
    }
  }
  return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    RunInitialData();
    return OnInitDialog();
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_pParentWnd = parent;
  m_modal = false;
  return CreateFromTemplate(templateId, parent ? parent->m_hWnd : nullptr) != nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  // The owner: the parent's top-level window, else the application's main window.
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!owner) {
    CWinApp* app = GetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd != this) owner = app->m_pMainWnd->m_hWnd;
  }
  while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  bool ownerDisabled = false;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }

  m_modal = true;
  m_endModal = false;
  m_modalResult = -1;
  HWND hwnd = CreateFromTemplate(m_templateId, owner);
  if (hwnd) {
    if (!m_endModal && !::IsWindowVisible(hwnd)) {
      ::ShowWindow(hwnd, SW_SHOWNORMAL);
      ::UpdateWindow(hwnd);
    }
    RunMessageLoop(&m_endModal);
    // Give activation back to the owner before the window goes away.
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == hwnd) ::SetActiveWindow(owner);
  if (hwnd && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  m_modal = false;
  return hwnd ? m_modalResult : -1;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  if (m_modal) {
    m_modalResult = result;
    m_endModal = true;
    // Wake the loop in case the request came from inside a sent message.
    if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
  } else if (m_hWnd) {
    ::EndDialog(m_hWnd, result);
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd) return FALSE;
  bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
               (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  if (!input) return FALSE;
  return ::IsDialogMessageW(m_hWnd, msg);
}

void CDialog::CheckButtonAlone(int id, bool checked) const {
  CButton::SetCheckAlone(GetDlgItem(id), checked ? BST_CHECKED : BST_UNCHECKED);
}

RECT CDialog::GetItemRect(int id) const {
  RECT rect = {};
  ::GetWindowRect(GetDlgItem(id), &rect);
  ScreenToClient(&rect);
  return rect;
}

namespace {
// A template's initial data (resource type 240, named like the template): records of
// control id (WORD), message (WORD), byte length (DWORD) and ANSI text with its
// terminator, ended by a zero id. The messages are numbered as in 16-bit Windows.
constexpr WORD kInitialDataType = 240;
constexpr WORD kInitListBoxAddString = 0x0401;
constexpr WORD kInitComboBoxAddString = 0x0403;
}  // namespace

void CDialog::RunInitialData() {
  HINSTANCE instance = FrameworkResourceInstance();
  HRSRC info = ::FindResourceW(instance, MAKEINTRESOURCEW(m_templateId), MAKEINTRESOURCEW(kInitialDataType));
  if (!info) return;
  HGLOBAL handle = ::LoadResource(instance, info);
  const BYTE* data = handle ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
  if (!data) return;
  const DWORD size = ::SizeofResource(instance, info);
  DWORD at = 0;
  while (at + 2 <= size) {
    WORD id = 0, message = 0;
    DWORD length = 0;
    std::memcpy(&id, data + at, 2);
    if (id == 0 || at + 8 > size) break;
    std::memcpy(&message, data + at + 2, 2);
    std::memcpy(&length, data + at + 4, 4);
    at += 8;
    if (length > size - at) break;
    const UINT add = message == kInitComboBoxAddString  ? CB_ADDSTRING
                     : message == kInitListBoxAddString ? LB_ADDSTRING
                                                        : 0;
    if (add && length > 0) {
      std::string text(reinterpret_cast<const char*>(data + at), length);
      text.resize(std::strlen(text.c_str()));
      ::SendDlgItemMessageA(m_hWnd, id, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    at += length;
  }
}
