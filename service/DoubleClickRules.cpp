#include "DoubleClickRules.h"

#include <cstdlib>

namespace touchservice {

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

bool WithinRadius(const Pixel& a, const Pixel& b, int radius) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy <= int64_t(radius) * radius;
}

// Inside the rectangle the system pairs presses in (centred on the first press).
bool WithinSystemRect(const Pixel& a, const Pixel& b, const SystemDoubleClick& system) {
  return std::abs(a.x - b.x) <= system.width / 2 && std::abs(a.y - b.y) <= system.height / 2;
}

}  // namespace

int DoubleClickLimitMs(int speed) {
  return kSlowestDoubleClickSpeed + kFastestDoubleClickSpeed -
         Clamp(speed, kSlowestDoubleClickSpeed, kFastestDoubleClickSpeed);
}

int DoubleClickRadius(int area) { return Clamp(area, kSmallestDoubleClickArea, kLargestDoubleClickArea); }

uint32_t InputClock::Peek(uint32_t now) const {
  // Tick counts wrap after 49 days: compare by difference.
  return !m_any || static_cast<int32_t>(now - m_last) > 0 ? now : m_last;
}

uint32_t InputClock::Stamp(uint32_t now) {
  m_last = Peek(now);
  m_any = true;
  return m_last;
}

PressPlan DoubleClickTracker::Press(const Pixel& at, uint32_t now, const DoubleClickSettings& settings,
                                    const SystemDoubleClick& system, InputClock& clock) {
  PressPlan plan;
  plan.at = at;
  const uint32_t natural = clock.Peek(now);
  const bool paired = m_haveFirst &&
                      now - m_firstPressTime <= static_cast<uint32_t>(DoubleClickLimitMs(settings.speed)) &&
                      WithinRadius(at, m_firstAt, DoubleClickRadius(settings.area));
  // Whatever our settings say, the system pairs this press with the last one it has
  // not paired when it comes soon enough and close enough.
  const bool systemWouldPair =
      m_systemHasPress && natural - m_systemPressStamp < system.timeMs && WithinSystemRect(at, m_systemPressAt, system);
  if (paired) {
    plan.second = true;
    plan.at = m_firstAt;
    // Later than the system pairs: stamped just after the first release, which came
    // within the system's time (see Release).
    const bool inSystemTime = natural - m_firstPressStamp < system.timeMs;
    plan.stamp = clock.Stamp(inSystemTime ? now : m_firstReleaseStamp + 1);
  } else if (systemWouldPair) {
    plan.stamp = clock.Stamp(m_systemPressStamp + system.timeMs + 1);  // too late for the system too
  } else {
    plan.stamp = clock.Stamp(now);
  }
  // After a pair the system starts afresh; otherwise this press is the one it may pair.
  m_systemHasPress = !plan.second;
  m_systemPressAt = plan.at;
  m_systemPressStamp = plan.stamp;
  m_haveFirst = false;
  m_down = true;
  m_pinned = plan.second;
  m_second = plan.second;
  m_pressedAt = at;
  m_downAt = plan.at;
  m_downTime = now;
  m_downStamp = plan.stamp;
  return plan;
}

uint32_t DoubleClickTracker::Release(const Pixel& at, uint32_t now, const DoubleClickSettings& settings,
                                     const SystemDoubleClick& system, InputClock& clock) {
  const uint32_t stamp = clock.Stamp(now);
  if (!m_down) return stamp;
  m_down = false;
  m_pinned = false;
  // After a double click a third tap starts afresh, as with a mouse. A tap held too
  // long for the system to pair (its release and the next press must both fall within
  // the system's time) starts nothing, nor does a drag.
  m_haveFirst = !m_second && stamp - m_downStamp + 1 < system.timeMs &&
                WithinRadius(at, m_downAt, DoubleClickRadius(settings.area));
  m_firstAt = m_downAt;
  m_firstPressTime = m_downTime;
  m_firstPressStamp = m_downStamp;
  m_firstReleaseStamp = stamp;
  return stamp;
}

Pixel DoubleClickTracker::WhileDown(const Pixel& at, const DoubleClickSettings& settings) {
  if (m_pinned && WithinRadius(at, m_pressedAt, DoubleClickRadius(settings.area))) return m_downAt;
  m_pinned = false;
  return at;
}

}  // namespace touchservice
