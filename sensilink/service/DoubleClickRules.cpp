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
  const bool systemWouldPair = m_haveFirst && natural - m_firstPressStamp < system.timeMs;
  if (paired) {
    plan.second = true;
    plan.at = m_firstAt;
    // Later than the system pairs: stamped just after the first release, which came
    // within the system's time (see Release).
    plan.stamp = clock.Stamp(systemWouldPair ? now : m_firstReleaseStamp + 1);
  } else if (systemWouldPair && WithinSystemRect(at, m_firstAt, system)) {
    plan.stamp = clock.Stamp(m_firstPressStamp + system.timeMs + 1);  // too late for the system too
  } else {
    plan.stamp = clock.Stamp(now);
  }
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

uint32_t DoubleClickTracker::Release(uint32_t now, const SystemDoubleClick& system, InputClock& clock) {
  const uint32_t stamp = clock.Stamp(now);
  if (!m_down) return stamp;
  m_down = false;
  m_pinned = false;
  // After a double click a third tap starts afresh, as with a mouse. A tap held too
  // long for the system to pair (its release and the next press must both fall within
  // the system's time) starts nothing.
  m_haveFirst = !m_second && stamp - m_downStamp + 1 < system.timeMs;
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
