// One 'G''P' and one 'S''P' exchange through the library's raw channel and the
// simulated transport, against the time the same bytes take on a 115200-baud line
// (10 bits a byte); and a fully failed exchange (4 attempts, silent controller)
// against 4 x the configured receive timeout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "sensilink.h"

namespace {

constexpr int kTimeoutMs = 50;
constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;

double LineMicros(int bytes) { return bytes * kBitsPerByte / kBaud * 1e6; }

SL_HANDLE answering = SL_INVALID_HANDLE, silent = SL_INVALID_HANDLE;

void Setup() {
  std::string dir = "/tmp/sensilink-bench-" + std::to_string(getpid());
  std::string cmd = "mkdir -p " + dir;
  if (std::system(cmd.c_str()) != 0) std::exit(1);
  std::string config = dir + "/sensilink.ini";
  FILE* f = std::fopen(config.c_str(), "w");
  std::fprintf(f, "[library]\nports = none\ntimeout = %d\nstore = settings.txt\n"
                  "[sim BENCH-A]\n[sim BENCH-SILENT]\nfaults = silent\n", kTimeoutMs);
  std::fclose(f);
  setenv("SENSILINK_CONFIG", config.c_str(), 1);
  InitialSensilink(0, -1);
  answering = OpenController(0);
  silent = OpenController(1);
}

// Up to 4 attempts, as the controller operations make them.
bool Exchange(SL_HANDLE h, const unsigned char* request, int length, int asked, int replyLength) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    SendData(h, request, length);
    unsigned char reply[12] = {};
    ReceiveData(h, reply, asked);
    if (reply[0] == 0x01 && reply[replyLength - 1] == 0x0D) return true;
  }
  return false;
}

void Report(benchmark::State& state, int bytesOnLine) { state.counters["line_us"] = LineMicros(bytesOnLine); }

void BM_ReadWordExchange(benchmark::State& state) {
  const unsigned char request[] = {0x01, 'G', 'P', '3', 'E', 0x0D};
  for (auto _ : state) {
    bool ok = Exchange(answering, request, 6, 10, 6);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("no reply");
  }
  Report(state, 6 + 6);
}
BENCHMARK(BM_ReadWordExchange);

void BM_WriteWordExchange(benchmark::State& state) {
  const unsigned char request[] = {0x01, 'S', 'P', '4', '9', '0', '0', '0', 'A', 0x0D};
  for (auto _ : state) {
    bool ok = Exchange(answering, request, 10, 10, 3);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("no acknowledgement");
  }
  Report(state, 10 + 3);
}
BENCHMARK(BM_WriteWordExchange);

void BM_FailedExchangeSilentController(benchmark::State& state) {
  const unsigned char request[] = {0x01, 'G', 'P', '3', 'E', 0x0D};
  for (auto _ : state) {
    bool ok = Exchange(silent, request, 6, 10, 6);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["bound_ms"] = 4.0 * kTimeoutMs;
}
BENCHMARK(BM_FailedExchangeSilentController)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The figures in plain words, measured once more with a wall clock.
template <typename F>
double MeanMicros(int rounds, F&& f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void PrintSummary() {
  const unsigned char gp[] = {0x01, 'G', 'P', '3', 'E', 0x0D};
  const unsigned char sp[] = {0x01, 'S', 'P', '4', '9', '0', '0', '0', 'A', 0x0D};
  double gpUs = MeanMicros(200000, [&] { Exchange(answering, gp, 6, 10, 6); });
  double spUs = MeanMicros(200000, [&] { Exchange(answering, sp, 10, 10, 3); });
  double failedMs = MeanMicros(10, [&] { Exchange(silent, gp, 6, 10, 6); }) / 1000.0;
  std::printf("\nsummary (simulated transport, 115200 baud, 10 bits a byte; target: software <= 1%% of line time)\n");
  std::printf("  'G''P' exchange: %8.3f us software, %8.2f us on the line (12 bytes): %.4f%% of line time\n", gpUs,
              LineMicros(12), 100.0 * gpUs / LineMicros(12));
  std::printf("  'S''P' exchange: %8.3f us software, %8.2f us on the line (13 bytes): %.4f%% of line time\n", spUs,
              LineMicros(13), 100.0 * spUs / LineMicros(13));
  std::printf("  failed exchange (4 attempts, silent controller): %.2f ms against 4 x %d ms = %d ms (%.3f x)\n",
              failedMs, kTimeoutMs, 4 * kTimeoutMs, failedMs / (4.0 * kTimeoutMs));
}

int main(int argc, char** argv) {
  Setup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
