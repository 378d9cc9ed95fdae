// Shows the windows built from Zentrova's dialog templates the way the program
// fills them (texts of one language, the UI font, pictures, a few list rows), so a
// person can look at each layout in English, German and Chinese.
//
//   resource_viewer.exe <view> <language> [points] [seconds] [font face]
//   view:     general | settings | advance | monitor | about | advdlg | splitmenu
//   language: en | de | zh
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "resource.h"

namespace {

using Texts = std::map<int, const wchar_t*>;

// The three constants below fill this aggregate by position, so adding or moving a field means
// changing all of their initializer lists in step.
struct Language {
  const wchar_t* caption;
  const wchar_t* ok;
  const wchar_t* cancel;
  // Same order as the templates and names arrays in wWinMain. Entry 2 also serves as the title and
  // the single tab of the advdlg view.
  const wchar_t* tabs[5];
  // Column order of the device list; FillGeneral pairs each entry with a width and an alignment at
  // the same index.
  const wchar_t* columns[3];
  // One map per page, from control ID to text. A control whose ID is absent keeps the text from
  // its template.
  Texts general, settings, compensation, monitor, about;
};

// Also the fallback when the language argument is missing or unknown.
const Language kEnglish = {
    L"Zentrova Touch Utility", L"OK", L"Cancel",
    {L"General", L"Settings", L"Advance", L"Monitor", L"About"},
    {L"Controller", L"Firmware version", L"Display"},
    {{IDC_CONTROLLER_STATIC, L"Controller list"}, {IDC_LANGUAGE_STATIC, L"Language"},
     {IDC_PTS9, L"4 pts calibration"}, {IDC_FREE_BTN, L"Free draw"}, {IDC_ADVANCE_BTN, L"Advance"},
     {IDC_SCAN_BTN, L"Refresh Device"}},
    {{IDC_SOUND_STATIC, L"Sound"}, {IDC_MEDIA_SOUND, L"Media Sound"}, {IDC_BUZZER_SOUND, L"Buzzer Sound"},
     {IDC_DOWN_FILE, L"Select down sound"}, {IDC_UP_FILE, L"Select up sound"},
     {IDC_FREQ_STATIC, L"Frequency"}, {IDC_DURATION_STATIC, L"Duration"},
     {IDC_PLAY_DOWN, L"Play when first down"}, {IDC_PLAY_UP, L"Play when lift up"},
     {IDC_MOUSE_STATIC, L"Touch mode"}, {IDC_DRAWING_MODE, L"Drawing mode"}, {IDC_BUTTON_MODE, L"Button mode"},
     {IDC_RIGHT_TIME_STATIC, L"Right click settings"}, {IDC_AUTO_ENABLE, L"Enable auto right click"},
     {IDC_AUTO_RIGHT_STATIC, L"Right click time"}, {IDC_MANUAL_RIGHT_CLICK, L"Start manual right click tool"},
     {IDC_DBSETTING_STATIC, L"Double click settings"}, {IDC_DBSPEED_STATIC, L"Speed (slow <-> fast)"},
     {IDC_DBAREA_STATIC, L"Area (small<->large)"}},
    {{IDC_COMPESATION_STATIC, L"Edge compensation"}, {IDC_SENSITIVITY_STATIC, L"Sensitivity"},
     {IDC_UP_EDGE, L"Up edge"}, {IDC_LEFT_EDGE, L"Left edge"}, {IDC_RIGHT_EDGE, L"Right edge"},
     {IDC_BOTTOM_EDGE, L"Bottom edge"}, {IDC_CALIB_4, L"9 pts linearization"},
     {IDC_PTS25, L"25 pts linearization"},
     {IDC_SMALL_BTN1, L"Smaller"}, {IDC_SMALL_BTN2, L"Smaller"}, {IDC_SMALL_BTN3, L"Smaller"},
     {IDC_SMALL_BTN4, L"Smaller"}, {IDC_LARGE_BTN1, L"Larger"}, {IDC_LARGE_BTN2, L"Larger"},
     {IDC_LARGE_BTN3, L"Larger"}, {IDC_LARGE_BTN4, L"Larger"}},
    {{IDC_DISPLAY_STATIC, L"Display"}},
    {{IDC_APPLICATION_NAME, L"Zentrova Touch Utility"}, {IDC_PROGRAM_VERSION, L"Version: 1.0.0.1"},
     {IDC_COPYRIGHT, L"Copyright (C) 2026 Zentra Corporation"}, {IDC_COMPANY, L"Zentra Corporation"},
     {IDC_WEB_TEXT, L"http://www.zentra.example"}, {IDC_RS232_VERSION, L"Serial driver version: 5.0.0.1"}},
};

// FillGeneral recognises this language by the address of the constant, so it has to be handed on
// by reference and not copied.
const Language kGerman = {
    L"Zentrova Touch-Dienstprogramm", L"OK", L"Abbrechen",
    {L"Allgemein", L"Einstellungen", L"Erweitert", L"Bildschirme", L"Info"},
    {L"Controller", L"Firmware-Version", L"Bildschirm"},
    {{IDC_CONTROLLER_STATIC, L"Liste der Controller"}, {IDC_LANGUAGE_STATIC, L"Sprache der Oberfläche"},
     {IDC_PTS9, L"4-Punkt-Kalibrierung"}, {IDC_FREE_BTN, L"Freihand-Zeichentest"},
     {IDC_ADVANCE_BTN, L"Erweitert"}, {IDC_SCAN_BTN, L"Geräte neu suchen"}},
    {{IDC_SOUND_STATIC, L"Ton"}, {IDC_MEDIA_SOUND, L"Mediendatei"}, {IDC_BUZZER_SOUND, L"Summerton"},
     {IDC_DOWN_FILE, L"Ton für Berühren wählen"}, {IDC_UP_FILE, L"Ton für Loslassen wählen"},
     {IDC_FREQ_STATIC, L"Frequenz"}, {IDC_DURATION_STATIC, L"Dauer"},
     {IDC_PLAY_DOWN, L"Beim Berühren abspielen"}, {IDC_PLAY_UP, L"Beim Loslassen abspielen"},
     {IDC_MOUSE_STATIC, L"Berührungsmodus"}, {IDC_DRAWING_MODE, L"Zeichenmodus"},
     {IDC_BUTTON_MODE, L"Tastenmodus"}, {IDC_RIGHT_TIME_STATIC, L"Rechtsklick-Einstellungen"},
     {IDC_AUTO_ENABLE, L"Automatischer Rechtsklick"}, {IDC_AUTO_RIGHT_STATIC, L"Rechtsklick-Verzögerung"},
     {IDC_MANUAL_RIGHT_CLICK, L"Werkzeug für manuellen Rechtsklick starten"},
     {IDC_DBSETTING_STATIC, L"Doppelklick-Einstellungen"},
     {IDC_DBSPEED_STATIC, L"Tempo (langsam <-> schnell)"}, {IDC_DBAREA_STATIC, L"Bereich (klein <-> groß)"}},
    {{IDC_COMPESATION_STATIC, L"Randkompensation"}, {IDC_SENSITIVITY_STATIC, L"Empfindlichkeit"},
     {IDC_UP_EDGE, L"Oberer Rand"}, {IDC_LEFT_EDGE, L"Linker Rand"}, {IDC_RIGHT_EDGE, L"Rechter Rand"},
     {IDC_BOTTOM_EDGE, L"Unterer Rand"}, {IDC_CALIB_4, L"9-Punkt-Linearisierung"},
     {IDC_PTS25, L"25-Punkt-Linearisierung"},
     {IDC_SMALL_BTN1, L"Kleiner"}, {IDC_SMALL_BTN2, L"Kleiner"}, {IDC_SMALL_BTN3, L"Kleiner"},
     {IDC_SMALL_BTN4, L"Kleiner"}, {IDC_LARGE_BTN1, L"Größer"}, {IDC_LARGE_BTN2, L"Größer"},
     {IDC_LARGE_BTN3, L"Größer"}, {IDC_LARGE_BTN4, L"Größer"}},
    {{IDC_DISPLAY_STATIC, L"Bildschirme (Rechtsklick teilt einen Bildschirm)"}},
    {{IDC_APPLICATION_NAME, L"Zentrova Touch-Dienstprogramm"}, {IDC_PROGRAM_VERSION, L"Version: 1.0.0.1"},
     {IDC_COPYRIGHT, L"Copyright (C) 2026 Zentra Corporation"}, {IDC_COMPANY, L"Zentra Corporation"},
     {IDC_WEB_TEXT, L"http://www.zentra.example"},
     {IDC_RS232_VERSION, L"Version des seriellen Treibers: 5.0.0.1"}},
};

// The literals hold non-ASCII characters, so the compiler must read the source in the encoding it
// was saved in, or the labels come out garbled.
const Language kChinese = {
    L"Zentrova 觸控設定程式", L"確定", L"取消",
    {L"一般", L"設定", L"進階", L"顯示器", L"關於"},
    {L"控制器", L"韌體版本", L"螢幕"},
    {{IDC_CONTROLLER_STATIC, L"控制器列表"}, {IDC_LANGUAGE_STATIC, L"語言"}, {IDC_PTS9, L"4點校正"},
     {IDC_FREE_BTN, L"自由繪圖"}, {IDC_ADVANCE_BTN, L"進階"}, {IDC_SCAN_BTN, L"重新搜尋裝置"}},
    {{IDC_SOUND_STATIC, L"聲音"}, {IDC_MEDIA_SOUND, L"多媒體聲音"}, {IDC_BUZZER_SOUND, L"蜂鳴器聲音"},
     {IDC_DOWN_FILE, L"選擇按下聲音"}, {IDC_UP_FILE, L"選擇放開聲音"}, {IDC_FREQ_STATIC, L"頻率"},
     {IDC_DURATION_STATIC, L"長度"}, {IDC_PLAY_DOWN, L"按下時發聲"}, {IDC_PLAY_UP, L"放開時發聲"},
     {IDC_MOUSE_STATIC, L"觸控模式"}, {IDC_DRAWING_MODE, L"繪圖模式"}, {IDC_BUTTON_MODE, L"按鍵模式"},
     {IDC_RIGHT_TIME_STATIC, L"右鍵設定"}, {IDC_AUTO_ENABLE, L"啟用自動右鍵"},
     {IDC_AUTO_RIGHT_STATIC, L"右鍵時間"}, {IDC_MANUAL_RIGHT_CLICK, L"啟動手動右鍵工具"},
     {IDC_DBSETTING_STATIC, L"雙擊設定"}, {IDC_DBSPEED_STATIC, L"速度 (慢 <-> 快)"},
     {IDC_DBAREA_STATIC, L"範圍 (小 <-> 大)"}},
    {{IDC_COMPESATION_STATIC, L"邊緣補償"}, {IDC_SENSITIVITY_STATIC, L"靈敏度"},
     {IDC_UP_EDGE, L"上邊緣"}, {IDC_LEFT_EDGE, L"左邊緣"}, {IDC_RIGHT_EDGE, L"右邊緣"},
     {IDC_BOTTOM_EDGE, L"下邊緣"}, {IDC_CALIB_4, L"9點線性化"}, {IDC_PTS25, L"25點線性化"},
     {IDC_SMALL_BTN1, L"變小"}, {IDC_SMALL_BTN2, L"變小"}, {IDC_SMALL_BTN3, L"變小"},
     {IDC_SMALL_BTN4, L"變小"}, {IDC_LARGE_BTN1, L"變大"}, {IDC_LARGE_BTN2, L"變大"},
     {IDC_LARGE_BTN3, L"變大"}, {IDC_LARGE_BTN4, L"變大"}},
    {{IDC_DISPLAY_STATIC, L"顯示器"}},
    {{IDC_APPLICATION_NAME, L"Zentrova 觸控設定程式"}, {IDC_PROGRAM_VERSION, L"Version: 1.0.0.1"},
     {IDC_COPYRIGHT, L"Copyright (C) 2026 Zentra Corporation"}, {IDC_COMPANY, L"Zentra Corporation"},
     {IDC_WEB_TEXT, L"http://www.zentra.example"}, {IDC_RS232_VERSION, L"驅動程式版本: 5.0.0.1"}},
};

// Created in wWinMain before the first dialog. Controls keep using the handle they get through
// WM_SETFONT, so the font has to live as long as the windows do.
HFONT g_font = nullptr;

// TRUE for WM_INITDIALOG lets the system set the initial keyboard focus; FALSE for the rest leaves
// messages to the default dialog handling. Button commands therefore do nothing, and the timer in
// wWinMain ends the run.
INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Makes a modeless dialog from this module's resources and returns at once, so its messages depend
// on the loop at the end of wWinMain.
HWND Create(UINT id, HWND parent) {
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), parent, PlainProc, 0);
}

