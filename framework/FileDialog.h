// CFileDialog: the system's Open and Save As dialogs.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

class CWnd;

class CFileDialog {
 public:
  // filter: "Text (*.txt)|*.txt|All (*.*)|*.*||" — '|' separates the pairs.
  CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr, const wchar_t* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const wchar_t* filter = nullptr,
              CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK when the user chose a file, IDCANCEL otherwise.
  virtual INT_PTR DoModal();
  std::wstring GetPathName() const;
  std::wstring GetFileName() const;
  std::wstring GetFileExt() const;
  std::wstring GetFileTitle() const;

  OPENFILENAMEW m_ofn;

 private:
  BOOL m_open;
  std::wstring m_defaultExt;
  std::wstring m_filter;
  std::wstring m_fileBuffer;
  std::wstring m_titleBuffer;
  CWnd* m_parent;
};
