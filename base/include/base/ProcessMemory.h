// What a process holds of its own: the committed private pages of its address space,
// walked with VirtualQuery. Windows reports the same in PROCESS_MEMORY_COUNTERS_EX's
// PrivateUsage; Wine leaves that field 0, the walk works on both.
#pragma once

#include <cstddef>

namespace base {

size_t PrivateCommittedBytes();  // 0 natively
// The bytes of the blocks in use on the process's heaps (HeapWalk): what the program's
// own allocations hold, whatever the system keeps besides. 0 natively.
size_t HeapBytesInUse();

}  // namespace base
