#include "FileDialog.h"

#include "Wnd.h"

namespace {

// The common-dialog library (and the shell libraries it brings) is loaded the first time
// a file dialog is shown, not at program start.
using FileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

FileNameFunction CommonDialogFunction(const char* name) {
  static HMODULE library = ::LoadLibraryW(L"comdlg32.dll");
  return library ? reinterpret_cast<FileNameFunction>(reinterpret_cast<void*>(::GetProcAddress(library, name)))
                 : nullptr;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* parent)
    : m_ofn{}, m_open(openFileDialog), m_parent(parent) {
  if (defaultExt) m_defaultExt = defaultExt;
  if (filter) {
    m_filter = filter;
    for (wchar_t& c : m_filter)
      if (c == L'|') c = L'\0';
    m_filter.push_back(L'\0');
  }
  m_fileBuffer.assign(MAX_PATH * 4, L'\0');
  if (fileName)
    m_fileBuffer.replace(0, std::wstring(fileName).substr(0, m_fileBuffer.size() - 1).size(),
                         std::wstring(fileName).substr(0, m_fileBuffer.size() - 1));
  m_titleBuffer.assign(MAX_PATH, L'\0');
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = m_parent ? m_parent->m_hWnd : ::GetActiveWindow();
  m_ofn.lpstrFile = &m_fileBuffer[0];
  m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
  m_ofn.lpstrFileTitle = &m_titleBuffer[0];
  m_ofn.nMaxFileTitle = static_cast<DWORD>(m_titleBuffer.size());
  m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  FileNameFunction show = CommonDialogFunction(m_open ? "GetOpenFileNameW" : "GetSaveFileNameW");
  BOOL chosen = show ? show(&m_ofn) : FALSE;
  return chosen ? IDOK : IDCANCEL;
}

std::wstring CFileDialog::GetPathName() const { return std::wstring(m_fileBuffer.c_str()); }

std::wstring CFileDialog::GetFileName() const {
  std::wstring path = GetPathName();
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring CFileDialog::GetFileExt() const {
  std::wstring name = GetFileName();
  size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

std::wstring CFileDialog::GetFileTitle() const {
  std::wstring name = GetFileName();
  size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}
