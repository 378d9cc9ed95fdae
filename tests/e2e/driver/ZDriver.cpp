// zdriver: drives a running Zentrova from outside its process, as a user would, for
// the end-to-end tests and the demo. Each argument is one step, run in order:
//
//   wait[:seconds]            wait for the main dialog (a dialog holding tab control 1000)
//   tab:N                     click tab N of the main dialog
//   click:PAGE/ID             click a button (BM_CLICK, sent: returns when handled)
//   post-click:PAGE/ID        click without waiting (for buttons that open a modal window)
//   track:PAGE/ID,POS         move a track bar to POS and release it as the mouse does
//   combo:PAGE/ID,INDEX       choose a combo box item (CBN_SELCHANGE to its dialog)
//   row:N                     select row N of the controller list
//   repaint:PAGE              invalidate a page and let it paint
//   time-repaint:PAGE         the same, printing "repaint-ms:PAGE=N"
//   message:HEX               send a message (no parameters) to the main dialog
//   print:WHAT:PAGE/ID        print check | pos | enabled | visible | text of a control
//   print:rows | print:tab | print:row:N | print:caption
//   print:focus               the control with the keyboard focus: PAGE/ID, main/ID, or none
//   print:rect:PAGE/ID | print:tabrect:N   "LEFT TOP RIGHT BOTTOM" on the screen (a
//                             control, tab N of the main dialog), for touches aimed at them
//   expect:WHAT:PAGE/ID=VALUE like print, fails (exit 1) when the value differs
//   ok | cancel               end the dialog with OK or Cancel and wait for the program to end
//   sleep:MS
//
// PAGE is general, settings, advance, monitor, about or main (the dialog itself); a page
// is found by a control only it has.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

HWND g_main = nullptr;
DWORD g_pid = 0;

[[noreturn]] void Fail(const std::wstring& what) {
  std::fwprintf(stderr, L"zdriver: %ls\n", what.c_str());
  std::exit(1);
}

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 63);
  return name;
}

struct FindMain {
  HWND found = nullptr;
};

BOOL CALLBACK FindMainProc(HWND w, LPARAM p) {
  auto* f = reinterpret_cast<FindMain*>(p);
  if (ClassOf(w) != L"#32770" || !IsWindowVisible(w)) return TRUE;
  HWND tab = GetDlgItem(w, 1000);
  if (tab && ClassOf(tab) == WC_TABCONTROLW) {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}

// Returns once the program's thread has handled everything sent to it before.
void Settle() {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(g_main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) Fail(L"program not responding");
}

// Pending paints first (pages re-read their controller when they paint), then Settle:
// the step's effects are in place.
void Sync() {
  if (g_main) RedrawWindow(g_main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Settle();
}

void WaitForMain(double seconds) {
  DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
  for (;;) {
    FindMain f;
    EnumWindows(FindMainProc, reinterpret_cast<LPARAM>(&f));
    if (f.found) {
      g_main = f.found;
      GetWindowThreadProcessId(g_main, &g_pid);
      Sync();
      return;
    }
    if (GetTickCount() > deadline) Fail(L"main dialog did not appear");
    Sleep(100);
  }
}

void NeedMain() {
  if (!g_main) WaitForMain(60);
}

// A control only that page has.
int MarkerOf(const std::wstring& page) {
  if (page == L"general") return 1010;
  if (page == L"settings") return 1025;
  if (page == L"advance") return 1049;
  if (page == L"monitor") return 1012;
  if (page == L"about") return 1013;
  Fail(L"unknown page " + page);
}

struct FindChild {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindChildProc(HWND w, LPARAM p) {
  auto* f = reinterpret_cast<FindChild*>(p);
  if (GetDlgCtrlID(w) == f->id) {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}

HWND PageWindow(const std::wstring& page) {
  NeedMain();
  if (page == L"main") return g_main;
  FindChild f{MarkerOf(page)};
  EnumChildWindows(g_main, FindChildProc, reinterpret_cast<LPARAM>(&f));
  if (!f.found) Fail(L"page not present: " + page);
  return GetParent(f.found);
}

// "PAGE/ID" -> control window
HWND Control(const std::wstring& ref) {
  auto slash = ref.find(L'/');
  if (slash == std::wstring::npos) Fail(L"expected PAGE/ID: " + ref);
  HWND page = PageWindow(ref.substr(0, slash));
  int id = std::wcstol(ref.c_str() + slash + 1, nullptr, 10);
  HWND control = GetDlgItem(page, id);
  if (!control) Fail(L"no control " + ref);
  return control;
}

// Memory inside the program's process, for messages that carry pointers.
class RemoteBuffer {
 public:
  explicit RemoteBuffer(size_t size) : m_size(size) {
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, g_pid);
    if (!m_process) Fail(L"cannot open the program's process");
    m_address = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!m_address) Fail(L"cannot allocate in the program's process");
  }
  ~RemoteBuffer() {
    VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    CloseHandle(m_process);
  }
  void Write(const void* data, size_t n) { WriteProcessMemory(m_process, m_address, data, n, nullptr); }
  void Read(void* data, size_t n) { ReadProcessMemory(m_process, m_address, data, n, nullptr); }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(m_address); }
  template <class T>
  LPARAM At(size_t offset) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(m_address) + offset);
  }

 private:
  HANDLE m_process = nullptr;
  void* m_address = nullptr;
  size_t m_size;
};