// Every control gets the UI font; those with a text get the language's text.
void ApplyTexts(HWND page, const Texts& texts) {
  // Visits direct children only, which is why each page is passed in by itself and not reached
  // through the main dialog.
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), TRUE);
    auto it = texts.find(GetDlgCtrlID(c));
    if (it != texts.end()) SetWindowTextW(c, it->second);
  }
}

// Returns the folder of the executable with its trailing backslash, ready for a file name:
// "C:\tools\viewer.exe" has its last backslash at index 8, so the first 9 characters, "C:\tools\",
// are kept. Without a backslash, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramDirectory() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

void SetPicture(HWND page, int id, const wchar_t* file) {
  // Width and height 0 without LR_DEFAULTSIZE keep the bitmap's own size. If the file can't be
  // loaded the handle is null and the control shows no picture. The bitmap has to stay alive while
  // the control displays it.
  HANDLE bmp = LoadImageW(nullptr, (ProgramDirectory() + file).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  SendDlgItemMessageW(page, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
}

// Fills the device list with sample rows and selects the language in use. Columns must exist
// before rows, and a row before its subitems.
void FillGeneral(HWND page, const Language& lang) {
  ApplyTexts(page, lang.general);
  ShowWindow(GetDlgItem(page, IDC_ADVANCE_BTN), SW_HIDE);
  HWND list = GetDlgItem(page, IDC_DEVICE_LIST);
  // A mask of 0 makes the value replace the whole extended style instead of changing selected
  // bits.
  ListView_SetExtendedListViewStyleEx(list, 0, 0x130);
  RECT rc;
  GetClientRect(list, &rc);
  int w = rc.right;
  // The shares 4/12, 5/12 and 3/12 add up to the full width, and integer division rounds down, so
  // the columns never exceed it: w = 400 gives 133 + 166 + 100 = 399.
  const int widths[3] = {w / 3, 5 * w / 12, 3 * w / 12};
  const int formats[3] = {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_CENTER};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = formats[i];
    // The structure wants a non-const pointer, but inserting only reads the text, so the cast does
    // not lead to a write into a literal.
    col.pszText = const_cast<wchar_t*>(lang.columns[i]);
    ListView_InsertColumn(list, i, &col);
    ListView_SetColumnWidth(list, i, widths[i]);
  }
  const wchar_t* rows[][3] = {{L"SERPANEL-A", L"ZT 3.21 2026", L"1"}, {L"HIDPANEL-B", L"ZT 4.02 2026", L"2"}};
  for (int r = 0; r < 2; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(rows[r][0]);
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, r, 1, const_cast<wchar_t*>(rows[r][1]));
    ListView_SetItemText(list, r, 2, const_cast<wchar_t*>(rows[r][2]));
  }
  HWND combo = GetDlgItem(page, IDC_LANGUAGE_COMBO);
  // The order of these names must match the indexes 0, 1 and 2 computed for the selection below.
  for (const wchar_t* name : {L"English", L"Deutsch", L"繁體中文"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // Compares addresses, not contents; it works because lang refers to one of the constants
  // themselves.
  int current = &lang == &kGerman ? 1 : &lang == &kChinese ? 2 : 0;
  SendMessageW(combo, CB_SETCURSEL, current, 0);
  SetPicture(page, IDC_MAIN_PICTURE, L"main.bmp");
}

void FillSettings(HWND page, const Language& lang) {
  ApplyTexts(page, lang.settings);
  ShowWindow(GetDlgItem(page, IDC_MANUAL_RIGHT_CLICK), SW_HIDE);
  // Range and starting position for each slider; pos has to lie between lo and hi.
  struct { int id, lo, hi, pos; } sliders[] = {{IDC_FREQ_SLIDER, 500, 3000, 2000},
                                               {IDC_DURATION_SLIDER, 5, 50, 20},
                                               {IDC_RIGHT_TIME_SLIDER, 60, 300, 120},
                                               {IDC_DBSPEED_SLIDER, 100, 1000, 500},
                                               {IDC_DBAREA_SLIDER, 20, 60, 40}};
  for (auto& s : sliders) {
    // Both limits travel in one parameter as 16-bit halves, so they must fit in 16 bits. The range
    // goes first because a trackbar clamps its position: with the default range of 0 to 100, a
    // position of 2000 would be cut to 100.
    SendDlgItemMessageW(page, s.id, TBM_SETRANGE, TRUE, MAKELPARAM(s.lo, s.hi));
    SendDlgItemMessageW(page, s.id, TBM_SETPOS, TRUE, s.pos);
  }
  CheckDlgButton(page, IDC_BUZZER_SOUND, BST_CHECKED);
  CheckDlgButton(page, IDC_DRAWING_MODE, BST_CHECKED);
  CheckDlgButton(page, IDC_PLAY_DOWN, BST_CHECKED);
  CheckDlgButton(page, IDC_AUTO_ENABLE, BST_CHECKED);
  // The sound file buttons are greyed to go with the buzzer, not the media sound, being checked
  // above.
  EnableWindow(GetDlgItem(page, IDC_DOWN_FILE), FALSE);
  EnableWindow(GetDlgItem(page, IDC_UP_FILE), FALSE);
}

void FillCompensation(HWND page, const Language& lang) {
  ApplyTexts(page, lang.compensation);
  // Relies on the edge slider IDs being consecutive in resource.h, from the up edge to the bottom
  // edge. Each slider starts in the middle of its range.
  for (int id = IDC_TRACK_UP_EDGE; id <= IDC_TRACK_BOTTOM_EDGE; ++id) {
    SendDlgItemMessageW(page, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
    SendDlgItemMessageW(page, id, TBM_SETPOS, TRUE, 10);
  }
  CheckDlgButton(page, IDC_AUTO_HID, BST_CHECKED);
  CheckDlgButton(page, IDC_DIGITIZER_HID, BST_CHECKED);
  EnableWindow(GetDlgItem(page, IDC_DIGITIZER_HID), FALSE);
  EnableWindow(GetDlgItem(page, IDC_MOUSE_HID), FALSE);
}

void FillMonitor(HWND page, const Language& lang) {
  ApplyTexts(page, lang.monitor);
  // Two side-by-side displays inside the map frame, as the page lays them out.
  RECT frame;
  GetWindowRect(GetDlgItem(page, IDC_DISPLAY_FRAME), &frame);
  // Converts from screen to page coordinates, which the child buttons need. The count is 2 because
  // a RECT is treated as two points.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&frame), 2);
  RECT area{frame.left + 15, frame.top + 10, frame.right - 15, frame.bottom - 10};
  int aw = area.right - area.left;
  // Desktop coordinates are multiplied by sx or sy and divided by d, the width of both displays
  // together. With an area of 384 by 288, sx and sy are both 384, so one map pixel stands for 10
  // desktop pixels in each direction. The two scales agree only for a 4:3 area.
  int sx = aw, sy = (area.bottom - area.top) * 4 / 3, d = 3840;
  const RECT displays[] = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  for (int k = 0; k < 2; ++k) {
    const RECT& r = displays[k];
    // Each button is inset by 2 pixels per side, leaving a gap of 4 between neighbours. In an area
    // 384 wide, the first spans 2 to 190 and the second 194 to 382, counted from the left edge.
    int l = area.left + r.left * sx / d + 2, t = area.top + r.top * sy / d + 2;
    int rr = area.left + r.right * sx / d - 2, b = area.top + r.bottom * sy / d - 2;
    wchar_t caption[4];
    swprintf(caption, 4, L"%d", k + 1);
    // For a child window the menu parameter carries the control ID, here consecutive from
    // IDC_DISPLAY_BTN_FIRST.
    CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, l, t, rr - l, b - t, page,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_DISPLAY_BTN_FIRST + k)), nullptr, nullptr);
  }
}

