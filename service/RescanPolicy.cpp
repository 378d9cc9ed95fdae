#include "RescanPolicy.h"

#include "ServiceTrace.h"

namespace touchservice {

void RescanPolicy::ExchangeBegins(DWORD process) {
  ForegroundExchange& e = m_foreground[process];
  if (e.depth++ == 0) e.since = ::GetTickCount();
}

bool RescanPolicy::ExchangeEnds(DWORD process) {
  auto found = m_foreground.find(process);
  if (found != m_foreground.end() && --found->second.depth <= 0) m_foreground.erase(found);
  return HeldBackRescanDue();
}

bool RescanPolicy::HeldBackRescanDue() {
  const bool due = m_rescanWaiting && !ForegroundExchangeRuns();
  if (due) m_settling = true;
  return due;
}

bool RescanPolicy::Settled() {
  m_settling = false;
  if (ForegroundExchangeRuns()) {
    m_rescanWaiting = true;
    return false;
  }
  m_rescanWaiting = false;
  return true;
}

bool RescanPolicy::ForegroundExchangeRuns() {
  const DWORD now = ::GetTickCount();
  for (auto it = m_foreground.begin(); it != m_foreground.end();) {
    if (now - it->second.since >= kForegroundExchangeLimitMs)
      it = m_foreground.erase(it);
    else
      ++it;
  }
  return !m_foreground.empty();
}

bool RescanPolicy::DeviceChanged() {
  if (ForegroundExchangeRuns()) {
    m_rescanWaiting = true;
    TraceNote("touch service", "device change during a foreground exchange: rescan after it");
    return false;
  }
  // The wait that began with the burst's first change serves the ones after it: were each
  // to start it anew, a stream of broadcasts would put the rescan off for good.
  if (m_settling) return false;
  m_settling = true;
  return true;
}

}  // namespace touchservice
