/*
 * Keeps the state of one pointer, namely the pressed button, its last point and the time of the
 * last report, and derives input from the differences. Report compares the button a report asks
 * for with the one held, and releases the old one before pressing the new. Tick and LineLost end a
 * press that no report will end. All of them release through ReleaseButton, and each stamp comes
 * from the shared clock or from the double click tracker that is given that clock.
 */
#include "TouchRules.h"

namespace touchservice {

// A type other than 1 or 2 leaves the kind at None, which TouchSound::Play ignores.
SoundAction ChooseSound(bool down, const SoundSettings& settings) {
  SoundAction action;
  if (!(down ? settings.onDown : settings.onUp)) return action;
  if (settings.type == 1) {
    action.kind = SoundAction::Kind::Buzzer;
    action.frequency = settings.frequency;
    action.duration = settings.duration;
  } else if (settings.type == 2) {
    const std::wstring& file = down ? settings.downFile : settings.upFile;
    if (file.empty()) return action;
    action.kind = SoundAction::Kind::File;
    action.file = file;
  }
  return action;
}

// With the last report at 1000, a tick at 1199 keeps the button and one at 1200 releases it.
bool LiftIsLost(int64_t lastReportMs, int64_t nowMs) { return nowMs - lastReportMs >= kLostLiftMs; }

TouchOutput TouchInterpreter::Report(const protocol::TouchReport& report, uint32_t nowMs, const monitor::Rect& display,
                                     const DoubleClickSettings& doubleClick, const SystemDoubleClick& system) {
  TouchOutput out;
  // Kept because Tick and LineLost may have to release later, and they are given no settings.
  m_system = system;
  m_doubleClickSettings = doubleClick;
  m_lastReport = nowMs;
  const Pixel at = PanelToPixel(report.x, report.y, display);
  const Button wanted = !report.touching ? Button::None : report.rightButton ? Button::Right : Button::Left;
  // A change from left to right while touching gives a move if needed, LeftUp, then RightDown from
  // the branch below.
  if (m_pressed != Button::None && wanted != m_pressed) {
    // Released where the finger left (or the button changed under it).
    const Pixel releaseAt = m_pressed == Button::Left ? m_doubleClick.WhileDown(at, doubleClick) : at;
    if (releaseAt != m_at) out.input.push_back({InputAction::Kind::Move, releaseAt, m_clock.Stamp(nowMs)});
    // ReleaseButton lifts at m_at, so the point must be stored before the call.
    m_at = releaseAt;
    ReleaseButton(nowMs, out);
    if (wanted == Button::None) return out;  // the pointer stays where the button went up
  }
  if (wanted == Button::Left && m_pressed == Button::None) {
    const PressPlan plan = m_doubleClick.Press(at, nowMs, doubleClick, system, m_clock);
    out.input.push_back({InputAction::Kind::LeftDown, plan.at, plan.stamp});
    m_at = plan.at;
    m_pressed = Button::Left;
    out.sounds.push_back(true);
  } else if (wanted == Button::Right && m_pressed == Button::None) {
    // A right press between two left taps keeps them from pairing.
    m_doubleClick.Forget();
    out.input.push_back({InputAction::Kind::RightDown, at, m_clock.Stamp(nowMs)});
    m_at = at;
    m_pressed = Button::Right;
    out.sounds.push_back(true);
  } else {
    const Pixel moveTo = m_pressed == Button::Left ? m_doubleClick.WhileDown(at, doubleClick) : at;
    // Until a first point is placed, m_at is no real position, so the move is sent even if the two
    // are equal. Afterwards an unchanged point makes no input.
    if (!m_placed || moveTo != m_at) out.input.push_back({InputAction::Kind::Move, moveTo, m_clock.Stamp(nowMs)});
    m_at = moveTo;
  }
  m_placed = true;
  return out;
}

TouchOutput TouchInterpreter::Tick(uint32_t nowMs) {
  TouchOutput out;
  // The release clears m_pressed, so further ticks do nothing until another press.
  if (m_pressed != Button::None && LiftIsLost(m_lastReport, nowMs)) {
    ReleaseButton(nowMs, out);
    m_doubleClick.Forget();  // a lost lift is no tap to pair with
  }
  return out;
}

TouchOutput TouchInterpreter::LineLost(uint32_t nowMs) {
  TouchOutput out;
  if (m_pressed != Button::None) ReleaseButton(nowMs, out);
  m_doubleClick.Forget();
  return out;
}

// Called only while a button is down, since the ending sound is added whatever m_pressed holds.
void TouchInterpreter::ReleaseButton(uint32_t nowMs, TouchOutput& out) {
  if (m_pressed == Button::Left) {
    out.input.push_back({InputAction::Kind::LeftUp, m_at,
                         m_doubleClick.Release(m_at, nowMs, m_doubleClickSettings, m_system, m_clock)});
  } else if (m_pressed == Button::Right) {
    out.input.push_back({InputAction::Kind::RightUp, m_at, m_clock.Stamp(nowMs)});
  }
  m_pressed = Button::None;
  out.sounds.push_back(false);
}

}  // namespace touchservice
