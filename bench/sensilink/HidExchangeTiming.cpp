// hid_exchange_timing: a word read over HID against the same exchange on a serial port,
// and the cost of one HID enumeration, for bench/sensilink/hid_bench.sh.
//
//   hid_exchange_timing direct PORT N   N reads of word 55 on PORT opened here directly
//                                       (115200 baud, 8N1): "direct_us MEDIAN P95"
//   hid_exchange_timing library N       the library's start, then N reads of word 55 of
//                                       every controller (SendData, ReceiveData):
//                                       "library_us INDEX PORT MEDIAN P95 FAILED", and N
//                                       rescans of the devices (ReenumDevice: one HID
//                                       enumeration each, no controller probed again):
//                                       "enumeration_us MEDIAN P95"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "sensilink.h"

namespace {

const unsigned char kReadWord55[] = {0x01, 'G', 'P', '3', '7', 0x0D};

struct Clock {
  LARGE_INTEGER frequency;
  Clock() { ::QueryPerformanceFrequency(&frequency); }
  LARGE_INTEGER Now() const {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t;
  }
  double Micros(LARGE_INTEGER from) const { return benchfigures::Seconds(from, Now(), frequency) * 1e6; }
};

void Print(const char* what, const std::string& detail, const std::vector<double>& samples, int failed = -1) {
  const benchfigures::Figures f = benchfigures::Summarize(samples);
  std::printf("%s%s %.0f %.0f", what, detail.c_str(), f.median, f.p95);
  if (failed >= 0) std::printf(" %d", failed);
  std::printf("\n");
}

int Direct(const char* port, int n) {
  const std::string path = std::string("\\\\.\\") + port;
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::printf("cannot open %s\n", port), 1;
  DCB dcb = {};
  dcb.DCBlength = sizeof dcb;
  ::GetCommState(h, &dcb);
  dcb.BaudRate = 115200;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  ::SetCommState(h, &dcb);
  COMMTIMEOUTS timeouts = {0, 0, 200, 0, 500};  // a read returns when the bytes asked for are in, 200 ms at most
  ::SetCommTimeouts(h, &timeouts);
  const Clock clock;
  std::vector<double> samples;
  for (int i = 0; i < n; ++i) {
    const LARGE_INTEGER t = clock.Now();
    DWORD done = 0;
    ::WriteFile(h, kReadWord55, sizeof kReadWord55, &done, nullptr);
    unsigned char reply[16];
    int got = 0;
    while (got < 6) {
      DWORD r = 0;
      if (!::ReadFile(h, reply + got, 6 - got, &r, nullptr) || r == 0) break;  // the reply's 6 bytes
      got += static_cast<int>(r);
      if (reply[got - 1] == 0x0D) break;
    }
    samples.push_back(clock.Micros(t));
  }
  ::CloseHandle(h);
  Print("direct_us", "", samples);
  return 0;
}

int Library(int n) {
  const Clock clock;
  const LARGE_INTEGER start = clock.Now();
  InitialSensilink(0, -1);
  std::printf("init_us %.0f\ncontrollers %d hid %d\n", clock.Micros(start), GetTouchPanels(), GetHIDTouchPanels());
  for (int index = 0; index < GetTouchPanels(); ++index) {
    char port[64] = {};
    GetControllerPort(index, port, sizeof port);
    const SL_HANDLE handle = OpenController(index);
    std::vector<double> samples;
    int failed = 0;
    for (int i = 0; i < n; ++i) {
      unsigned char reply[16] = {};
      const LARGE_INTEGER t = clock.Now();
      SendData(handle, kReadWord55, sizeof kReadWord55);
      const int got = ReceiveData(handle, reply, sizeof reply);
      samples.push_back(clock.Micros(t));
      if (got != 6 || reply[0] != 0x01 || reply[5] != 0x0D) ++failed;
    }
    Print("library_us ", std::to_string(index) + " " + port, samples, failed);
  }
  std::vector<double> rescans;
  for (int i = 0; i < n; ++i) {
    const LARGE_INTEGER t = clock.Now();
    ReenumDevice();
    rescans.push_back(clock.Micros(t));
  }
  Print("enumeration_us", "", rescans);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "direct") == 0) return Direct(argv[2], std::atoi(argv[3]));
  if (argc == 3 && std::strcmp(argv[1], "library") == 0) return Library(std::atoi(argv[2]));
  std::printf("usage: hid_exchange_timing direct PORT N | library N\n");
  return 2;
}