void FillAbout(HWND page, const Language& lang) {
  ApplyTexts(page, lang.about);
  SetPicture(page, IDC_ABOUT_PICTURE, L"about.bmp");
}

// The sensitivity items come from the template's initial data.
void FillSensitivity(HWND page) {
  // The data is stored under the same ID as the page template, but with resource type 240. If
  // there is none, the combo box simply gets no items.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_COMPESATION_PAGE), MAKEINTRESOURCEW(240));
  if (!found) return;
  auto* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  const BYTE* end = p + SizeofResource(nullptr, found);
  // Each record has an 8-byte header, with the control ID in bytes 0 and 1 and the data length in
  // bytes 4 to 7, followed by the data. An ID of 0, or too little room for another header, ends
  // the walk.
  while (p + 8 <= end && *reinterpret_cast<const WORD*>(p) != 0) {
    WORD id = *reinterpret_cast<const WORD*>(p);
    DWORD length = *reinterpret_cast<const DWORD*>(p + 4);
    // The record's text is in single-byte form, so the A variant is needed in this otherwise
    // wide-character program.
    SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p + 8));
    // Length counts the data without the header: a record with 7 bytes of data is 15 bytes long.
    p += 8 + length;
  }
}

// Places a page beside the tab strip with 4 pixels of margin, as the tab control does.
void PositionPage(HWND tab, HWND page) {
  // Needs at least one tab, since the strip height is read from tab 0, and a page already parented
  // to the tab control, since the position is relative to it. With a 400 by 300 client area and
  // one row 20 high, the page lands at 4, 24 with size 392 by 272.
  RECT client, item;
  GetClientRect(tab, &client);
  TabCtrl_GetItemRect(tab, 0, &item);
  int strip = (item.bottom - item.top) * TabCtrl_GetRowCount(tab);
  SetWindowPos(page, nullptr, 4, strip + 4, client.right - 8, client.bottom - strip - 8, SWP_NOZORDER);
}

