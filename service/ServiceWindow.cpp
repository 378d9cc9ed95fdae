#include "ServiceWindow.h"

#include <dbt.h>
#include <wtsapi32.h>
extern "C" {  // MinGW's HID header declares no C linkage
#include <hidsdi.h>
}

#include "LineClaimRules.h"
#include "ServiceFigures.h"
#include "sensilink/src/DeviceWatch.h"
#include "sensilink/src/Frames.h"
#include "sensilink/src/Library.h"
#include "sensilink/src/ServicePipe.h"
#include "sensilink/src/ServiceLink.h"

namespace touchservice {

namespace {

constexpr UINT kLineOpened = WM_APP + 1;
constexpr UINT kPipeRescan = WM_APP + 2;    // from the exchange pipe's thread (wParam: its ticket), waited for
constexpr UINT kWordsNoticed = WM_APP + 3;  // from a line: an exchange changed word 51 or 55
constexpr UINT_PTR kRescanTimer = 1, kWatchTimer = 2, kBusyRetryTimer = 3, kWordsTimer = 4;
constexpr UINT kWatchEveryMs = 1000;       // the settings store and the split
constexpr UINT kWordsAgainEveryMs = 1000;  // a word read that brought no answer
constexpr int kWordAttempts = 2;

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

int BaudFor(sensilink::Library& library, const std::string& port) {
  if (int fixed = library.GetConfig().BaudFor(port)) return fixed;
  if (int known = library.Settings().PortBaud(port)) return known;
  return 115200;
}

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
  OpenLines();
  ScheduleBusyRetry(true);
  m_hidSounds = std::make_unique<HidContactSounds>(m_settings, *m_sound);
  m_hidSounds->Follow();
  m_exchanges = std::make_unique<ExchangeServer>(m_lines, *m_published, m_hWnd, kPipeRescan);
  ::SetTimer(m_hWnd, kWatchTimer, kWatchEveryMs, nullptr);
  return true;
}

void ServiceWindow::Shutdown() {
  if (m_ended) return;
  m_ended = true;
  for (UINT_PTR timer : {kRescanTimer, kWatchTimer, kBusyRetryTimer, kWordsTimer}) ::KillTimer(m_hWnd, timer);
  if (m_sessionNotified) ::WTSUnRegisterSessionNotification(m_hWnd);
  StopLines();          // exchanges in progress return at once
  m_exchanges.reset();  // ends every connection
  m_published.reset();  // programs no longer take the list
  m_lines.Set({});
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
  if (m_ended) return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
  switch (message) {
    case sensilink::kServiceRescan:
      TraceNote("touch service", "rescan asked for");
      Rescan();
      return 0;
    case kPipeRescan:
      PipeRescan(wParam);
      return 0;
    case sensilink::kServiceExchangeBegins: {
      ForegroundExchange& e = m_foreground[static_cast<DWORD>(wParam)];
      if (e.depth++ == 0) e.since = ::GetTickCount();
      return 0;
    }
    case sensilink::kServiceExchangeEnds: {
      auto found = m_foreground.find(static_cast<DWORD>(wParam));
      if (found != m_foreground.end() && --found->second.depth <= 0) m_foreground.erase(found);
      if (m_rescanWaiting && !ForegroundExchangeRuns()) ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      return 0;
    }
    case sensilink::kServiceReportMode:
      for (auto& line : m_lines.All()) ReadControllerWords(*line);
      PlaceAll();
      return 0;
    case sensilink::kServiceSoundFiles:
      m_settings.ReloadSoundFiles();
      TraceNote("touch service", "sound files read again");
      return 0;
    case kLineOpened:
    case kWordsNoticed:
      for (auto& line : m_lines.All())
        if (line->Setup().id == lParam) {
          if (message == kLineOpened)
            ReadControllerWords(*line);
          else
            TakeWordNotice(*line, UnpackNotice(static_cast<uint32_t>(wParam)));
          PlaceAll();
        }
      return 0;
    case WM_DEVICECHANGE:
      if (IsHidInterfaceChange(lParam)) {
        // The contact-event readers alone follow it: the serial lines stay as they are.
        if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) && m_hidSounds) m_hidSounds->Follow();
      } else if (sensilink::IsControllerDeviceChange(wParam, lParam)) {
        DeviceChanged();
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
        if (ForegroundExchangeRuns()) {
          m_rescanWaiting = true;
        } else {
          m_rescanWaiting = false;
          Rescan();
        }
      } else if (wParam == kBusyRetryTimer) {
        ::KillTimer(m_hWnd, kBusyRetryTimer);
        RetryBusyPorts();
      } else if (wParam == kWordsTimer) {
        ReadDueWords();
      } else if (wParam == kWatchTimer) {
        NoteMemory();
        if (m_settings.StoreChanged()) {
          m_settings.Reload();
          TraceNote("touch service", "library settings read again");
        }
        PlaceAll();  // a split stored by the Monitor page
        if (m_rescanWaiting && !ForegroundExchangeRuns()) ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      }
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(m_hWnd);
      return 0;
    case WM_WTSSESSION_CHANGE:
      SessionChanged(static_cast<unsigned>(wParam));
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

bool ServiceWindow::ForegroundExchangeRuns() {
  const DWORD now = ::GetTickCount();
  for (auto it = m_foreground.begin(); it != m_foreground.end();) {
    if (now - it->second.since >= kForegroundExchangeLimitMs)
      it = m_foreground.erase(it);
    else
      ++it;
  }
  return !m_foreground.empty();
}

void ServiceWindow::DeviceChanged() {
  if (ForegroundExchangeRuns()) {
    m_rescanWaiting = true;
    TraceNote("touch service", "device change during a foreground exchange: rescan after it");
    return;
  }
  ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
}

// Every line released and closed at once, also one a program's exchange still holds on to
// (that exchange returns with nothing).
void ServiceWindow::StopLines() {
  for (auto& line : m_lines.All()) line->Stop();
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

void ServiceWindow::SessionChanged(unsigned change) {
  switch (OnSessionChange(change)) {
    case SessionStep::LetGo:
      if (m_away) return;
      m_away = true;
      ::KillTimer(m_hWnd, kBusyRetryTimer);
      StopLines();  // another session's service may take the ports now
      m_lines.Set({});
      m_words.clear();
      PublishList();
      TraceNote("touch service",
                "the session left its display (change " + std::to_string(change) + "): the lines are let go");
      return;
    case SessionStep::TakeBack:
      if (!m_away) return;
      m_away = false;
      TraceNote("touch service", "the session is back on its display (change " + std::to_string(change) +
                                     "): the lines are taken again");
      Rescan();
      return;
    case SessionStep::Keep:
      return;
  }
}

// A rescan a program asked for through the pipe; one rescan serves every request that
// came before it began.
void ServiceWindow::PipeRescan(WPARAM ticket) {
  if (!m_exchanges || !m_exchanges->RescanWanted(ticket)) return;
  const uint64_t served = m_exchanges->BeginRescan();
  TraceNote("touch service", "rescan asked for through the pipe");
  Rescan();
  m_exchanges->Rescanned(served);
}

// The library drops the controllers whose ports the system no longer has and probes the
// ports that have none; the lines of the controllers that stayed go on (their ports are
// never probed from under them), and the list is published once, when it is whole.
void ServiceWindow::Rescan() {
  if (m_away) {
    TraceNote("touch service", "no rescan while the session is away from its display");
    return;
  }
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    library.RescanChangedPorts();
  }
  OpenLines();
  ScheduleBusyRetry(true);
}

// Ports that were busy at the last probe are probed again, less often each time up to
// a bound, for as long as they stay busy.
void ServiceWindow::ScheduleBusyRetry(bool afresh) {
  size_t busy = 0;
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    busy = library.BusyPorts().size();
  }
  if (afresh) m_busyAttempts = 0;
  if (busy == 0 || m_away) {
    m_busyAttempts = 0;
    ::KillTimer(m_hWnd, kBusyRetryTimer);
    return;
  }
  const int waitMs = BusyPortRetryMs(++m_busyAttempts);
  if (m_busyAttempts == 1)
    TraceNote("touch service",
              std::to_string(busy) + " port(s) busy: probed again in " + std::to_string(waitMs) + " ms, and later");
  ::SetTimer(m_hWnd, kBusyRetryTimer, static_cast<UINT>(waitMs), nullptr);
}

