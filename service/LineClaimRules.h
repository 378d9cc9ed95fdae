// When the service holds its controllers' ports. Plain code; the window applies it.
//
// A session that leaves its display (fast user switching puts another user's session
// on the console, a remote session disconnects) lets go of the ports: the user in front
// of the panel now has a service of their own that needs them, and a disconnected
// session has no input desktop for touches. It takes them again when it is connected
// again. A locked session keeps them: it still has the console (a service of another
// session that wants the ports finds them busy and probes again, until a switch
// disconnects this one), touches work again the moment it is unlocked (no rescan
// first), and a release the lock screen refused is owed (InputDeliveryRules.h).
//
// A port found busy at a scan (held by another session's service that has not let go
// yet, or by another program) is probed again after a while, longer each time up to a
// bound, for as long as it stays busy: a port taken by somebody else is never given up
// for good.
#pragma once

namespace touchservice {

// The session change codes (wParam of WM_WTSSESSION_CHANGE).
constexpr unsigned kConsoleConnect = 1, kConsoleDisconnect = 2, kRemoteConnect = 3, kRemoteDisconnect = 4,
                   kSessionLock = 7, kSessionUnlock = 8;

enum class SessionStep { Keep, LetGo, TakeBack };
SessionStep OnSessionChange(unsigned change);

constexpr int kBusyRetryFirstMs = 2000, kBusyRetryMostMs = 8000;
// How long after its `attempt`-th busy scan (1, 2, ...) a busy port is probed again.
int BusyPortRetryMs(int attempt);

}  // namespace touchservice
