// Two taps that make one double click, as the library's double-click settings say, and
// the time stamps that let the system see them so whatever its own double-click time.
//
// Speed 100..1000 (slow..fast) is the longest time from the first tap's press to the
// second's: 1000 ms at the slow end down to 100 ms at the fast end. Area 20..60
// (small..large) is the largest distance, in pixels, of the second press from the first.
// The second press then goes to the first one's point.
//
// The system pairs two presses by their time stamps, with its own double-click time
// and rectangle. Every injected event carries a stamp of ours, never running
// backwards: normally the moment it happens. A second press that the settings take
// for a double click but that comes later than the system's time is stamped just
// after the first tap's release instead, so the system pairs it too; one the settings
// refuse but that the system would pair (sooner than the system's time, inside its
// rectangle) is stamped just after the system's time. The system's settings are never
// changed.
#pragma once

#include <cstdint>

#include "PointerRules.h"

namespace touchservice {

constexpr int kSlowestDoubleClickSpeed = 100, kFastestDoubleClickSpeed = 1000;
constexpr int kSmallestDoubleClickArea = 20, kLargestDoubleClickArea = 60;

// The longest time between the two presses, in ms, for a speed setting (held in range).
int DoubleClickLimitMs(int speed);
// The largest distance between the two presses, in pixels, for an area setting.
int DoubleClickRadius(int area);

struct DoubleClickSettings {
  int speed = 400;
  int area = 40;
};

// What the system itself pairs: GetDoubleClickTime and SM_CXDOUBLECLK/SM_CYDOUBLECLK.
struct SystemDoubleClick {
  uint32_t timeMs = 500;
  int width = 4, height = 4;
};

// Stamps (ms, the system's tick clock) that never run backwards.
class InputClock {
 public:
  // The stamp for an event at `now`; at least the last one given.
  uint32_t Stamp(uint32_t now);
  // The stamp Stamp(now) would give, without giving it.
  uint32_t Peek(uint32_t now) const;

 private:
  bool m_any = false;
  uint32_t m_last = 0;
};

struct PressPlan {
  Pixel at;             // where the press goes
  uint32_t stamp = 0;   // its time stamp
  bool second = false;  // the second press of a double click
};

// The left presses and releases of one controller's touches.
class DoubleClickTracker {
 public:
  PressPlan Press(const Pixel& at, uint32_t now, const DoubleClickSettings& settings, const SystemDoubleClick& system,
                  InputClock& clock);
  // The release (at its point) and its stamp. Only a tap starts a pair: released within
  // the area of its press and soon enough for the system to pair (a drag or a long
  // press does not).
  uint32_t Release(const Pixel& at, uint32_t now, const DoubleClickSettings& settings, const SystemDoubleClick& system,
                   InputClock& clock);
  // Where a move of the contact goes while the second press is down: held at the first
  // press's point while the contact stays within the area (a finger's wobble is no
  // drag), its own point once it leaves it.
  Pixel WhileDown(const Pixel& at, const DoubleClickSettings& settings);
  // A right click or a lost contact: the next press is a first one.
  void Forget() { m_haveFirst = m_systemHasPress = false; }

 private:
  bool m_haveFirst = false;       // a finished tap that a press may pair with
  bool m_systemHasPress = false;  // a press the system may pair the next one with
  Pixel m_systemPressAt;
  uint32_t m_systemPressStamp = 0;
  Pixel m_firstAt;
  uint32_t m_firstPressTime = 0, m_firstPressStamp = 0, m_firstReleaseStamp = 0;
  bool m_down = false;
  bool m_pinned = false;  // the second press is held at the first one's point
  bool m_second = false;  // the press down now is a double click's second
  Pixel m_pressedAt;      // the contact's own point at the press
  Pixel m_downAt;
  uint32_t m_downTime = 0, m_downStamp = 0;
};

}  // namespace touchservice
