/*
 * Runs the touch service on one window's messages: the library finds the controllers, each serial
 * one gets a line of its own, and each line is told the display its touches go to. Create builds
 * the window, sounds, lines and pipe, and from then on Handle turns messages and two timers into
 * rescans, word reads and placements. A rescan drops the lines, lets the library probe, and opens
 * new lines under new ids, which also key m_displayOf. Foreground exchanges, counted by process,
 * put off the rescans that device changes cause, but not those asked for by message.
 */
#include "ServiceWindow.h"

#include <dbt.h>
extern "C" {  // MinGW's HID header declares no C linkage
#include <hidsdi.h>
}

#include "ServiceFigures.h"
#include "sensilink/src/Frames.h"
#include "sensilink/src/Library.h"
#include "sensilink/src/ServicePipe.h"
#include "sensilink/src/ServiceLink.h"

namespace touchservice {

namespace {

constexpr UINT kLineOpened = WM_APP + 1;
constexpr UINT kPipeRescan = WM_APP + 2;  // from the exchange pipe's thread, waited for
constexpr UINT_PTR kRescanTimer = 1, kWatchTimer = 2;
constexpr UINT kWatchEveryMs = 1000;  // the settings store and the split
constexpr int kWordAttempts = 2;

// A HID device interface that arrived or left.
bool IsHidInterfaceChange(LPARAM lParam) {
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
  // The type is checked before the cast below, because only a device interface broadcast has the
  // dbcc_classguid field.
  if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return false;
  GUID hid;
  HidD_GetHidGuid(&hid);
  return ::IsEqualGUID(reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam)->dbcc_classguid, hid);
}

// COM ports' device interface class.
const GUID kComPortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

// A speed fixed in the configuration wins over the one stored for the port; 0 from either means
// not known, and 115200 is the last resort.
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
  // The same filter is registered a second time with the HID class, so the window hears of both
  // kinds of interface; IsHidInterfaceChange tells them apart later.
  HidD_GetHidGuid(&filter.dbcc_classguid);  // our HID controllers' contact events
  ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);

  m_sound = std::make_unique<TouchSound>();
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    sensilink::MarkInsideService();
    library.Initialize();  // finds the controllers
  }
  m_settings.Reload();
  m_settings.ReloadSoundFiles();
  OpenLines();
  m_hidSounds = std::make_unique<HidContactSounds>(m_settings, *m_sound);
  m_hidSounds->Follow();
  // Made after OpenLines, so the pipe starts with the lines already in the registry. It asks for a
  // rescan by sending kPipeRescan to this window.
  m_exchanges = std::make_unique<ExchangeServer>(m_lines, m_hWnd, kPipeRescan);
  // The list is published once the pipe takes the exchanges of the programs that read it.
  if (m_exchanges->Listening()) {
    m_published = std::make_unique<ListPublisher>(m_hWnd);
    PublishList();
  }
  ::SetTimer(m_hWnd, kWatchTimer, kWatchEveryMs, nullptr);
  return true;
}

void ServiceWindow::Shutdown() {
  // The order matters: the published list goes before the pipe it leads programs to, the pipe
  // before the lines it uses, and the HID sounds before the TouchSound they hold a reference to.
  m_published.reset();
  m_exchanges.reset();
  m_lines.Set({});
  m_hidSounds.reset();
  m_sound.reset();
}

