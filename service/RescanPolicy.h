// When a device change rescans: after the changes that follow it have settled, and not
// while a program runs a foreground exchange (it would lose its controller mid-way),
// unless that program never ends it. The window keeps the timer; this keeps the rule.
#pragma once

#include <windows.h>

#include <map>

namespace touchservice {

// A device change waits this long for the ones that follow it (one rescan for all).
constexpr UINT kRescanSettleMs = 300;
// A program that began a foreground exchange and never ended it (it was killed) holds
// rescans back no longer than this.
constexpr DWORD kForegroundExchangeLimitMs = 10000;

class RescanPolicy {
 public:
  void ExchangeBegins(DWORD process);
  // True when a rescan held back by the exchanges is due to settle now.
  bool ExchangeEnds(DWORD process);
  // True when the settle wait starts now; false when one runs already (it serves this
  // change too) or the rescan waits for an exchange.
  bool DeviceChanged();
  // The settle wait is over: true to rescan now, false when an exchange holds it back.
  bool Settled();
  // True when a rescan held back by the exchanges is due to settle now.
  bool HeldBackRescanDue();

 private:
  bool ForegroundExchangeRuns();

  struct ForegroundExchange {
    int depth = 0;
    DWORD since = 0;
  };
  std::map<DWORD, ForegroundExchange> m_foreground;  // by process id
  bool m_rescanWaiting = false;                      // a device change came during a foreground exchange
  bool m_settling = false;                           // the settle wait runs
};

}  // namespace touchservice
