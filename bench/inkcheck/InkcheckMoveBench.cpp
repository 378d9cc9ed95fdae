// Inkcheck's cost per pointer move: the canvas window on the primary display takes a
// stroke of moves (each drawn into the canvas and copied to the screen, GDI flushed so
// that the copy's cost counts), and the figures are set against a 60 Hz frame. For
// scale, the same window's whole repaint, which a move never does.
//
// Usage: inkcheck_move_bench [moves]   (default 5000)
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFigures.h"
#include "CompanionText.h"
#include "InkcheckWnd.h"
#include "displays/SystemDisplays.h"

namespace {

using namespace benchfigures;

constexpr double kFrameSeconds = 1.0 / 60;

void Print(const char* what, const Figures& f) {
  std::printf("%-34s mean %8.1f us  median %8.1f us  p95 %8.1f us  min %8.1f us  = %6.3f %% of a 60 Hz frame (mean)\n",
              what, f.mean * 1e6, f.median * 1e6, f.p95 * 1e6, f.minimum * 1e6, 100 * f.mean / kFrameSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;
  companion::ChooseLanguage();
  CInkcheckWnd window;
  if (!window.Create(1, displays::DisplayRect(1))) {
    std::fprintf(stderr, "inkcheck_move_bench: no window\n");
    return 1;
  }
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  RECT client;
  window.GetClientRect(&client);
  const int cx = client.right / 2, cy = client.bottom / 2, radius = std::min(cx, cy) / 2;

  LARGE_INTEGER frequency, from, to;
  ::QueryPerformanceFrequency(&frequency);
  std::vector<double> perMove;
  perMove.reserve(moves);
  // A finger circling: a few pixels per move, as a touch screen reports at 100+ Hz.
  auto at = [&](int i) {
    const double angle = i * 0.02;
    return MAKELPARAM(cx + static_cast<int>(radius * std::cos(angle)), cy + static_cast<int>(radius * std::sin(angle)));
  };
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(0));
  for (int i = 1; i <= moves; ++i) {
    ::QueryPerformanceCounter(&from);
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(i));
    ::GdiFlush();
    ::QueryPerformanceCounter(&to);
    perMove.push_back(Seconds(from, to, frequency));
  }
  window.SendMessage(WM_LBUTTONUP, 0, at(moves));

  std::vector<double> perRepaint;
  for (int i = 0; i < 100; ++i) {
    ::QueryPerformanceCounter(&from);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();
    ::QueryPerformanceCounter(&to);
    perRepaint.push_back(Seconds(from, to, frequency));
  }

  std::printf("Inkcheck canvas %ldx%ld, %d moves\n", client.right, client.bottom, moves);
  Print("one pointer move (segment drawn)", Summarize(perMove));
  Print("whole canvas repaint (for scale)", Summarize(perRepaint));
  const Figures f = Summarize(perMove);
  std::printf("goal: a move under 1 %% of a frame (%.0f us): %s\n", kFrameSeconds * 1e6 / 100,
              f.mean < kFrameSeconds / 100 ? "met" : "NOT met");
  window.DestroyWindow();
  return 0;
}
