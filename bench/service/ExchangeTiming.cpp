// exchange_timing: the library's start and its exchanges as a program sees them, for
// bench/service/touch_service_bench.sh (run with and without the touch service).
//
//   exchange_timing N     prints "init_us T" (InitialSensilink) and "exchange_us MEDIAN"
//                         over N reads of word 55 of controller 0 (SendData, ReceiveData)
//   exchange_timing memory  prints "private_committed_bytes B" of this program at rest after
//                         InitialSensilink (what any program of the library holds under Wine)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/ProcessMemory.h"
#include "sensilink.h"

namespace {

int64_t Micros() {
  LARGE_INTEGER f, now;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / f.QuadPart;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "memory") == 0) {
    InitialSensilink(0, -1);
    std::printf("private_committed_bytes %zu\nheap_in_use_bytes %zu\n", base::PrivateCommittedBytes(),
                base::HeapBytesInUse());
    return 0;
  }
  const int n = argc > 1 ? std::atoi(argv[1]) : 0;
  const int64_t start = Micros();
  InitialSensilink(0, -1);
  std::printf("init_us %lld\ncontrollers %d\n", static_cast<long long>(Micros() - start), GetTouchPanels());
  if (n <= 0 || GetTouchPanels() == 0) return 0;
  const SL_HANDLE handle = OpenController(0);
  const unsigned char request[] = {0x01, 'G', 'P', '3', '7', 0x0D};
  std::vector<int64_t> times;
  int failed = 0;
  for (int i = 0; i < n; ++i) {
    unsigned char reply[16] = {};
    const int64_t t = Micros();
    SendData(handle, request, sizeof request);
    const int got = ReceiveData(handle, reply, sizeof reply);
    times.push_back(Micros() - t);
    if (got != 6 || reply[0] != 0x01 || reply[5] != 0x0D) ++failed;
  }
  std::sort(times.begin(), times.end());
  std::printf("exchange_us %lld\nexchange_failed %d\n", static_cast<long long>(times[times.size() / 2]), failed);
  return 0;
}
