/*
 * Runs the check with the HID filter device on Windows, elsewhere with a device that fails to
 * open.
 */
#include <cstdio>

#include "FilterCheck.h"

int main() {
#ifdef _WIN32
  HidFilterDevice device;
#else
  struct NoDevice : FilterDevice {
    bool Open() override { return false; }
    void Control(unsigned char*, unsigned long, unsigned long*) override {}
    void Close() override {}
  } device;
#endif
  return RunFilterCheck([&device] { return ProbeFilterDriver(device); }, stdout, stderr);
}
