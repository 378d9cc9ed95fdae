// The line settings of every controller port (Windows): 8 data bits, no parity, one stop
// bit, no flow control, at a rate; shared by the library's serial transport and the touch
// service's lines.
#ifndef SENSILINK_COMM_SETTINGS_H
#define SENSILINK_COMM_SETTINGS_H

#ifdef _WIN32
#include <windows.h>

namespace sensilink {

// True when the port runs at `baud` afterwards (a pseudo-terminal refuses some of the
// settings, DTR and RTS; that is no failure).
bool ApplyLineSettings(HANDLE port, int baud);

}  // namespace sensilink

#endif
#endif