LRESULT CALLBACK ServiceWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // CreateWindowExW sends this message before it returns, so the pointer and m_hWnd are set here
  // for the messages that follow during creation. Messages that come earlier find no pointer and
  // go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ServiceWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = window;
  }
  auto* self = reinterpret_cast<ServiceWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ServiceWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case sensilink::kServiceRescan:
    // Both requests rescan at once, even during a foreground exchange. The handler returns after
    // the rescan is done, so a sender that waits finds the new lines in place.
    case kPipeRescan:
      TraceNote("touch service", message == kPipeRescan ? "rescan asked for through the pipe" : "rescan asked for");
      Rescan();
      return 0;
    case sensilink::kServiceExchangeBegins: {
      ForegroundExchange& e = m_foreground[static_cast<DWORD>(wParam)];
      // Begins may nest, and the time is taken at the first one, so further begins do not extend
      // the limit on holding rescans back.
      if (e.depth++ == 0) e.since = ::GetTickCount();
      return 0;
    }
    case sensilink::kServiceExchangeEnds: {
      auto found = m_foreground.find(static_cast<DWORD>(wParam));
      // An end without a known begin is ignored; this happens when the entry has already run out
      // in ForegroundExchangeRuns.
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
      // Ids are not handed out again after a rescan, so a late message from a replaced line
      // matches nothing here.
      for (auto& line : m_lines.All())
        if (line->Setup().id == lParam) {
          ReadControllerWords(*line);
          PlaceAll();
        }
      return 0;
    case WM_DEVICECHANGE:
      if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) {
        if (IsHidInterfaceChange(lParam))
          m_hidSounds->Follow();  // the serial lines stay as they are
        else
          DeviceChanged();
      }
      return TRUE;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
      // The settings are read again and the lines placed again, since the display rectangles may
      // have changed.
      m_settings.Reload();
      PlaceAll();
      return 0;
    case WM_TIMER:
      if (wParam == kRescanTimer) {
        ::KillTimer(m_hWnd, kRescanTimer);
        // Asked again here because an exchange may have begun while the timer ran; the rescan then
        // stays pending.
        if (ForegroundExchangeRuns()) {
          m_rescanWaiting = true;
        } else {
          m_rescanWaiting = false;
          Rescan();
        }
      } else if (wParam == kWatchTimer) {
        NoteMemory();
        if (m_settings.StoreChanged()) {
          m_settings.Reload();
          TraceNote("touch service", "library settings read again");
        }
        PlaceAll();  // a split stored by the Monitor page
        // Catches the exchange that ran out without an end message, for instance because its
        // program was killed: no other event would start the waiting rescan. The 300 ms timer
        // fires before the next watch tick, so this does not keep pushing it back.
        if (m_rescanWaiting && !ForegroundExchangeRuns()) ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
      }
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(m_hWnd);
      return 0;
    case WM_DESTROY:  // also sent by other processes (the uninstaller) to end the service
    case WM_ENDSESSION:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

bool ServiceWindow::ForegroundExchangeRuns() {
  const DWORD now = ::GetTickCount();
  for (auto it = m_foreground.begin(); it != m_foreground.end();) {
    // Unsigned subtraction stays right when the tick count wraps: since 0xFFFFFF00 and now 0x100
    // give 0x200, or 512 ms. Entries at the limit are erased while asking, so the call also cleans
    // the map.
    if (now - it->second.since >= kForegroundExchangeLimitMs)
      it = m_foreground.erase(it);
    else
      ++it;
  }
  return !m_foreground.empty();
}

// Setting a timer that is already running restarts it, so a burst ends in one rescan: changes at 0
// ms and 200 ms rescan at about 500 ms. During an exchange only the flag is set, and the end
// message or the watch timer starts the timer.
void ServiceWindow::DeviceChanged() {
  if (ForegroundExchangeRuns()) {
    m_rescanWaiting = true;
    TraceNote("touch service", "device change during a foreground exchange: rescan after it");
    return;
  }
  ::SetTimer(m_hWnd, kRescanTimer, kRescanSettleMs, nullptr);
}

// The lines let go of their ports for the probe (the library's own discovery), then
// take the controllers it found.
void ServiceWindow::Rescan() {
  // The empty list is published at once, so that programs do not go by lines that are gone while
  // the probe runs. The displays are forgotten too, as the new lines get new ids.
  m_lines.Set({});
  PublishList();
  m_displayOf.clear();
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    library.ScanSerial();
  }
  OpenLines();
}

