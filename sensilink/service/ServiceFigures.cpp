/*
 * Keeps report latencies in memory and writes them, with the process's memory use, to a text file
 * named by an environment variable. NoteReportLatency adds samples under g_lock, and WriteFigures
 * works on a copy of them. Without the variable WriteFigures does nothing.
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
std::vector<uint32_t>& Samples() {
  static std::vector<uint32_t> samples;
  return samples;
}

std::wstring FiguresFile() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = ::GetEnvironmentVariableW(L"SENSILINK_TOUCH_FIGURES", path, MAX_PATH);
  // A result of MAX_PATH or more means the path did not fit, and 0 that the variable is unset;
  // both count as no file.
  return n > 0 && n < MAX_PATH ? std::wstring(path) : std::wstring();
}

}  // namespace

bool FiguresWanted() {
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

void NoteReportLatency(int64_t micros) {
  std::lock_guard<std::mutex> l(g_lock);
  // Samples past the first million are dropped, which bounds the memory used; a negative latency
  // counts as 0.
  if (Samples().size() < 1000000) Samples().push_back(static_cast<uint32_t>(micros < 0 ? 0 : micros));
}

void WriteFigures() {
  if (!FiguresWanted()) return;
  FILE* out = _wfopen(FiguresFile().c_str(), L"w");
  if (!out) return;
  std::vector<uint32_t> s;
  {
    std::lock_guard<std::mutex> l(g_lock);
    // Copied under the lock so that the sort and the file writes do not hold up NoteReportLatency.
    s = Samples();
  }
  std::sort(s.begin(), s.end());
  // Takes the sample at the rounded-down rank: with 5 samples, 0.99 * 4 = 3.96 gives index 3, the
  // second largest.
  const auto at = [&](double q) { return s.empty() ? 0u : s[static_cast<size_t>(q * (s.size() - 1))]; };
  std::fprintf(out, "reports %zu\nlatency_p50_us %u\nlatency_p99_us %u\nlatency_max_us %u\n", s.size(), at(0.5),
               at(0.99), s.empty() ? 0u : s.back());
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
    std::fprintf(out, "private_bytes %zu\n", static_cast<size_t>(memory.PrivateUsage));
  std::fprintf(out, "private_committed_bytes %zu\n", base::PrivateCommittedBytes());
  std::fprintf(out, "heap_in_use_bytes %zu\n", base::HeapBytesInUse());
  std::fclose(out);
}

}  // namespace touchservice
