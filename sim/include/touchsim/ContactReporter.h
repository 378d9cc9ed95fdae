// The firmware's touch reporting: one contact on the panel turned into the 5-byte touch
// reports of "protocol/TouchReport.h", as the parameter words in RAM say.
//
// Time is explicit: every call takes the time in milliseconds and returns the report
// bytes the controller sends up to that time, so a test steps through a contact without
// sleeping. While a contact is down the panel is sampled every kTouchReportPeriodMs,
// counted from the moment it went down; a move is seen by the first sample at or after
// its time.
//
// A sample's position is the raw position through the linearization table in RAM
// (words 0..49) and then the four edge compensations (words 70..73), see
// ReportedPosition. What the contact becomes is fixed when it goes down:
//   drawing mode (word 51 not 1), automatic right click off (word 56 <= 0 as signed):
//     press at the down point, a report at every sample, release where it lifted;
//   button mode (word 51 = 1): press and release at the down point at once, nothing
//     more until the contact lifts (automatic right click does not apply);
//   automatic right click on (drawing mode): nothing is sent until the contact shows
//     what it is. Still within kRightClickRadius of its down point at sample N (the
//     right-click count, word 53, taken as 60..300): right press and release at the
//     down point, nothing more until lift. Out of the radius at an earlier sample: the
//     left press at the down point, then that sample's report, and drawing from then
//     on. Lifted earlier: left press at the down point and release where it lifted.
#ifndef TOUCHSIM_CONTACTREPORTER_H
#define TOUCHSIM_CONTACTREPORTER_H

#include <cstdint>
#include <string>

#include "touchsim/ParameterBlock.h"

namespace touchsim {

// How far (panel units, Euclidean, inclusive) a contact may wander and still count as
// holding still for the automatic right click: about 1 % of the panel, a finger's jitter.
constexpr int kRightClickRadius = 40;
constexpr int kRightClickCountMin = 60, kRightClickCountMax = 300;

// The raw position through the edge compensation of words 70..73 (right, left,
// bottom, top; signed percent of the panel, -10..10). An edge's value e moves that
// edge of the reported area: e > 0 makes the touch area reach the edge e % of the
// panel sooner (a touch e % inside the edge reports the edge itself); e < 0 keeps the
// reports e % away from it (a touch on the edge reports e % inside). Only the half of
// the axis on that edge's side is stretched, linearly from the panel's middle, so the
// middle stays put and the four edges are independent. Clamped to 0..4095.
Position CompensateEdges(const WordBlock& words, Position position);

// What a report carries for a raw position: through the table, then the edges.
Position ReportedPosition(const WordBlock& words, Position raw);

class ContactReporter {
 public:
  // Each returns the report bytes due up to nowMs, the event's own included. A touch
  // while a contact is down is a move; a move or lift without one does nothing.
  std::string Touch(const WordBlock& words, Position raw, int64_t nowMs);
  std::string Move(const WordBlock& words, Position raw, int64_t nowMs);
  std::string Lift(const WordBlock& words, int64_t nowMs);
  std::string Tick(const WordBlock& words, int64_t nowMs);

  bool Down() const { return m_down; }
  // When the next sample is due; -1 while no contact is down.
  int64_t NextSampleMs() const { return m_down ? m_nextSampleMs : -1; }
  // Forgets the contact without a report (the controller was reset or unplugged).
  void Forget() { m_down = false; }

 private:
  enum class Phase { Drawing, Deciding, Done };
  std::string Sample(const WordBlock& words);

  bool m_down = false;
  Phase m_phase = Phase::Drawing;
  Position m_raw, m_downAt;  // the raw position now; the reported down point
  int64_t m_nextSampleMs = 0;
  int m_samples = 0;          // samples since the contact went down
  int m_rightClickAfter = 0;  // samples, while deciding
};

}  // namespace touchsim

#endif