void ServiceWindow::RetryBusyPorts() {
  if (m_away) return;
  int found = 0;
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    found = library.ProbeBusyPorts();
  }
  if (found > 0) OpenLines();
  ScheduleBusyRetry(false);
}

// A line for every serial controller the library lists: the one it has, or a new one.
void ServiceWindow::OpenLines() {
  sensilink::Library& library = sensilink::Library::Instance();
  std::vector<LineSetup> setups;
  std::vector<std::shared_ptr<ControllerLine>> lines;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    for (int i = 0; i < library.Count(); ++i) {
      sensilink::ControllerEntry* entry = library.ByIndex(i);
      if (!entry || entry->simulated || entry->hid || !entry->transport) continue;
      const std::string port = entry->transport->Where();
      std::shared_ptr<ControllerLine> held = m_lines.Find(port);
      if (held && held->Setup().name == entry->name) {
        lines.push_back(held);
        continue;
      }
      LineSetup setup;
      setup.port = port;
      setup.name = entry->name;
      setup.identity = entry->line.identity;
      setup.baud = BaudFor(library, setup.port);
      setup.notify = m_hWnd;
      setup.openedMessage = kLineOpened;
      setup.wordsMessage = kWordsNoticed;
      setup.id = m_nextLineId++;
      entry->transport->Close();  // the line below holds the port from now on
      setups.push_back(setup);
      lines.push_back(nullptr);
    }
  }
  std::string list;
  size_t made = 0;
  for (auto& line : lines) {
    if (!line) line = std::make_shared<ControllerLine>(setups[made++], m_settings, *m_sound);
    list += " " + line->Setup().port + " (" + line->Setup().name + ")";
  }
  for (auto it = m_words.begin(); it != m_words.end();) {
    bool kept = false;
    for (auto& line : lines) kept = kept || line->Setup().id == it->first;
    it = kept ? std::next(it) : m_words.erase(it);
  }
  m_lines.Set(std::move(lines));
  PublishList();
  TraceNote("touch service", std::to_string(m_lines.All().size()) + " serial controller(s):" + list);
}

