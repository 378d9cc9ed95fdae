#include "base/ProcessMemory.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace base {

size_t PrivateCommittedBytes() {
#ifdef _WIN32
  size_t total = 0;
  const char* at = nullptr;
  MEMORY_BASIC_INFORMATION region{};
  while (::VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
#else
  return 0;
#endif
}

size_t HeapBytesInUse() {
#ifdef _WIN32
  HANDLE heaps[64];
  const DWORD count = ::GetProcessHeaps(64, heaps);
  size_t total = 0;
  for (DWORD i = 0; i < count && i < 64; ++i) {
    if (!::HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    ::HeapUnlock(heaps[i]);
  }
  return total;
#else
  return 0;
#endif
}

}  // namespace base
