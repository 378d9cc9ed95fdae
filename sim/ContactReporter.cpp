/*
 * Simulates how a controller reports one contact. Touch chooses a phase from the settings words:
 * Deciding holds reports back until the contact proves to be a tap, a stroke or a right click,
 * Drawing reports each sample, and Done stays silent until the lift. Move and Lift first run the
 * samples already due through Tick, so time must not go backwards between calls. Positions pass
 * through the calibration table and the edge compensation before they are reported.
 */
#include "touchsim/ContactReporter.h"

#include <cmath>

#include "protocol/TouchReport.h"
#include "protocol/Vocabulary.h"

namespace touchsim {

namespace {

constexpr double kMiddle = protocol::kPanelMax / 2.0;

int16_t Signed(const WordBlock& words, int index) { return static_cast<int16_t>(words[static_cast<size_t>(index)]); }

// One half axis: `offset` is the distance from the middle towards the edge (0..kMiddle
// at the edge), `percent` that edge's compensation (kept to -10..10).
double CompensateHalf(double offset, int percent) {
  // The limit keeps the shift within a fifth of kMiddle, so the divisor stays positive. At 10
  // percent the offset grows by 1 / 0.8 = 1.25; at -10 it shrinks to 0.8 of itself.
  percent = percent < -10 ? -10 : percent > 10 ? 10 : percent;
  const double shift = percent * protocol::kPanelMax / 100.0;
  return percent >= 0 ? offset * kMiddle / (kMiddle - shift) : offset * (kMiddle + shift) / kMiddle;
}

// Both halves are measured outwards from the middle, which therefore stays fixed whatever the
// edges' values.
double CompensateAxis(double value, int lowEdge, int highEdge) {
  return value >= kMiddle ? kMiddle + CompensateHalf(value - kMiddle, highEdge)
                          : kMiddle - CompensateHalf(kMiddle - value, lowEdge);
}

std::string Report(bool touching, bool right, Position p) {
  protocol::TouchReport report;
  report.touching = touching;
  report.rightButton = right;
  report.x = p.x;
  report.y = p.y;
  return protocol::EncodeTouchReportBytes(report);
}

}  // namespace

Position CompensateEdges(const WordBlock& words, Position p) {
  const double x = CompensateAxis(p.x, Signed(words, protocol::kLeftEdgeWord), Signed(words, protocol::kRightEdgeWord));
  const double y = CompensateAxis(p.y, Signed(words, protocol::kTopEdgeWord), Signed(words, protocol::kBottomEdgeWord));
  // A positive percentage can push a point near the edge off the panel, hence the clamp.
  return {protocol::ClampPanel(static_cast<int>(std::lround(x))),
          protocol::ClampPanel(static_cast<int>(std::lround(y)))};
}

Position ReportedPosition(const WordBlock& words, Position raw) {
  return CompensateEdges(words, MapThroughTable(words, raw));
}

std::string ContactReporter::Touch(const WordBlock& words, Position raw, int64_t nowMs) {
  // A second touch without a lift continues the same contact and keeps its phase and sample count.
  if (m_down) return Move(words, raw, nowMs);
  m_down = true;
  m_raw = raw;
  m_downAt = ReportedPosition(words, raw);
  m_nextSampleMs = nowMs + protocol::kTouchReportPeriodMs;
  m_samples = 0;
  const bool buttonMode = words[protocol::kReportModeWord] == 1;
  // The whole click goes out at once, and Done keeps the rest of the contact silent, its lift
  // included.
  if (buttonMode) {
    m_phase = Phase::Done;
    return Report(true, false, m_downAt) + Report(false, false, m_downAt);
  }
  // Read as signed, so a word with its top bit set counts as off.
  if (Signed(words, protocol::kRightClickEnableWord) > 0) {
    const int count = words[protocol::kRightClickCountWord];
    m_rightClickAfter = count < kRightClickCountMin   ? kRightClickCountMin
                        : count > kRightClickCountMax ? kRightClickCountMax
                                                      : count;
    m_phase = Phase::Deciding;
    return std::string();
  }
  m_phase = Phase::Drawing;
  return Report(true, false, m_downAt);
}

std::string ContactReporter::Move(const WordBlock& words, Position raw, int64_t nowMs) {
  if (!m_down) return std::string();
  // Samples due before nowMs still belong to the old position, so they are taken before m_raw
  // changes.
  std::string out = Tick(words, nowMs - 1);  // a sample at nowMs sees the new position
  m_raw = raw;
  return out;
}

std::string ContactReporter::Lift(const WordBlock& words, int64_t nowMs) {
  if (!m_down) return std::string();
  // A sample due at the lift itself may still settle the phase, so it runs before the phase is
  // looked at.
  std::string out = Tick(words, nowMs);
  m_down = false;
  const Position at = ReportedPosition(words, m_raw);
  // A short tap was held back until now, so its press and release go out together as a left click.
  if (m_phase == Phase::Deciding) return out + Report(true, false, m_downAt) + Report(false, false, at);
  if (m_phase == Phase::Drawing) return out + Report(false, false, at);
  return out;
}

std::string ContactReporter::Tick(const WordBlock& words, int64_t nowMs) {
  std::string out;
  // Catches up one period at a time: with a period of 10, the next sample at 110 and nowMs 135, it
  // samples at 110, 120 and 130 and leaves 140 as next.
  while (m_down && m_nextSampleMs <= nowMs) {
    out += Sample(words);
    m_nextSampleMs += protocol::kTouchReportPeriodMs;
  }
  return out;
}

std::string ContactReporter::Sample(const WordBlock& words) {
  ++m_samples;
  const Position at = ReportedPosition(words, m_raw);
  switch (m_phase) {
    case Phase::Drawing:
      return Report(true, false, at);
    case Phase::Done:
      return std::string();
    case Phase::Deciding:
      break;
  }
  const double dx = at.x - m_downAt.x, dy = at.y - m_downAt.y;
  // Squared distances avoid a root; a point exactly on the radius still counts as held in place.
  if (dx * dx + dy * dy > static_cast<double>(kRightClickRadius) * kRightClickRadius) {
    m_phase = Phase::Drawing;
    // The press withheld so far goes first, so the stroke begins where the contact came down.
    return Report(true, false, m_downAt) + Report(true, false, at);
  }
  // With m_rightClickAfter at 50 and a period of 10, the right click comes 500 ms after the touch.
  if (m_samples < m_rightClickAfter) return std::string();
  m_phase = Phase::Done;
  return Report(true, true, m_downAt) + Report(false, true, m_downAt);
}

}  // namespace touchsim
