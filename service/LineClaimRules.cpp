#include "LineClaimRules.h"

namespace touchservice {

SessionStep OnSessionChange(unsigned change) {
  switch (change) {
    case kConsoleDisconnect:
    case kRemoteDisconnect:
      return SessionStep::LetGo;
    case kConsoleConnect:
    case kRemoteConnect:
      return SessionStep::TakeBack;
    default:  // lock, unlock, log-on, log-off, remote control
      return SessionStep::Keep;
  }
}

int BusyPortRetryMs(int attempt) {
  int ms = kBusyRetryFirstMs;
  for (int i = 1; i < attempt && ms < kBusyRetryMostMs; ++i) ms *= 2;
  return ms < kBusyRetryMostMs ? ms : kBusyRetryMostMs;
}

}  // namespace touchservice
