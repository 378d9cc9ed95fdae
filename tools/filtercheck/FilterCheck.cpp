/*
 * Looks for touch panels, then asks the filter driver for one byte and reports the answer through
 * the exit code, a line of output and a marker file. RunFilterCheck starts the library before it
 * counts panels, and runs the probe only when the count is not 0.
 */
#include "FilterCheck.h"

#include "sensilink.h"

#ifdef _WIN32
#include <windows.h>
#endif

unsigned char ProbeFilterDriver(FilterDevice& device) {
  if (!device.Open()) return 0;
  unsigned char output = 0;
  unsigned long returned = 0;
  device.Control(&output, 1, &returned);
  // Any byte count other than 1, including 0, makes the result 0.
  unsigned char value = returned == 1 ? output : 0;
  device.Close();
  return value;
}

namespace {

// "ok" into the marker file, text mode; false when any step fails.
bool WriteMarker(const char* path) {
  std::FILE* marker = std::fopen(path, "w");
  if (!marker) return false;
  // fprintf returns the characters written, 2 for "ok"; fclose is checked too, since buffered text
  // may fail to reach the file only then.
  bool written = std::fprintf(marker, "%s", "ok") == 2;
  bool closed = std::fclose(marker) == 0;
  return written && closed;
}

}  // namespace

int RunFilterCheck(const std::function<unsigned char()>& probe, std::FILE* out, std::FILE* err,
                   const char* markerPath) {
  InitialSensilink(0, -1);
  if (GetTouchPanels() == 0) {
    std::fprintf(out, "There is no touch panel.\n");
    std::fflush(out);
    return 1;
  }
  if (probe() > 0) {
    // The marker comes before the success line, so that line appears only once the file is
    // written.
    if (!WriteMarker(markerPath)) {
      std::fprintf(err, "filtercheck: cannot write %s\n", markerPath);
      std::fflush(err);
      return 1;
    }
    std::fprintf(out, "Filter driver exitst.\n");
    std::fflush(out);
    return 0;
  }
  return 1;
}

#ifdef _WIN32
bool HidFilterDevice::Open() {
  HANDLE device = CreateFileA("\\\\.\\HidFltMgr", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE || device == nullptr) return false;
  m_handle = device;
  return true;
}

void HidFilterDevice::Control(unsigned char* output, unsigned long outputSize, unsigned long* returned) {
  DWORD count = 0;
  DeviceIoControl(static_cast<HANDLE>(m_handle), 0x2200B8, nullptr, 0, output, outputSize, &count, nullptr);
  *returned = count;
}

void HidFilterDevice::Close() {
  if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
  // Clearing the handle makes a second Close do nothing.
  m_handle = nullptr;
}
#endif