RECT RemoteRect(HWND w, UINT message, WPARAM wParam) {
  RemoteBuffer buffer(sizeof(RECT));
  RECT r{};
  buffer.Write(&r, sizeof r);
  SendMessageW(w, message, wParam, buffer.Address());
  buffer.Read(&r, sizeof r);
  return r;
}

// A press and release at (x, y). Sent, not posted: a sent message is handled before
// anything posted to the program, so a posted click could still be waiting when the
// next step looks at the result.
void MouseClick(HWND w, int x, int y) {
  LPARAM at = MAKELPARAM(x, y);
  DWORD_PTR ignored;
  SendMessageTimeoutW(w, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 30000, &ignored);
  SendMessageTimeoutW(w, WM_LBUTTONUP, 0, at, SMTO_NORMAL, 30000, &ignored);
  Sync();
}

void SelectTab(int n) {
  NeedMain();
  HWND tab = GetDlgItem(g_main, 1000);
  if (n < 0 || n >= TabCtrl_GetItemCount(tab)) Fail(L"no such tab");
  RECT r = RemoteRect(tab, TCM_GETITEMRECT, n);
  MouseClick(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  if (TabCtrl_GetCurSel(tab) != n) Fail(L"tab did not change");
}

void ReleaseTrack(const std::wstring& arg) {
  auto comma = arg.find(L',');
  if (comma == std::wstring::npos) Fail(L"expected PAGE/ID,POS");
  HWND track = Control(arg.substr(0, comma));
  int pos = std::wcstol(arg.c_str() + comma + 1, nullptr, 10);
  Sync();
  SendMessageW(track, TBM_SETPOS, TRUE, pos);
  // Press and release the thumb where it now stands: the track bar reports the release.
  RECT thumb = RemoteRect(track, TBM_GETTHUMBRECT, 0);
  MouseClick(track, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
}

void ChooseCombo(const std::wstring& arg) {
  auto comma = arg.find(L',');
  if (comma == std::wstring::npos) Fail(L"expected PAGE/ID,INDEX");
  HWND combo = Control(arg.substr(0, comma));
  int index = std::wcstol(arg.c_str() + comma + 1, nullptr, 10);
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  Sync();
}

HWND ControllerList() { return GetDlgItem(PageWindow(L"general"), 1010); }

// Selects the row as the list view does for a click: the list notifies its page
// (LVN_ITEMCHANGED) while the message is handled.
void SelectRow(int row) {
  HWND list = ControllerList();
  Sync();
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  RemoteBuffer buffer(sizeof item);
  buffer.Write(&item, sizeof item);
  SendMessageW(list, LVM_SETITEMSTATE, row, buffer.Address());
  Sync();
}

std::wstring RowText(int row, int column) {
  HWND list = ControllerList();
  constexpr int kChars = 128;
  RemoteBuffer buffer(sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<LPWSTR>(buffer.At<char>(sizeof(LVITEMW)));
  item.cchTextMax = kChars;
  buffer.Write(&item, sizeof item);
  SendMessageW(list, LVM_GETITEMTEXTW, row, buffer.Address());
  std::vector<char> all(sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  buffer.Read(all.data(), all.size());
  return reinterpret_cast<const wchar_t*>(all.data() + sizeof(LVITEMW));
}

std::wstring WindowText(HWND w) {
  wchar_t text[1024] = {};
  DWORD_PTR ignored;
  SendMessageTimeoutW(w, WM_GETTEXT, 1023, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &ignored);
  return text;
}

// The program's focused control as PAGE/ID (main/ID for the dialog's own controls).
std::wstring FocusedControl() {
  NeedMain();
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(g_main, nullptr), &info) || !info.hwndFocus) return L"none";
  HWND focus = info.hwndFocus;
  // A part of a control (a combo box's edit) stands for the control.
  if (ClassOf(GetParent(focus)) == L"ComboBox") focus = GetParent(focus);
  const std::wstring id = std::to_wstring(GetDlgCtrlID(focus));
  if (GetParent(focus) == g_main) return L"main/" + id;
  for (const wchar_t* page : {L"general", L"settings", L"advance", L"monitor", L"about"}) {
    FindChild f{MarkerOf(page)};
    EnumChildWindows(g_main, FindChildProc, reinterpret_cast<LPARAM>(&f));
    if (f.found && GetParent(focus) == GetParent(f.found)) return std::wstring(page) + L"/" + id;
  }
  return L"other/" + id;
}

// print:WHAT[:REF]
std::wstring Value(const std::wstring& request) {
  auto colon = request.find(L':');
  std::wstring what = request.substr(0, colon), ref = colon == std::wstring::npos ? L"" : request.substr(colon + 1);
  if (what == L"rows") return std::to_wstring(ListView_GetItemCount(ControllerList()));
  if (what == L"focus") return FocusedControl();
  if (what == L"tab") {
    NeedMain();
    return std::to_wstring(TabCtrl_GetCurSel(GetDlgItem(g_main, 1000)));
  }
  if (what == L"tabs") {
    NeedMain();
    return std::to_wstring(TabCtrl_GetItemCount(GetDlgItem(g_main, 1000)));
  }
  if (what == L"caption") {
    NeedMain();
    return WindowText(g_main);
  }
  if (what == L"tabrect") {
    NeedMain();
    HWND tab = GetDlgItem(g_main, 1000);
    RECT r = RemoteRect(tab, TCM_GETITEMRECT, std::wcstol(ref.c_str(), nullptr, 10));
    MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " +
           std::to_wstring(r.bottom);
  }
  if (what == L"row") {
    int row = std::wcstol(ref.c_str(), nullptr, 10);
    return RowText(row, 0) + L"|" + RowText(row, 1) + L"|" + RowText(row, 2);
  }
  HWND c = Control(ref);
  if (what == L"check") return std::to_wstring(SendMessageW(c, BM_GETCHECK, 0, 0));
  if (what == L"pos") return std::to_wstring(SendMessageW(c, TBM_GETPOS, 0, 0));
  if (what == L"sel") return std::to_wstring(SendMessageW(c, CB_GETCURSEL, 0, 0));
  if (what == L"enabled") return IsWindowEnabled(c) ? L"1" : L"0";
  if (what == L"visible") return IsWindowVisible(c) ? L"1" : L"0";
  if (what == L"text") return WindowText(c);
  if (what == L"rect") {
    RECT r{};
    GetWindowRect(c, &r);
    return std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " +
           std::to_wstring(r.bottom);
  }
  Fail(L"unknown value " + what);
}

void EndDialogWith(int id) {
  NeedMain();
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, g_pid);
  PostMessageW(GetDlgItem(g_main, id), BM_CLICK, 0, 0);
  if (process) {
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) Fail(L"program did not end");
    CloseHandle(process);
  }
}

