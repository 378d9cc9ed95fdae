/*
 * Gathers latency and memory samples in memory while the service runs and writes them out as lines
 * of name and value at the end. The samples are shared under g_lock; WriteFigures sorts a copy of
 * the latencies, so that percentiles can be picked by index. Without a file named in the
 * environment NoteMemory and WriteFigures return at once, while NoteReportLatency does not ask and
 * keeps what it is given.
 */
#include "ServiceFigures.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/ProcessMemory.h"

namespace touchservice {

namespace {

std::mutex g_lock;
size_t g_mostPrivate = 0, g_mostHeap = 0;  // the largest samples (NoteMemory)
size_t g_lastPrivate = 0, g_lastHeap = 0;  // the last one, with the lines still at work
std::vector<uint32_t>& Samples() {
  static std::vector<uint32_t> samples;
  return samples;
}

std::wstring FiguresFile() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = ::GetEnvironmentVariableW(L"SENSILINK_TOUCH_FIGURES", path, MAX_PATH);
  // The call returns 0 for a missing variable and the size needed for a path that does not fit;
  // both count as no file.
  return n > 0 && n < MAX_PATH ? std::wstring(path) : std::wstring();
}

}  // namespace

bool FiguresWanted() {
  // Asked of the environment once; later calls, one for each memory sample among them, cost next
  // to nothing.
  static const bool wanted = !FiguresFile().empty();
  return wanted;
}

int64_t FigureClockMicros() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency;
}

void NoteMemory() {
  if (!FiguresWanted()) return;
  // Measured before the lock is taken, so a thread noting a latency does not wait for it.
  const size_t privateBytes = base::PrivateCommittedBytes(), heap = base::HeapBytesInUse();
  std::lock_guard<std::mutex> l(g_lock);
  if (privateBytes > g_mostPrivate) g_mostPrivate = privateBytes;
  if (heap > g_mostHeap) g_mostHeap = heap;
  g_lastPrivate = privateBytes;
  g_lastHeap = heap;
}

void NoteReportLatency(int64_t micros) {
  std::lock_guard<std::mutex> l(g_lock);
  // The first million reports are kept and later ones dropped, which bounds the memory this adds
  // to the process being measured. A negative time becomes 0, as the unsigned cast would make it
  // huge.
  if (Samples().size() < 1000000) Samples().push_back(static_cast<uint32_t>(micros < 0 ? 0 : micros));
}

void WriteFigures() {
  if (!FiguresWanted()) return;
  FILE* out = _wfopen(FiguresFile().c_str(), L"w");
  if (!out) return;
  std::vector<uint32_t> s;
  {
    std::lock_guard<std::mutex> l(g_lock);
    s = Samples();
  }
  std::sort(s.begin(), s.end());
  // The index is truncated: for 200 samples, 0.99 * 199 = 197.01 picks s[197]. With no samples the
  // result is 0.
  const auto at = [&](double q) { return s.empty() ? 0u : s[static_cast<size_t>(q * (s.size() - 1))]; };
  std::fprintf(out, "reports %zu\nlatency_p50_us %u\nlatency_p99_us %u\nlatency_max_us %u\n", s.size(), at(0.5),
               at(0.99), s.empty() ? 0u : s.back());
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
    std::fprintf(out, "private_bytes %zu\n", static_cast<size_t>(memory.PrivateUsage));
  {
    std::lock_guard<std::mutex> l(g_lock);
    std::fprintf(out, "private_committed_bytes %zu\nheap_in_use_bytes %zu\n", g_lastPrivate, g_lastHeap);
    std::fprintf(out, "most_private_committed_bytes %zu\nmost_heap_in_use_bytes %zu\n", g_mostPrivate, g_mostHeap);
  }
  std::fclose(out);
}

}  // namespace touchservice
