// Time of one repaint of the General page, whose paint handler rebuilds the controller
// list: per controller the name (no traffic), the 'O''I' identity exchange and the screen
// number (a 'G''P' of word 55). Runs against 1, 4 and 8 simulated controllers and against
// 4 of which one is silent (its identity command is never answered), and sets each figure
// against the time the same bytes take on a serial line at 115200 baud, 10 bits a byte.
// The bytes per repaint are counted from the library's protocol trace of one repaint.
//
// Usage: general_repaint_bench [repaints]   (default 300; the silent case runs a tenth)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "GeneralFixture.h"
#include "pages/base/AppState.h"
#include "app/ZentrovaDlg.h"
#include "pages/general/GeneralPage.h"
#include "res/resource.h"
#include "sensilink.h"

namespace {

using namespace benchfigures;

constexpr int kReceiveTimeoutMs = 50;
// Attempts a silent controller costs per repaint: four 'O''I' exchanges by the page, and
// the library's own attempts at the screen number.
constexpr int kIdentityAttempts = 4;
constexpr int kScreenNumberAttempts = 2;

std::string TempDir() {
  char dir[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + "general-bench-" + std::to_string(::GetCurrentProcessId()) + "\\";
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Configures the library with `count` simulated controllers, the one at `silent` (-1: none)
// never answering, and initializes it.
void StartLibrary(const std::string& dir, int count, int silent, bool trace) {
  std::string text = "[library]\r\nports = none\r\ntimeout = " + std::to_string(kReceiveTimeoutMs) +
                     "\r\nstore = " + dir + "store.txt\r\n";
  if (trace) text += "trace = " + dir + "trace.txt\r\n";
  for (int i = 0; i < count; ++i) {
    text += "\r\n[sim PANEL-" + std::to_string(i + 1) + "]\r\nkind = " + (i % 2 ? "hid" : "serial") +
            "\r\nidentity = V1." + std::to_string(i) + "\r\nwords = 55=" + std::to_string(i % 3) + "\r\n";
    if (i == silent) text += "faults = silent\r\n";
  }
  WriteText(dir + "sensilink.ini", text);
  ::SetEnvironmentVariableA("SENSILINK_CONFIG", (dir + "sensilink.ini").c_str());
  InitialSensilink(0, -1);
}

// Bytes out and in over the frames of a trace ("... out 4: 01 4F 49 0D  .OI.").
long TracedBytes(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  long bytes = 0;
  while (std::getline(in, line)) {
    for (const char* direction : {" out ", " in "}) {
      size_t at = line.find(direction);
      if (at == std::string::npos) continue;
      const char* digits = line.c_str() + at + std::strlen(direction);
      char* end = nullptr;
      long n = std::strtol(digits, &end, 10);
      if (end != digits && *end == ':') bytes += n;
    }
  }
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int repaints = argc > 1 ? std::max(10, _wtoi(argv[1])) : 300;
  const std::string dir = TempDir();
  ::CreateDirectoryA(dir.c_str(), nullptr);

  generaltest::UseLanguage(L"English.ini");
  StartLibrary(dir, 1, -1, false);
  generaltest::HostWindow host;
  CZentrovaDlg mainDialog;
  CGeneralPage page;
  if (!page.Create(IDD_GENERAL_PAGE, &host.Wnd())) {
    std::printf("page not created\n");
    return 1;
  }
  page.SetMainDialog(&mainDialog);
  page.ShowWindow(SW_SHOW);
  generaltest::Pump();

  struct Setup {
    const char* what;
    int controllers;
    int silent;
  } setups[] = {
      {"1 controller", 1, -1},
      {"4 controllers", 4, -1},
      {"8 controllers", 8, -1},
      {"4 controllers, one silent", 4, 1},
  };
  std::printf("General page repaint (controller list rebuilt), receive timeout %d ms, %d repaints\n", kReceiveTimeoutMs,
              repaints);
  double fourAnswering = 0;
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  for (const auto& s : setups) {
    // One traced repaint to count the bytes on the line.
    ::DeleteFileA((dir + "trace.txt").c_str());
    StartLibrary(dir, s.controllers, s.silent, true);
    page.FillControllerList();
    StartLibrary(dir, s.controllers, s.silent, false);
    long bytes = TracedBytes(dir + "trace.txt");
    double lineTime = LineSeconds(static_cast<double>(bytes));

    const int runs = s.silent >= 0 ? std::max(3, repaints / 10) : repaints;
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
      LARGE_INTEGER t0, t1;
      ::QueryPerformanceCounter(&t0);
      ::RedrawWindow(page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      ::QueryPerformanceCounter(&t1);
      samples.push_back(Seconds(t0, t1, frequency));
    }
    // The rebuild alone, without the drawing of the page and its controls.
    std::vector<double> rebuilds;
    for (int i = 0; i < runs; ++i) {
      LARGE_INTEGER t0, t1;
      ::QueryPerformanceCounter(&t0);
      page.FillControllerList();
      ::QueryPerformanceCounter(&t1);
      rebuilds.push_back(Seconds(t0, t1, frequency));
    }
    Figures r = Summarize(rebuilds);
    int rows = static_cast<int>(::SendMessageW(page.GetDlgItem(IDC_DEVICE_LIST), LVM_GETITEMCOUNT, 0, 0));
    Figures f = Summarize(samples);
    std::printf(
        "%-27s rows %d  mean %9.1f us  median %9.1f us  p95 %9.1f us  min %9.1f us"
        "  | line %ld bytes = %8.1f us  ratio %.3f\n",
        s.what, rows, f.mean * 1e6, f.median * 1e6, f.p95 * 1e6, f.minimum * 1e6, bytes, lineTime * 1e6,
        f.mean / lineTime);
    std::printf("%-27s          rebuild only: mean %9.1f us  median %9.1f us  ratio %.3f\n", "", r.mean * 1e6,
                r.median * 1e6, r.mean / lineTime);
    if (s.silent < 0 && s.controllers == 4) fourAnswering = f.mean;
    if (s.silent >= 0) {
      double bound = (kIdentityAttempts + kScreenNumberAttempts) * kReceiveTimeoutMs / 1000.0;
      double silentCost = f.mean - fourAnswering * (s.controllers - 1) / s.controllers;
      std::printf("  silent controller: about %.1f ms per repaint; bound %d attempts x %d ms = %.0f ms (%s)\n",
                  silentCost * 1e3, kIdentityAttempts + kScreenNumberAttempts, kReceiveTimeoutMs, bound * 1e3,
                  silentCost <= bound * 1.2 ? "within" : "OVER");
    }
  }
  return 0;
}