void ServiceWindow::OpenLines() {
  sensilink::Library& library = sensilink::Library::Instance();
  std::vector<LineSetup> setups;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    for (int i = 0; i < library.Count(); ++i) {
      sensilink::ControllerEntry* entry = library.ByIndex(i);
      // Simulated and HID controllers get no line, and neither does an entry without a transport,
      // which has no port to open.
      if (!entry || entry->simulated || entry->hid || !entry->transport) continue;
      LineSetup setup;
      setup.port = entry->transport->Where();
      setup.name = entry->name;
      setup.baud = BaudFor(library, setup.port);
      setup.notify = m_hWnd;
      setup.openedMessage = kLineOpened;
      setup.id = m_nextLineId++;
      entry->transport->Close();  // the line below holds the port from now on
      setups.push_back(setup);
    }
  }
  // The lines are made after the library's lock is released; the setups hold all they need from
  // the entries.
  std::string list;
  std::vector<std::shared_ptr<ControllerLine>> lines;
  for (const LineSetup& setup : setups) {
    list += " " + setup.port + " (" + setup.name + ")";
    lines.push_back(std::make_shared<ControllerLine>(setup, m_settings, *m_sound));
  }
  m_lines.Set(std::move(lines));
  PublishList();
  TraceNote("touch service", std::to_string(setups.size()) + " serial controller(s):" + list);
}

void ServiceWindow::PublishList() {
  if (m_published) m_published->Publish(m_lines.Controllers());
}

// Word 55 (the display) and 51 (the report mode) of one controller, read on its line.
void ServiceWindow::ReadControllerWords(ControllerLine& line) {
  sensilink::Library& library = sensilink::Library::Instance();
  // Copied under the lock and used outside it, so that other users of the library are not kept
  // waiting while a controller answers.
  int timeout = 50;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    timeout = library.GetConfig().receiveTimeoutMs;
  }
  // Gives -1 when neither attempt brings a reply that parses. A word is unsigned 16 bits, so -1
  // cannot be mistaken for a value.
  auto read = [&](int word) -> int {
    for (int attempt = 0; attempt < kWordAttempts; ++attempt) {
      const std::string reply = line.Exchange(sensilink::ReadWordRequest(word), timeout);
      if (auto value = sensilink::ParseWordReply(reply)) return *value;
    }
    return -1;
  };
  // The word counts from 0 and m_displayOf from 1: word 1 means display 2. The word is taken as
  // signed, so 65535 becomes -1 and is stored as 0.
  const int display = read(protocol::kDisplayNumberWord);
  // The report mode goes no further than the trace below; the placement depends on the display
  // word alone.
  const int mode = read(protocol::kReportModeWord);
  // A controller that does not say goes where the factory's 0 sends it: display 1.
  m_displayOf[line.Setup().id] = display >= 0 ? static_cast<int16_t>(display) + 1 : 1;
  TraceNote(line.Setup().port,
            "touch service: display word " + std::to_string(display) + ", report mode " + std::to_string(mode));
}

void ServiceWindow::PlaceAll() {
  std::vector<monitor::Rect> placed;
  const auto lines = m_lines.All();
  for (auto& line : lines) {
    auto found = m_displayOf.find(line->Setup().id);
    if (found == m_displayOf.end()) {
      // A line whose words have not been read yet keeps the display it has. The empty rectangle
      // holds its place, so that placed and lines share their indexes in the trace.
      placed.push_back({});
      continue;
    }
    const monitor::Rect r = DisplayRect(found->second);
    placed.push_back(r);
    line->SetDisplay(r);
  }
  // The watch timer comes here every second, so the trace is written only when a rectangle or the
  // number of lines has changed.
  if (placed != m_placed && TraceOn())
    for (size_t i = 0; i < placed.size() && i < lines.size(); ++i)
      TraceNote(lines[i]->Setup().port, "touch service: touches go to " + std::to_string(placed[i].left) + "," +
                                            std::to_string(placed[i].top) + ".." + std::to_string(placed[i].right) +
                                            "," + std::to_string(placed[i].bottom));
  m_placed = placed;
}

}  // namespace touchservice
