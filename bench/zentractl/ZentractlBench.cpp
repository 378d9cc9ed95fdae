// Applying a full profile to one controller (every setting differs, so everything is
// written, made permanent and read back) against the line time of the frames that
// apply exchanges (115200 baud, 10 bits a byte, as the exchange benchmark counts),
// with the 100 ms pause after the 'P''L' command that the protocol asks for; and
// check / apply on an unchanged controller, which must write nothing at all.
//
// The frames come from the library's trace of one run (every frame out and in with its
// byte count); the times from runs without the trace. The 'P''L' pause is counted, not
// slept, so the time measured is what zentractl and the library add to the line.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Protocol.h"

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;
double LineMs(long bytes) { return bytes * kBitsPerByte / kBaud * 1e3; }

std::string dir;
int plPausesMs = 0;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Configure(bool trace) {
  WriteText(dir + "/sensilink.ini", std::string("[library]\nports = none\ntimeout = 50\nstore = settings.txt\n") +
                                        (trace ? "trace = trace.txt\n" : "") + "[sim BENCH]\nstate = bench.block\n");
  std::remove((dir + "/trace.txt").c_str());
}

// Two profiles that differ in every setting.
void WriteProfiles() {
  std::string a =
      "zentrova-profile 1\n[library]\nsound-type = buzzer\nsound-duration = 10\nsound-frequency = 900\n"
      "sound-down = on\nsound-up = off\ndouble-click-speed = 300\ndouble-click-area = 30\nhid-auto = off\n"
      "[controller *]\ntouch-mode = drawing\nright-click = off\nright-click-time = 100\nedge-up = -5\n"
      "edge-bottom = -4\nedge-right = -3\nedge-left = -2\nsensitivity = 200\nhid-mode = mouse\n"
      "display = 1\nlinearization =";
  std::string b =
      "zentrova-profile 1\n[library]\nsound-type = media\nsound-duration = 40\nsound-frequency = 2500\n"
      "sound-down = off\nsound-up = on\ndouble-click-speed = 800\ndouble-click-area = 50\nhid-auto = on\n"
      "[controller *]\ntouch-mode = button\nright-click = on\nright-click-time = 280\nedge-up = 5\n"
      "edge-bottom = 4\nedge-right = 3\nedge-left = 2\nsensitivity = 1000\n"
      "display = 2\nlinearization =";
  for (int i = 0; i < 50; ++i) {
    a += " " + std::to_string(100 + i);
    b += " " + std::to_string(2000 + 3 * i);
  }
  WriteText(dir + "/a.ini", a + "\n");
  // b leaves hid-mode out (hid-auto on); a sets it back, so both directions write it all.
  WriteText(dir + "/b.ini", b + "\n");
}

int Run(const std::vector<std::string>& args) {
  zentractl::Io io;  // the program's own file access
  return zentractl::RunZentractl(args, io);
}

struct Frames {
  long bytes = 0;
  int out = 0;
  int writes = 0;  // 'S''P', 'W''P', 'P''L' frames
};

Frames CountTrace() {
  Frames f;
  std::istringstream trace(ReadText(dir + "/trace.txt"));
  for (std::string line; std::getline(trace, line);) {
    for (const char* direction : {" out ", " in "}) {
      const size_t at = line.find(direction);
      if (at == std::string::npos) continue;
      const long n = std::atol(line.c_str() + at + std::string(direction).size());
      f.bytes += n;
      if (direction[1] == 'o') {
        ++f.out;
        if (line.find("SP") != std::string::npos || line.find("WP") != std::string::npos ||
            line.find("PL") != std::string::npos)
          ++f.writes;
      }
    }
  }
  return f;
}

double MedianMs(int rounds, const std::vector<std::string>& first, const std::vector<std::string>& second) {
  std::vector<double> samples;
  for (int i = 0; i < rounds; ++i) {
    const auto& args = i % 2 ? second : first;
    plPausesMs = 0;
    const auto start = std::chrono::steady_clock::now();
    if (Run(args) != 0) std::fprintf(stderr, "%s failed\n", args[0].c_str());
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main() {
  dir = "/tmp/zentractl-bench-" + std::to_string(getpid());
  if (std::system(("mkdir -p " + dir).c_str()) != 0) return 1;
  setenv("SENSILINK_CONFIG", (dir + "/sensilink.ini").c_str(), 1);
  SetPlPause([](int ms) { plPausesMs += ms; });
  WriteProfiles();

  // The frames of one full apply, from the trace.
  Configure(false);
  Run({"apply", dir + "/a.ini"});
  Configure(true);
  plPausesMs = 0;
  Run({"apply", dir + "/b.ini"});
  const Frames full = CountTrace();
  const int fullPauses = plPausesMs;

  Configure(true);
  Run({"check", dir + "/b.ini"});
  const Frames check = CountTrace();
  Configure(true);
  Run({"apply", dir + "/b.ini"});
  const Frames same = CountTrace();

  Configure(false);
  const double fullMs = MedianMs(21, {"apply", dir + "/a.ini"}, {"apply", dir + "/b.ini"});
  // The 21 applies end with a.ini in force.
  const double checkMs = MedianMs(21, {"check", dir + "/a.ini"}, {"check", dir + "/a.ini"});

  const double lineMs = LineMs(full.bytes) + fullPauses;
  std::printf(
      "zentractl (simulated controller; line: 115200 baud, 10 bits a byte; target: apply <= 1.2 x line time)\n");
  std::printf("  full apply: %d frames out, %ld bytes on the line = %.2f ms, + %d ms 'P''L' pause = %.2f ms\n",
              full.out, full.bytes, LineMs(full.bytes), fullPauses, lineMs);
  std::printf("  full apply: %.2f ms software (median of 21) -> %.2f ms on a real line = %.3f x line time\n", fullMs,
              fullMs + lineMs, (fullMs + lineMs) / lineMs);
  std::printf("  check, unchanged controller: %d frames out, %d writes, %.2f ms line + %.2f ms software\n", check.out,
              check.writes, LineMs(check.bytes), checkMs);
  std::printf("  apply, unchanged controller: %d frames out, %d writes (target 0)\n", same.out, same.writes);
  std::system(("rm -rf " + dir).c_str());
  return check.writes == 0 && same.writes == 0 ? 0 : 1;
}
