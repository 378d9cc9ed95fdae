// The start-up benchmark's second yardstick: the windows that Zentrova creates before its
// first paint, made with plain Win32 calls and nothing of the program's framework or
// pages. It uses the program's own resources (templates, manifest, icon), creates the
// main dialog with its five pages on the tab control and the hidden Advance dialog with
// its own compensation page, and, per control, does what the pages do: the font with
// redraw, one private-profile lookup in the language text file and the text. The General
// page also fills its language combo from "language.ini", gets its list columns and its
// picture; the About page its picture. So the gap between this program and the minimal
// dialog is what the system costs for those windows and lookups, and the gap between
// Zentrova and this program is what the program itself adds.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "res/resource.h"

namespace {

std::wstring directory;
std::wstring textFile;
HFONT font = nullptr;

std::wstring Lookup(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
  wchar_t buffer[4096] = {};
  ::GetPrivateProfileStringW(section, key, L"", buffer, 4096, file.c_str());
  return buffer;
}

void ApplyTexts(HWND window) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const std::wstring key = L"IDC_" + std::to_wstring(::GetDlgCtrlID(child));
    ::SetWindowTextW(child, Lookup(textFile, L"PAGE", key.c_str()).c_str());
  }
}

HWND CreatePage(UINT templateId, HWND parent, HWND tab, int index);

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  const UINT templateId = static_cast<UINT>(lParam);
  ::SetWindowTextW(page, Lookup(textFile, L"APPLICATION_TITLE", L"TITLE_NAME").c_str());
  if (templateId == IDD_GENERAL_PAGE) {
    const std::wstring index = directory + L"language.ini";
    wchar_t keys[4096] = {};
    ::GetPrivateProfileStringW(L"LANGUAGES", nullptr, L"", keys, 4096, index.c_str());
    Lookup(index, L"SELECTED LANGUAGE", L"CURRENT LANGUAGE");
    HWND combo = ::GetDlgItem(page, IDC_LANGUAGE_COMBO);
    for (const wchar_t* key = keys; *key; key += lstrlenW(key) + 1)
      ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Lookup(index, L"LANGUAGES", key).c_str()));
  }
  ApplyTexts(page);
  if (templateId == IDD_GENERAL_PAGE) {
    HWND list = ::GetDlgItem(page, IDC_DEVICE_LIST);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_FLATSB);
    for (int column = 0; column < 3; ++column) {
      std::wstring caption = Lookup(textFile, L"GENERAL_PAGE", L"IDC_DEVICE_LIST_ITEM");
      LVCOLUMNW item = {};
      item.mask = LVCF_TEXT | LVCF_FMT;
      item.pszText = &caption[0];
      ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
      ::SendMessageW(list, LVM_SETCOLUMNWIDTH, column, 60);
    }
    HANDLE picture = ::LoadImageW(nullptr, (directory + L"main.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ::SendDlgItemMessageW(page, IDC_MAIN_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    HWND advance = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ADVANCE_DIALOG), nullptr,
                                        &PageProc, IDD_ADVANCE_DIALOG);
    (void)advance;
  } else if (templateId == IDD_ADVANCE_DIALOG) {
    CreatePage(IDD_COMPESATION_PAGE, page, ::GetDlgItem(page, IDC_ADVANCE_TAB), 0);
  } else if (templateId == IDD_ABOUT_PAGE) {
    HANDLE picture = ::LoadImageW(nullptr, (directory + L"about.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ::SendDlgItemMessageW(page, IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  }
  return TRUE;
}

// A page as the program's tab control hosts it: created with the dialog as parent, then
// made a child of the tab control, given a tab and placed beside the strip.
HWND CreatePage(UINT templateId, HWND parent, HWND tab, int index) {
  HWND page =
      ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent, &PageProc, templateId);
  std::wstring caption = Lookup(textFile, L"FUNCTION LIST", L"IDD_PAGE");
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = &caption[0];
  ::SendMessageW(tab, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  ::SetParent(page, tab);
  RECT client = {}, strip = {};
  ::GetClientRect(tab, &client);
  ::SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&strip));
  ::SetWindowPos(page, nullptr, 4, strip.bottom - strip.top + 4, client.right - 8,
                 client.bottom - (strip.bottom - strip.top) - 8, SWP_NOZORDER);
  if (index == 0) ::ShowWindow(page, SW_SHOW);
  return page;
}

INT_PTR CALLBACK MainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowTextW(dialog, Lookup(textFile, L"APPLICATION_TITLE", L"TITLE_NAME").c_str());
      ApplyTexts(dialog);
      HWND tab = ::GetDlgItem(dialog, IDC_MAIN_TAB);
      const UINT pages[] = {IDD_GENERAL_PAGE, IDD_SETTING_PAGE, IDD_COMPESATION_PAGE, IDD_MONITOR_PAGE, IDD_ABOUT_PAGE};
      for (int i = 0; i < 5; ++i) CreatePage(pages[i], dialog, tab, i);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                         ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  directory = path;
  directory.resize(directory.rfind(L'\\') + 1);
  textFile = directory + L"English.ini";
  LOGFONTW face = {};
  face.lfHeight = -12;
  face.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(face.lfFaceName, L"DEFAULT");
  font = ::CreateFontIndirectW(&face);
  return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ZENTROVA_DIALOG), nullptr, &MainProc, 0));
}