void Step(const std::wstring& step) {
  auto colon = step.find(L':');
  std::wstring verb = step.substr(0, colon), arg = colon == std::wstring::npos ? L"" : step.substr(colon + 1);
  if (verb == L"wait") {
    WaitForMain(arg.empty() ? 60 : std::wcstod(arg.c_str(), nullptr));
  } else if (verb == L"tab") {
    SelectTab(std::wcstol(arg.c_str(), nullptr, 10));
  } else if (verb == L"click") {
    HWND c = Control(arg);
    DWORD_PTR ignored;
    if (!SendMessageTimeoutW(c, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &ignored)) Fail(L"click not handled: " + arg);
    Sync();
  } else if (verb == L"post-click") {
    PostMessageW(Control(arg), BM_CLICK, 0, 0);
  } else if (verb == L"track") {
    ReleaseTrack(arg);
  } else if (verb == L"combo") {
    ChooseCombo(arg);
  } else if (verb == L"row") {
    SelectRow(std::wcstol(arg.c_str(), nullptr, 10));
  } else if (verb == L"repaint" || verb == L"time-repaint") {
    HWND page = PageWindow(arg);
    Sync();
    LARGE_INTEGER start, end, frequency;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Settle();
    QueryPerformanceCounter(&end);
    if (verb == L"time-repaint") {
      std::wprintf(L"repaint-ms:%ls=%lld\n", arg.c_str(), (end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
      std::fflush(stdout);
    }
  } else if (verb == L"message") {
    NeedMain();
    DWORD_PTR ignored;
    SendMessageTimeoutW(g_main, std::wcstoul(arg.c_str(), nullptr, 16), 0, 0, SMTO_NORMAL, 30000, &ignored);
  } else if (verb == L"print") {
    std::wprintf(L"%ls=%ls\n", arg.c_str(), Value(arg).c_str());
    std::fflush(stdout);
  } else if (verb == L"expect") {
    auto eq = arg.rfind(L'=');
    if (eq == std::wstring::npos) Fail(L"expected WHAT:REF=VALUE");
    std::wstring got = Value(arg.substr(0, eq)), want = arg.substr(eq + 1);
    if (got != want) Fail(arg.substr(0, eq) + L" is " + got + L", expected " + want);
  } else if (verb == L"ok") {
    EndDialogWith(IDOK);
  } else if (verb == L"cancel") {
    EndDialogWith(IDCANCEL);
  } else if (verb == L"sleep") {
    Sleep(std::wcstoul(arg.c_str(), nullptr, 10));
  } else {
    Fail(L"unknown step " + step);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) Step(argv[i]);
  return 0;
}
