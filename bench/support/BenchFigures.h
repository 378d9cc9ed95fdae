// Shared by the benchmarks: timing samples and their summary, and the time bytes take on
// a serial line at 115200 baud, 10 bits a byte.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace benchfigures {

constexpr double kBaud = 115200;
constexpr double kBitsPerByte = 10;

// Seconds `bytes` take on the line.
inline double LineSeconds(double bytes) { return bytes * kBitsPerByte / kBaud; }

inline double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Figures {
  double mean, median, p95, minimum;
};

inline Figures Summarize(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  return {sum / static_cast<double>(samples.size()), samples[samples.size() / 2],
          samples[std::min(samples.size() - 1, samples.size() * 95 / 100)], samples.front()};
}

}  // namespace benchfigures
