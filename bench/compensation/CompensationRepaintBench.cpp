// Time of one repaint of the Compensation page against a simulated controller: five
// 'G''P' exchanges plus the HID calls (AutoSetTouchMode, GetAutoSetHidReg, ReadReportId
// on class 2006 with automatic mode off), and the same against what those five
// exchanges would take on a serial line at 115200 baud (10 bits a byte).
//
// Usage: compensation_bench [repaints]   (default 2000)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pages/base/AppState.h"
#include "controller/ControllerOperations.h"
#include "text/LanguageSelection.h"
#include "BenchFigures.h"
#include "PageFixture.h"
#include "SimConfig.h"
#include "text/UiFont.h"
#include "res/resource.h"
#include "sensilink.h"

namespace {

using namespace benchfigures;

// A 'G''P' request is 6 bytes, its reply SOH, four digits, CR: 6 bytes.
constexpr double kBytesPerExchange = 6 + 6;
constexpr double kExchangesPerRepaint = 5;

void Print(const char* what, const Figures& f, double lineTime) {
  std::printf("%-34s mean %8.1f us  median %8.1f us  p95 %8.1f us  min %8.1f us  ratio to line time %.4f\n", what,
              f.mean * 1e6, f.median * 1e6, f.p95 * 1e6, f.minimum * 1e6, f.mean / lineTime);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int repaints = argc > 1 ? std::max(10, _wtoi(argv[1])) : 2000;

  comptest::StartSimulatedController("comp-bench", {{73, 0xFFF6}, {72, 3}, {70, 0}, {71, 5}, {62, 600}});
  InitialSensilink(0, -1);
  if (GetTouchPanels() < 1) {
    std::printf("no simulated controller\n");
    return 1;
  }
  comptest::UseLanguageFile(L"comp-bench.ini", comptest::EnglishTexts());
  CurrentControllerNumber = 1;

  CWnd& host = comptest::SharedHostWindow();
  comptest::ProbedPage page;
  page.versionClass = 2006;  // the class with the most HID calls per repaint
  if (!page.Create(IDD_COMPESATION_PAGE, &host)) {
    std::printf("page not created\n");
    return 1;
  }
  page.ShowWindow(SW_SHOW);
  comptest::PumpAndPaint(page);

  LARGE_INTEGER frequency, t0, t1;
  ::QueryPerformanceFrequency(&frequency);

  std::vector<double> paint, refresh, reads, hid;
  paint.reserve(repaints);
  for (int i = 0; i < repaints; ++i) {
    page.Invalidate(TRUE);
    ::QueryPerformanceCounter(&t0);
    ::UpdateWindow(page.m_hWnd);  // WM_PAINT: the refresh inside the paint bracket
    ::QueryPerformanceCounter(&t1);
    paint.push_back(Seconds(t0, t1, frequency));
  }
  for (int i = 0; i < repaints; ++i) {
    ::QueryPerformanceCounter(&t0);
    page.RefreshFromController();
    ::QueryPerformanceCounter(&t1);
    refresh.push_back(Seconds(t0, t1, frequency));
  }
  for (int i = 0; i < repaints; ++i) {
    ::QueryPerformanceCounter(&t0);
    for (int p : {73, 72, 70, 71, 62}) ReadParameter(0, p);
    ::QueryPerformanceCounter(&t1);
    reads.push_back(Seconds(t0, t1, frequency));
  }

  for (int i = 0; i < repaints; ++i) {
    ::QueryPerformanceCounter(&t0);
    AutoSetTouchMode();
    GetAutoSetHidReg();
    ReadReportId(0);
    ::QueryPerformanceCounter(&t1);
    hid.push_back(Seconds(t0, t1, frequency));
  }

  const double lineTime = LineSeconds(kExchangesPerRepaint * kBytesPerExchange);
  std::printf("Compensation page repaint against a simulated controller, %d repaints each\n", repaints);
  std::printf("line time of five 'G''P' exchanges at 115200 baud: %.1f us\n", lineTime * 1e6);
  Print("WM_PAINT (UpdateWindow)", Summarize(paint), lineTime);
  Print("RefreshFromController", Summarize(refresh), lineTime);
  Print("five ReadParameter calls only", Summarize(reads), lineTime);
  Print("HID calls only", Summarize(hid), lineTime);
  page.DestroyWindow();
  return 0;
}
