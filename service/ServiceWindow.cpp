#include "ServiceWindow.h"

#include <dbt.h>
#include <wtsapi32.h>
#include "base/SystemHid.h"

#include "ServiceDisplays.h"
#include "ServiceTrace.h"
#include "ServiceFigures.h"
#include "sensilink/src/DeviceWatch.h"
#include "sensilink/src/Frames.h"
#include "sensilink/src/Library.h"
#include "sensilink/src/ServicePipe.h"
#include "sensilink/src/ServiceLink.h"

namespace touchservice {

namespace {

// kLineOpened and kWordsNoticed (WM_APP + 1 and + 3) come from the lines (LineFleet.h).
constexpr UINT kPipeRescan = WM_APP + 2;  // from the exchange pipe's thread (wParam: its ticket), waited for
constexpr UINT_PTR kRescanTimer = 1,
                   kWatchTimer = 2;   // kBusyRetryTimer 3 (LineFleet.h), kWordsTimer 4 (LinePlacement.h)
constexpr UINT kWatchEveryMs = 1000;  // the settings store and the split

// A HID device interface that arrived or left.
bool IsHidInterfaceChange(LPARAM lParam) {
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
  if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return false;
  GUID hid;
  HidD_GetHidGuid(&hid);
  return ::IsEqualGUID(reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam)->dbcc_classguid, hid);
}

// COM ports' device interface class.
const GUID kComPortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

}  // namespace

bool ServiceWindow::Create() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = sensilink::kServiceWindowClass;
  if (!::RegisterClassW(&wc)) return false;
  // A top-level window (never shown), so that FindWindow finds it and device changes reach it.
  m_hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"Sensilink touch service", WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, wc.hInstance, this);
  if (!m_hWnd) return false;
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kComPortInterface;
  ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  HidD_GetHidGuid(&filter.dbcc_classguid);  // our HID controllers' contact events
  ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  m_sessionNotified = ::WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (!m_sessionNotified) TraceNote("touch service", "session changes cannot be followed");

  m_sound = std::make_unique<TouchSound>();
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    sensilink::MarkInsideService();
    library.Initialize();  // finds the controllers
  }
  m_settings.Reload();
  m_settings.ReloadSoundFiles();
  // The list shows while the pipe takes the exchanges of the programs that read it.
  m_published = std::make_unique<ListPublisher>(m_hWnd);
  m_placement = std::make_unique<LinePlacement>(m_hWnd);
  m_fleet = std::make_unique<LineFleet>(m_hWnd, m_settings, *m_sound, *m_placement, [this] { PublishList(); });
  m_fleet->OpenLines();
  m_fleet->ScheduleBusyRetry(true);
  m_hidSounds = std::make_unique<HidContactSounds>(m_settings, *m_sound);
  m_hidSounds->Follow();
  m_exchanges = std::make_unique<ExchangeServer>(m_fleet->Lines(), *m_published, m_hWnd, kPipeRescan);
  ::SetTimer(m_hWnd, kWatchTimer, kWatchEveryMs, nullptr);
  return true;
}

void ServiceWindow::Shutdown() {
  if (m_ended) return;
  m_ended = true;
  for (UINT_PTR timer : {kRescanTimer, kWatchTimer, kBusyRetryTimer, kWordsTimer}) ::KillTimer(m_hWnd, timer);
  if (m_sessionNotified) ::WTSUnRegisterSessionNotification(m_hWnd);
  if (m_fleet) m_fleet->StopLines();  // exchanges in progress return at once
  m_exchanges.reset();                // ends every connection
  m_published.reset();                // programs no longer take the list
  if (m_fleet) m_fleet->Lines().Set({});
  m_hidSounds.reset();
  m_sound.reset();
}

