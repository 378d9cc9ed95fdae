// One 'G''P' and one 'S''P' exchange through the controller operations (ReadParameter,
// WriteParameter: index check, open, bracket, up to 4 attempts), the library and the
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

#include "ControllerOperations.h"
#include "sensilink.h"

namespace {

// Written into the library's configuration and also used for the failure bound, so the two stay in
// step: 4 attempts x 50 ms = 200 ms.
constexpr int kTimeoutMs = 50;
constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;

// Microseconds the bytes occupy the line: 12 bytes x 10 bits / 115200 x 1e6 is about 1041.7 us, 13
// bytes about 1128.5 us.
double LineMicros(int bytes) { return bytes * kBitsPerByte / kBaud * 1e6; }

// Must run before any exchange, as it starts the library on a configuration of simulated
// controllers. The process id in the path keeps runs side by side from sharing files.
void Setup() {
  std::string dir = "/tmp/sensilink-bench-" + std::to_string(getpid());
  std::string cmd = "mkdir -p " + dir;
  if (std::system(cmd.c_str()) != 0) std::exit(1);
  std::string config = dir + "/sensilink.ini";
  FILE* f = std::fopen(config.c_str(), "w");
  // The order of the two [sim] sections has to match kAnswering and kSilent below, which are used
  // as controller indexes.
  std::fprintf(f,
               "[library]\nports = none\ntimeout = %d\nstore = settings.txt\n"
               "[sim BENCH-A]\n[sim BENCH-SILENT]\nfaults = silent\n",
               kTimeoutMs);
  std::fclose(f);
  // Set ahead of InitialSensilink, so that the path is in place when the library starts.
  setenv("SENSILINK_CONFIG", config.c_str(), 1);
  InitialSensilink(0, -1);
}

// Controller 0 answers, controller 1 is silent.
constexpr int kAnswering = 0, kSilent = 1;

// -1 counts as a failed read; any other value, zero included, is a success.
bool ReadWord(int controller) { return ReadParameter(controller, 62) != -1; }
bool WriteWord(int controller) { return WriteParameter(controller, 73, 10) == 1; }

void Report(benchmark::State& state, int bytesOnLine) { state.counters["line_us"] = LineMicros(bytesOnLine); }

void BM_ReadWordExchange(benchmark::State& state) {
  for (auto _ : state) {
    bool ok = ReadWord(kAnswering);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("no reply");
  }
  // 6 bytes out and 6 back.
  Report(state, 6 + 6);
}
BENCHMARK(BM_ReadWordExchange);

void BM_WriteWordExchange(benchmark::State& state) {
  for (auto _ : state) {
    bool ok = WriteWord(kAnswering);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("no acknowledgement");
  }
  // 10 bytes out and 3 back: the write carries its data in the request and gets a shorter answer.
  Report(state, 10 + 3);
}
BENCHMARK(BM_WriteWordExchange);

// The check is reversed here: a successful read is the error, since it would mean that no timeout
// was measured.
void BM_FailedExchangeSilentController(benchmark::State& state) {
  for (auto _ : state) {
    bool ok = ReadWord(kSilent);
    benchmark::DoNotOptimize(ok);
    if (ok) state.SkipWithError("the silent controller answered");
  }
  state.counters["bound_ms"] = 4.0 * kTimeoutMs;
}
// The count is fixed because each iteration waits out the timeouts: ten at about 200 ms take some
// 2 s.
BENCHMARK(BM_FailedExchangeSilentController)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The figures in plain words, measured once more with a wall clock.
template <typename F>
double MeanMicros(int rounds, F&& f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Only 10 rounds for the silent controller, against 200000 for the others, for the same reason.
// The 1% target leaves the 12-byte exchange about 10.4 us of software time.
void PrintSummary() {
  double gpUs = MeanMicros(200000, [] { ReadWord(kAnswering); });
  double spUs = MeanMicros(200000, [] { WriteWord(kAnswering); });
  double failedMs = MeanMicros(10, [] { ReadWord(kSilent); }) / 1000.0;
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
  // Runs on the library state that Setup left, so it needs no second start.
  PrintSummary();
  return 0;
}
