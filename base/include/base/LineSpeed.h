// The terminal speed constant for a serial line rate, shared by the library's serial
// transport and touchsim's far end of the line (POSIX systems only).
#ifndef ZENTROVA_BASE_LINESPEED_H
#define ZENTROVA_BASE_LINESPEED_H

#include <termios.h>

namespace base {

// B0 for a rate the system has no constant for.
inline speed_t LineSpeedOf(long baud) {
  struct Rate {
    long baud;
    speed_t speed;
  };
  static const Rate kRates[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},    {9600, B9600},
                                {19200, B19200},   {38400, B38400},   {57600, B57600},  {115200, B115200},
                                {230400, B230400}, {460800, B460800}, {921600, B921600}};
  for (const Rate& rate : kRates)
    if (rate.baud == baud) return rate.speed;
  return B0;
}

}  // namespace base

#endif