void InsertTab(HWND tab, int index, const wchar_t* text) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text);
  TabCtrl_InsertItem(tab, index, &item);
}

// Runs inside the menu's own message loop, which dispatches the timer. EndMenu makes
// TrackPopupMenu return, so ShowSplitMenu can go on to its cleanup.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  EndMenu();
  PostQuitMessage(0);
}

// The display buttons' split menu: the eight pictures as bitmap items, one checked.
void ShowSplitMenu(int seconds) {
  // A popup menu needs an owner window, and this view has no dialog to supply one.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 8, 8, 40, 40, nullptr, nullptr,
                               nullptr, nullptr);
  HMENU menu = CreatePopupMenu();
  // Must follow the order of the ID_SPLIT_ command values, because item i gets the ID
  // ID_SPLIT_SIDE_2 + i.
  const int bitmaps[] = {IDB_SPLIT_SIDE_2, IDB_SPLIT_SIDE_3, IDB_SPLIT_SIDE_4, IDB_SPLIT_STACK_2,
                         IDB_SPLIT_STACK_3, IDB_SPLIT_STACK_4, IDB_SPLIT_QUAD, IDB_SPLIT_1};
  // Destroying a menu does not free the bitmaps of its items, so the handles are kept for deletion
  // afterwards.
  std::vector<HBITMAP> loaded;
  for (int i = 0; i < 8; ++i) {
    HBITMAP b = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmaps[i]));
    loaded.push_back(b);
    AppendMenuW(menu, MF_BITMAP, ID_SPLIT_SIDE_2 + i, reinterpret_cast<LPCWSTR>(b));
  }
  CheckMenuItem(menu, ID_SPLIT_SIDE_3, MF_BYCOMMAND | MF_CHECKED);
  // Without a foreground owner, the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  SetTimer(nullptr, 0, seconds * 1000, CloseMenu);
  // Blocks until an item is chosen, the menu is dismissed or CloseMenu ends it. The coordinates
  // are screen coordinates.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, 60, 20, 0, owner, nullptr);
  DestroyMenu(menu);
  for (HBITMAP b : loaded) DeleteObject(b);
  DestroyWindow(owner);
}

}  // namespace