void ServiceWindow::PublishList() {
  if (m_published) m_published->Publish(m_lines.Controllers());
}

// Word 55 (the display) and 51 (the report mode) of one controller, read on its line. A
// word that brings no answer keeps what was known and is read again a second later.
void ServiceWindow::ReadControllerWords(ControllerLine& line) {
  sensilink::Library& library = sensilink::Library::Instance();
  int timeout = 50;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    timeout = library.GetConfig().receiveTimeoutMs;
  }
  auto read = [&](int word) -> WordRead {
    for (int attempt = 0; attempt < kWordAttempts; ++attempt) {
      const std::string reply = line.Exchange(sensilink::ReadWordRequest(word), timeout);
      if (auto value = sensilink::ParseWordReply(reply)) return {WordRead::Kind::Value, *value};
      if (sensilink::IsRefusal(reply)) return {WordRead::Kind::Refused, 0};
    }
    return {};
  };
  LineWords& words = m_words[line.Setup().id];
  words.display.Take(read(protocol::kDisplayNumberWord));
  words.mode.Take(read(protocol::kReportModeWord));
  auto shown = [](const KnownWord& w) {
    return (w.value ? std::to_string(*w.value) : std::string("unknown")) + (w.readDue ? " (no answer)" : "");
  };
  TraceNote(line.Setup().port,
            "touch service: display word " + shown(words.display) + ", report mode " + shown(words.mode));
  if (words.display.readDue || words.mode.readDue) ::SetTimer(m_hWnd, kWordsTimer, kWordsAgainEveryMs, nullptr);
}

void ServiceWindow::TakeWordNotice(ControllerLine& line, const WordNotice& notice) {
  if (notice.kind == WordNotice::Kind::Reread) {
    ReadControllerWords(line);
    return;
  }
  LineWords& words = m_words[line.Setup().id];
  const bool display = notice.word == protocol::kDisplayNumberWord;
  (display ? words.display : words.mode).Written(notice.value);
  TraceNote(line.Setup().port, std::string("touch service: ") + (display ? "display word " : "report mode ") +
                                   std::to_string(notice.value) + " written through the line");
}

void ServiceWindow::ReadDueWords() {
  bool due = false;
  for (auto& line : m_lines.All()) {
    const LineWords& words = m_words[line->Setup().id];
    if (!words.display.readDue && !words.mode.readDue) continue;
    ReadControllerWords(*line);
    const LineWords& after = m_words[line->Setup().id];
    due = due || after.display.readDue || after.mode.readDue;
  }
  if (!due) ::KillTimer(m_hWnd, kWordsTimer);
  PlaceAll();
}

void ServiceWindow::PlaceAll() {
  std::vector<monitor::Rect> placed;
  const auto lines = m_lines.All();
  for (auto& line : lines) {
    auto found = m_words.find(line->Setup().id);
    if (found == m_words.end() || !found->second.display.value) {  // not yet known: its reports wait
      placed.push_back({});
      continue;
    }
    const monitor::Rect r = DisplayRect(DisplayNumberOfWord(*found->second.display.value));
    placed.push_back(r);
    line->SetDisplay(r);
  }
  if (placed != m_placed && TraceOn())
    for (size_t i = 0; i < placed.size() && i < lines.size(); ++i)
      TraceNote(lines[i]->Setup().port, "touch service: touches go to " + std::to_string(placed[i].left) + "," +
                                            std::to_string(placed[i].top) + ".." + std::to_string(placed[i].right) +
                                            "," + std::to_string(placed[i].bottom));
  m_placed = placed;
}

}  // namespace touchservice
