#include "PageTestSupport.h"

#include <algorithm>

#include "text/LanguageSelection.h"
#include "text/UiFont.h"

namespace pagetest {

namespace {

HWND CreateHost(DWORD style) {
  return ::CreateWindowExW(0, L"STATIC", L"host", style, 40, 40, 520, 420, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

HWND Item(HWND page, int id) { return ::GetDlgItem(page, id); }

}  // namespace

std::wstring ProgramDir() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p = path;
  return p.substr(0, p.rfind(L'\\') + 1);
}

HostWindow::HostWindow(bool visible) { m_wnd.Attach(CreateHost(WS_POPUP | WS_CAPTION | (visible ? WS_VISIBLE : 0))); }

HostWindow::~HostWindow() {
  HWND host = m_wnd.Detach();
  if (host) ::DestroyWindow(host);
}

CWnd& SharedHostWindow() {
  static CWnd* host = [] {
    auto* wnd = new CWnd;  // lives until the process ends
    wnd->Attach(CreateHost(WS_POPUP | WS_VISIBLE));
    return wnd;
  }();
  return *host;
}

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void PaintNow(HWND window) { ::UpdateWindow(window); }

void PumpAndPaint(HWND window) {
  Pump();
  ::UpdateWindow(window);
}

void Repaint(HWND window) {
  Pump();
  ::InvalidateRect(window, nullptr, TRUE);
  ::UpdateWindow(window);
  Pump();
}

bool PaintPending(HWND window) { return ::GetUpdateRect(window, nullptr, FALSE) != FALSE; }

void Click(HWND page, int id) { ::SendMessageW(Item(page, id), BM_CLICK, 0, 0); }

void Command(HWND page, int id) {
  ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(page, id)));
}

LRESULT ReleaseTrack(HWND page, int id, int position) {
  HWND track = Item(page, id);
  ::SendMessageW(track, TBM_SETPOS, TRUE, position);
  NMHDR header{};
  header.hwndFrom = track;
  header.idFrom = static_cast<UINT_PTR>(id);
  header.code = static_cast<UINT>(NM_RELEASEDCAPTURE);
  return ::SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}

void ChooseItem(HWND page, int comboId, int item) {
  HWND combo = Item(page, comboId);
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void SelectListRow(HWND list, int row) {
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

bool Checked(HWND page, int id) { return ::SendMessageW(Item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool Enabled(HWND page, int id) { return ::IsWindowEnabled(Item(page, id)) != FALSE; }

bool Visible(HWND page, int id) { return (::GetWindowLongPtrW(Item(page, id), GWL_STYLE) & WS_VISIBLE) != 0; }

int TrackPosition(HWND page, int id) { return static_cast<int>(::SendMessageW(Item(page, id), TBM_GETPOS, 0, 0)); }

int TrackRangeMin(HWND page, int id) { return static_cast<int>(::SendMessageW(Item(page, id), TBM_GETRANGEMIN, 0, 0)); }

int TrackRangeMax(HWND page, int id) { return static_cast<int>(::SendMessageW(Item(page, id), TBM_GETRANGEMAX, 0, 0)); }

int ComboSelection(HWND page, int comboId) {
  return static_cast<int>(::SendMessageW(Item(page, comboId), CB_GETCURSEL, 0, 0));
}

std::wstring Text(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

std::wstring ControlText(HWND page, int id) { return Text(Item(page, id)); }

int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

std::vector<std::vector<std::wstring>> Rows(HWND list) {
  std::vector<std::vector<std::wstring>> rows;
  int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  int columns = ColumnCount(list);
  for (int row = 0; row < count; ++row) {
    std::vector<std::wstring> cells;
    for (int column = 0; column < columns; ++column) {
      wchar_t text[256] = {};
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 256;
      ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      cells.push_back(text);
    }
    rows.push_back(cells);
  }
  return rows;
}

int ColumnWidth(HWND list, int column) {
  return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

std::wstring ColumnHeading(HWND list, int column) {
  wchar_t text[256] = {};
  LVCOLUMNW info = {};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 256;
  ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return text;
}

COLORREF RowBackground(HWND list, int row) {
  RECT rect = {};
  rect.left = LVIR_BOUNDS;
  ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  int total = ColumnWidth(list, 0) + ColumnWidth(list, 1) + ColumnWidth(list, 2);
  int x = std::min<int>(rect.right, total) - 4;
  int y = (rect.top + rect.bottom) / 2;
  HDC dc = ::GetDC(list);
  COLORREF color = ::GetPixel(dc, x, y);
  ::ReleaseDC(list, dc);
  return color;
}

std::wstring WriteTempFile(const std::wstring& name, const std::vector<std::wstring>& lines) {
  wchar_t dir[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, dir);
  std::wstring path = std::wstring(dir) + std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
  std::wstring text = L"\xFEFF";
  for (const auto& line : lines) text += line + L"\r\n";
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    ::CloseHandle(file);
  }
  return path;
}

void UseLanguageFile(const std::wstring& path) {
  LanguageFilePath = path;
  if (!UiFont) CreateUiFont(9);
}

std::wstring UseLanguageFile(const std::wstring& name, const std::vector<std::wstring>& lines) {
  std::wstring path = WriteTempFile(name, lines);
  UseLanguageFile(path);
  return path;
}

}  // namespace pagetest
