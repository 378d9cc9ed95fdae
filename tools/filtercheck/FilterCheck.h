// filtercheck: tells whether touch controllers are present and whether the HID filter
// driver answers, by its exit code, one line on standard output and the marker file.
//
//   no controller                   "There is no touch panel.\n"   exit 1, marker untouched
//   controllers, driver answers >0  "Filter driver exitst.\n"      exit 0, marker "ok"
//   controllers, driver answers 0   (nothing)                      exit 1, marker untouched
//
// A marker file that cannot be written is not reported as success: the tool prints
// "filtercheck: cannot write <path>" on standard error, no line on standard output,
// and exits with 1.
#pragma once

#include <cstdio>
#include <functional>

constexpr const char kFilterMarkerPath[] = "./filter.txt";

// The device side of the probe, so that tests can answer in the driver's place.
class FilterDevice {
 public:
  virtual ~FilterDevice() = default;
  // Opens the filter driver's device; false when it does not open.
  virtual bool Open() = 0;
  // The probe request: no input, `outputSize` bytes of output; `returned` is set to 0
  // beforehand by the caller and receives the byte count the driver reports.
  virtual void Control(unsigned char* output, unsigned long outputSize, unsigned long* returned) = 0;
  virtual void Close() = 0;
};

// The probe: the driver's output byte when exactly one byte came back, else 0.
unsigned char ProbeFilterDriver(FilterDevice& device);

// The tool's main steps after start-up; `probe` runs the probe. Returns the exit code.
int RunFilterCheck(const std::function<unsigned char()>& probe, std::FILE* out, std::FILE* err,
                   const char* markerPath = kFilterMarkerPath);

#ifdef _WIN32
// "\\.\HidFltMgr" opened for reading and writing, control code 0x2200B8.
class HidFilterDevice : public FilterDevice {
 public:
  bool Open() override;
  void Control(unsigned char* output, unsigned long outputSize, unsigned long* returned) override;
  void Close() override;

 private:
  void* m_handle = nullptr;
};
#endif
