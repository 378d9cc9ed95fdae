#include "LineFleet.h"

#include <utility>

#include "LineClaimRules.h"
#include "ServiceTrace.h"
#include "sensilink/src/Library.h"

namespace touchservice {

namespace {

int BaudFor(sensilink::Library& library, const std::string& port) {
  if (int fixed = library.GetConfig().BaudFor(port)) return fixed;
  if (int known = library.Settings().PortBaud(port)) return known;
  return 115200;
}

}  // namespace

LineFleet::LineFleet(HWND window, ServiceSettings& settings, TouchSound& sound, LinePlacement& placement,
                     std::function<void()> listChanged)
    : m_hWnd(window),
      m_settings(settings),
      m_sound(sound),
      m_placement(placement),
      m_listChanged(std::move(listChanged)) {}

// Every line released and closed at once, also one a program's exchange still holds on to
// (that exchange returns with nothing).
void LineFleet::StopLines() {
  for (auto& line : m_lines.All()) line->Stop();
}

void LineFleet::SessionChanged(unsigned change) {
  switch (OnSessionChange(change)) {
    case SessionStep::LetGo:
      if (m_away) return;
      m_away = true;
      ::KillTimer(m_hWnd, kBusyRetryTimer);
      StopLines();  // another session's service may take the ports now
      m_lines.Set({});
      m_placement.Clear();
      m_listChanged();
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

// The library drops the controllers whose ports the system no longer has and probes the
// ports that have none; the lines of the controllers that stayed go on (their ports are
// never probed from under them), and the list is published once, when it is whole.
void LineFleet::Rescan() {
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
void LineFleet::ScheduleBusyRetry(bool afresh) {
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

void LineFleet::RetryBusyPorts() {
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
void LineFleet::OpenLines() {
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
    if (!line) line = std::make_shared<ControllerLine>(setups[made++], m_settings, m_sound);
    list += " " + line->Setup().port + " (" + line->Setup().name + ")";
  }
  m_placement.KeepOnly(lines);
  m_lines.Set(std::move(lines));
  m_listChanged();
  TraceNote("touch service", std::to_string(m_lines.All().size()) + " serial controller(s):" + list);
}

}  // namespace touchservice