// Reads the arguments, prepares the controls and the font, builds the requested view, then shows
// it until the time is up.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring view = argc > 1 ? argv[1] : L"general";
  std::wstring code = argc > 2 ? argv[2] : L"en";
  // Text that isn't a number gives 0, for which CreateFontW picks its default height.
  int points = argc > 3 ? _wtoi(argv[3]) : 9;
  int seconds = argc > 4 ? _wtoi(argv[4]) : 8;
  std::wstring face = argc > 5 ? argv[5] : L"DEFAULT";  // the UI font's face
  // The conditional yields the constant itself, not a copy, which the address test in FillGeneral
  // depends on.
  const Language& lang = code == L"de" ? kGerman : code == L"zh" ? kChinese : kEnglish;

  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  // Registers the list, tab and slider classes. This has to come before the first dialog, because
  // creating a dialog fails if a control's class is unknown.
  InitCommonControlsEx(&icc);
  HDC screen = GetDC(nullptr);
  // A negative height asks for character height rather than cell height. At 96 dots per inch, 9
  // points become 9 * 96 / 72 = 12, passed as -12.
  g_font = CreateFontW(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                       DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  ReleaseDC(nullptr, screen);

  HWND top = nullptr;
  // The menu runs its own loop, so this view returns before the dialog code and the shared message
  // loop.
  if (view == L"splitmenu") {
    ShowSplitMenu(seconds);
    return 0;
  }
  if (view == L"advdlg") {
    top = Create(IDD_ADVANCE_DIALOG, nullptr);
    HWND tab = GetDlgItem(top, IDC_ADVANCE_TAB);
    // The font affects the height of the tab strip, so it is set before PositionPage measures it.
    SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), TRUE);
    SetWindowTextW(top, lang.tabs[2]);
    SetDlgItemTextW(top, IDOK, lang.ok);
    SetDlgItemTextW(top, IDCANCEL, lang.cancel);
    HWND page = Create(IDD_COMPESATION_PAGE, top);
    InsertTab(tab, 0, lang.tabs[2]);
    // Moves the page from the dialog into the tab control, so that it is placed and clipped
    // relative to the tab.
    SetParent(page, tab);
    FillCompensation(page, lang);
    FillSensitivity(page);
    PositionPage(tab, page);
    ShowWindow(page, SW_SHOW);
  } else {
    top = Create(IDD_ZENTROVA_DIALOG, nullptr);
    SetWindowTextW(top, lang.caption);
    for (int id : {IDOK, IDCANCEL, IDC_MAIN_TAB})
      SendDlgItemMessageW(top, id, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), TRUE);
    SetDlgItemTextW(top, IDOK, lang.ok);
    SetDlgItemTextW(top, IDCANCEL, lang.cancel);
    HWND tab = GetDlgItem(top, IDC_MAIN_TAB);
    // Index i ties together templates, names, lang.tabs and pages, so a new page needs an entry at
    // the same place in each, and the loop bound has to grow too.
    const UINT templates[] = {IDD_GENERAL_PAGE, IDD_SETTING_PAGE, IDD_COMPESATION_PAGE, IDD_MONITOR_PAGE,
                              IDD_ABOUT_PAGE};
    const wchar_t* names[] = {L"general", L"settings", L"advance", L"monitor", L"about"};
    // Stays 0 when the view name matches nothing, so an unknown name shows the general page.
    int shown = 0;
    std::vector<HWND> pages;
    for (int i = 0; i < 5; ++i) {
      HWND page = Create(templates[i], top);
      InsertTab(tab, i, lang.tabs[i]);
      SetParent(page, tab);
      pages.push_back(page);
      if (view == names[i]) shown = i;
    }
    // All pages are filled, whichever one is shown; the indexes follow the templates array.
    FillGeneral(pages[0], lang);
    FillSettings(pages[1], lang);
    FillCompensation(pages[2], lang);
    FillSensitivity(pages[2]);
    PositionPage(tab, pages[3]);
    FillMonitor(pages[3], lang);
    FillAbout(pages[4], lang);
    // Selecting by code only moves the highlight, so the matching page is placed and shown
    // separately. No handler reacts to tab clicks, so the page chosen here stays for the whole
    // run.
    TabCtrl_SetCurSel(tab, shown);
    PositionPage(tab, pages[shown]);
    ShowWindow(pages[shown], SW_SHOW);
  }
  // The window keeps its template size and is revealed only now, with its content already in
  // place.
  SetWindowPos(top, HWND_TOP, 8, 8, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // With no window and no callback, the timer message comes straight to the loop below.
  SetTimer(nullptr, 0, seconds * 1000, nullptr);
  MSG msg;
  // Testing for more than 0 also stops on the -1 that GetMessageW returns for an error, not just
  // on WM_QUIT.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) break;
    // Gives the dialog its keyboard navigation, such as the Tab key. A message it has handled must
    // not be dispatched a second time.
    if (!IsDialogMessageW(top, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Takes the tab control and the pages inside it down as well, since they are its descendants.
  DestroyWindow(top);
  return 0;
}
