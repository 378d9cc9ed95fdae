#include "pages/monitor/MonitorPage.h"

#include "pages/base/AppState.h"
#include "pages/base/ZentraKey.h"
#include "controller/CommandLines.h"
#include "pages/monitor/DisplayButton.h"
#include "text/UiFont.h"
#include "text/UiText.h"

monitor::MonitorTable MonitorTable;
monitor::DesktopBounds DesktopBounds;
uint32_t SplitDisplay = 0;
uint32_t SplitType = 0;
uint32_t SplitNumber = 0;

namespace {

MonitorSource g_monitorSource;

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  auto* monitors = reinterpret_cast<std::vector<monitor::Rect>*>(param);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info))
    monitors->push_back({info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom});
  return TRUE;
}

// The stored split values, read from HKLM "SOFTWARE\Zentra" (REG_DWORD; others count as absent).
monitor::SplitSettings LoadStoredSplit(int monitorCount) {
  ZentraKey key;
  if (!key) return {};
  return monitor::ValidateStoredSplit(
      monitorCount, [&key](const wchar_t* name) -> std::optional<uint32_t> { return key.ReadDword(name); });
}

}  // namespace

std::vector<monitor::Rect> SystemMonitors() {
  std::vector<monitor::Rect> monitors;
  if (!::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors))) return {};
  return monitors;
}

void SetMonitorSource(MonitorSource source) { g_monitorSource = std::move(source); }

int EnumerateMonitors() {
  return monitor::FillTable(MonitorTable, g_monitorSource ? g_monitorSource() : SystemMonitors());
}

const MessageMap CMonitorPage::messageMap{
    &CTabPage::messageMap,
    {
        OnMessageEntry(WM_PAINT, &CMonitorPage::OnPaint),
        // A click, not the second click of a double-click (BN_DOUBLECLICKED of an owner-drawn button).
        OnCommandRangeEntry(BN_CLICKED, IDC_DISPLAY_BTN_FIRST, IDC_DISPLAY_BTN_LAST, &CMonitorPage::OnDisplayClicked),
    }};

CMonitorPage::CMonitorPage() : CTabPage(IDD_MONITOR_PAGE) {}

CMonitorPage::~CMonitorPage() = default;

BOOL CMonitorPage::OnInitDialog() {
  CTabPage::OnInitDialog();
  ApplyUiText(m_hWnd, IDC_DISPLAY_STATIC, L"MONITORS_PAGE", L"IDC_DISPLAY_STATIC", true);

  SplitDisplay = SplitType = SplitNumber = 0;
  int count = EnumerateMonitors();
  DesktopBounds = monitor::ComputeDesktopBounds(MonitorTable);
  monitor::SplitSettings stored = LoadStoredSplit(count);
  SplitDisplay = stored.display;
  SplitType = stored.type;
  SplitNumber = stored.number;

  // The map lies inside frame 1012, in this page's own coordinates.
  const RECT frame = GetItemRect(IDC_DISPLAY_FRAME);
  m_frame = {frame.left, frame.top, frame.right, frame.bottom};
  DrawingArea = monitor::MapAreaInFrame(m_frame, DesktopBounds);
  LayoutPending = true;
  return TRUE;
}

void CMonitorPage::UpdateGUILanguage() {
  ApplyUiText(m_hWnd, IDC_DISPLAY_STATIC, L"MONITORS_PAGE", L"IDC_DISPLAY_STATIC", false);
}

LRESULT CMonitorPage::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  if (LayoutPending) LayOutButtons();
  return 0;
}

void CMonitorPage::DestroyButtons() {
  while (!m_buttons.empty()) {
    m_buttons.back()->DestroyWindow();
    m_buttons.pop_back();
  }
}

void CMonitorPage::LayOutButtons() {
  EnumerateMonitors();
  DesktopBounds = monitor::ComputeDesktopBounds(MonitorTable);
  DrawingArea = monitor::MapAreaInFrame(m_frame, DesktopBounds);
  monitor::ApplyDisplaySplit(MonitorTable, {SplitDisplay, SplitType, SplitNumber});
  // A display button that has the focus keeps it across the new layout (by its number).
  HWND focus = ::GetFocus();
  const bool buttonFocused = focus && ::GetParent(focus) == m_hWnd && ::GetDlgCtrlID(focus) >= IDC_DISPLAY_BTN_FIRST;
  const int focusedId = buttonFocused ? ::GetDlgCtrlID(focus) : 0;
  DestroyButtons();

  std::vector<monitor::Rect> rects = monitor::LayoutButtons(MonitorTable, DesktopBounds, DrawingArea);
  for (size_t k = 0; k < rects.size(); ++k) {
    auto button = std::make_unique<CDisplayButton>(this);
    const monitor::Rect& r = rects[k];
    RECT rect{r.left, r.top, r.right, r.bottom};
    // One group of tab stops: Tab reaches the displays, the arrows move between them.
    const DWORD group = k == 0 ? WS_GROUP : 0;
    button->Create(std::to_wstring(k + 1), WS_CHILD | WS_VISIBLE | WS_TABSTOP | group | BS_OWNERDRAW, rect, this,
                   static_cast<UINT>(IDC_DISPLAY_BTN_FIRST + k));
    m_buttons.push_back(std::move(button));
  }
  if (buttonFocused && !m_buttons.empty()) {
    HWND again = GetDlgItem(focusedId);
    ::SetFocus(again ? again : m_buttons.front()->m_hWnd);
  }
  LayoutPending = false;
}

void CMonitorPage::OnDisplayClicked(UINT id) { StartScreenmap(static_cast<int>(id) - (IDC_DISPLAY_BTN_FIRST - 1)); }

LRESULT CMonitorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DISPLAYCHANGE) LayoutPending = true;
  return CTabPage::WindowProc(message, wParam, lParam);
}