LRESULT CALLBACK ServiceWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ServiceWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = window;
  }
  auto* self = reinterpret_cast<ServiceWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ServiceWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the lines are made (within Create) only the window's own messages are taken.
  if (m_ended || (!m_fleet && message != WM_CLOSE && message != WM_DESTROY))
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
  switch (message) {
    case sensilink::kServiceRescan:
      TraceNote("touch service", "rescan asked for");
      m_fleet->Rescan();
      return 0;
    case kPipeRescan:
      PipeRescan(wParam);
      return 0;
    case sensilink::kServiceExchangeBegins:
      m_rescans.ExchangeBegins(static_cast<DWORD>(wParam));
      return 0;
    case sensilink::kServiceExchangeEnds:
      if (m_rescans.ExchangeEnds(static_cast<DWORD>(wParam)))
        ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      return 0;
    case sensilink::kServiceReportMode:
      for (auto& line : m_fleet->Lines().All()) m_placement->ReadControllerWords(*line);
      PlaceAll();
      return 0;
    case sensilink::kServiceSoundFiles:
      m_settings.ReloadSoundFiles();
      TraceNote("touch service", "sound files read again");
      return 0;
    case kLineOpened:
    case kWordsNoticed:
      for (auto& line : m_fleet->Lines().All())
        if (line->Setup().id == lParam) {
          if (message == kLineOpened)
            m_placement->ReadControllerWords(*line);
          else
            m_placement->TakeWordNotice(*line, UnpackNotice(static_cast<uint32_t>(wParam)));
          PlaceAll();
        }
      return 0;
    case WM_DEVICECHANGE:
      if (IsHidInterfaceChange(lParam)) {
        // The contact-event readers alone follow it: the serial lines stay as they are.
        if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) && m_hidSounds) m_hidSounds->Follow();
      } else if (sensilink::IsControllerDeviceChange(wParam, lParam)) {
        if (m_rescans.DeviceChanged()) ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      }
      return TRUE;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
      m_settings.Reload();
      PlaceAll();
      return 0;
    case WM_TIMER:
      if (wParam == kRescanTimer) {
        ::KillTimer(m_hWnd, kRescanTimer);
        if (m_rescans.Settled()) m_fleet->Rescan();
      } else if (wParam == kBusyRetryTimer) {
        ::KillTimer(m_hWnd, kBusyRetryTimer);
        m_fleet->RetryBusyPorts();
      } else if (wParam == kWordsTimer) {
        m_placement->ReadDueWords(m_fleet->Lines().All());
      } else if (wParam == kWatchTimer) {
        NoteMemory();
        if (m_settings.StoreChanged()) {
          m_settings.Reload();
          TraceNote("touch service", "library settings read again");
        }
        PlaceAll();  // a split stored by the Monitor page
        if (m_rescans.HeldBackRescanDue()) ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      }
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(m_hWnd);
      return 0;
    case WM_WTSSESSION_CHANGE:
      m_fleet->SessionChanged(static_cast<unsigned>(wParam));
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // nothing to save; the end itself comes with WM_ENDSESSION
    case WM_ENDSESSION:
      EndSession(wParam != FALSE);
      return 0;
    case WM_DESTROY:  // also sent by other processes (the uninstaller) to end the service
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// The session really ends (wParam TRUE): the process may be ended at any moment once
// this returns, so what is pressed is released and the lines closed here. A log-off
// that was cancelled (another program vetoed it, or the user did) leaves the service as
// it was: the session goes on and so do the touches.
void ServiceWindow::EndSession(bool ending) {
  if (!ending) {
    TraceNote("touch service", "the end of the session was cancelled: the service runs on");
    return;
  }
  TraceNote("touch service", "the session ends");
  Shutdown();
  ::PostQuitMessage(0);
}

// A rescan a program asked for through the pipe; one rescan serves every request that
// came before it began.
void ServiceWindow::PipeRescan(WPARAM ticket) {
  if (!m_exchanges || !m_exchanges->RescanWanted(ticket)) return;
  const uint64_t served = m_exchanges->BeginRescan();
  TraceNote("touch service", "rescan asked for through the pipe");
  m_fleet->Rescan();
  m_exchanges->Rescanned(served);
}

void ServiceWindow::PublishList() {
  if (m_published && m_fleet) m_published->Publish(m_fleet->Lines().Controllers());
}

void ServiceWindow::PlaceAll() { m_placement->PlaceAll(m_fleet->Lines().All()); }

}  // namespace touchservice
