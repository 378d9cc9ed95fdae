// One controller's touch reports made into pointer input: which button is down, where
// the pointer goes, the double click, the touch sound and the lost lift. Plain code,
// fed with reports and the time; the program turns its actions into system input.
//
// A report that touches presses the left button, or the right one when the controller
// says so (its automatic right click); a report that does not touch releases it. Every
// report moves the pointer to its point on the controller's display first, so a press
// and a release land where the finger is. While a button is down the controller
// reports every 10 ms; when kLostLiftMs pass without a report (a lift lost on the
// line, a port that went away) the button is released where it was, so no button
// stays pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DoubleClickRules.h"
#include "PointerRules.h"
#include "protocol/TouchReport.h"

namespace touchservice {

// Twenty report periods: a loaded machine may hold a report back for a while, a finger
// lifted unseen is released well within a blink.
constexpr int kLostLiftMs = 200;

enum class Button { None, Left, Right };

struct InputAction {
  enum class Kind { Move, LeftDown, LeftUp, RightDown, RightUp };
  Kind kind = Kind::Move;
  Pixel at;            // every action moves the pointer here first
  uint32_t stamp = 0;  // the event's time stamp (ms)
  bool operator==(const InputAction& o) const { return kind == o.kind && at == o.at && stamp == o.stamp; }
};

// The library's touch sound settings (and the registry's sound files).
struct SoundSettings {
  int type = 1;  // 1 buzzer, 2 media sound
  int frequency = 1000, duration = 20;
  bool onDown = true, onUp = false;
  std::wstring downFile, upFile;  // "DownSoundName", "UpSoundName"
};

struct SoundAction {
  enum class Kind { None, Buzzer, File };
  Kind kind = Kind::None;
  int frequency = 0, duration = 0;  // buzzer
  std::wstring file;                // media sound
};

// The sound for a touch that begins (down) or ends: the buzzer with its frequency and
// duration, or the media file of that moment; nothing when that moment's sound is off
// or the media file is not named.
SoundAction ChooseSound(bool down, const SoundSettings& settings);

struct TouchOutput {
  std::vector<InputAction> input;
  std::vector<bool> sounds;  // true: a touch began, false: one ended, in order
};

// True when a button held since the last report at lastReportMs must be released at now.
bool LiftIsLost(int64_t lastReportMs, int64_t nowMs);

class TouchInterpreter {
 public:
  // A report from the controller at nowMs (the tick clock), onto `display`.
  TouchOutput Report(const protocol::TouchReport& report, uint32_t nowMs, const monitor::Rect& display,
                     const DoubleClickSettings& doubleClick, const SystemDoubleClick& system);
  // Time passing without reports: releases a button whose lift was lost.
  TouchOutput Tick(uint32_t nowMs);
  // The line is gone or reopened: whatever is down is released at once.
  TouchOutput LineLost(uint32_t nowMs);
  Button Pressed() const { return m_pressed; }
  // A stamp for input made outside the reports (an owed release), in order with theirs.
  uint32_t Stamp(uint32_t nowMs) { return m_clock.Stamp(nowMs); }

 private:
  void ReleaseButton(uint32_t nowMs, TouchOutput& out);
  Button m_pressed = Button::None;
  Pixel m_at;
  bool m_placed = false;
  uint32_t m_lastReport = 0;
  InputClock m_clock;
  DoubleClickTracker m_doubleClick;
  SystemDoubleClick m_system;
  DoubleClickSettings m_doubleClickSettings;
};

}  // namespace touchservice
