// Calibrix's window: one target at a time on the controller's display, each touch taken
// when the finger lifts, then the complete table written (-S) or shown.
//
// How a touch becomes a measurement: the raw position of the controller's touch when the
// touch service hands it over (RawTouches.h); otherwise the pointer's position of the
// touch, converted to controller units across the display (0 at its first pixel, 4095 at
// its last), which the hint line then says.
#pragma once

#include <map>

#include "CalibrixOptions.h"
#include "companions/common/FullScreenWindow.h"
#include "LinearizationTable.h"
#include "RawTouches.h"

class CCalibrationWindow : public CFullScreenWindow {
 public:
  CCalibrationWindow(const calibrix::CalibrixOptions& options, const calibrix::Table& start);
  BOOL Create(const RECT& display);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  void Draw(HDC dc, const RECT& client) override;
  void OnEscape() override;
  LRESULT OnLeftButtonDown(WPARAM, LPARAM);
  LRESULT OnLeftButtonUp(WPARAM, LPARAM);

  // The client position of grid point `point`'s target.
  POINT TargetOf(int point) const;
  void Measure(calibrix::UnitPoint raw);
  // Writes the result whole (-S). A table the firmware could not use (a touch at the limit
  // of its target crossed the next grid line) is not sent: the controller would refuse to
  // keep it but map touches through it until it restarts.
  void Write();
  void Complete();
  void DrawTarget(HDC dc, POINT at) const;
  void DrawResult(HDC dc, const RECT& client) const;

  calibrix::CalibrixOptions m_options;
  std::unique_ptr<calibrix::RawTouchSource> m_rawTouches;  // none: from the pointer
  calibrix::Table m_start;
  calibrix::Table m_result{};
  std::vector<int> m_points;  // the grid points to measure, in order
  size_t m_next = 0;          // index into m_points
  std::map<int, calibrix::UnitPoint> m_measured;
  bool m_pressed = false;  // a press inside the window: its lift is a touch
  bool m_refused = false;  // the last touch was too far away
  bool m_showingResult = false;
  int m_width = 0, m_height = 0;
};
