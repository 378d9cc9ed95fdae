// The manual right click as a state machine over the system's low-level mouse input.
// Portable: the hook and the window feed it and carry out its reactions.
//
//   Idle --(the tool is touched)--> Armed --(left press elsewhere)--> Pressed
//   Pressed --(left release)--> Idle
//
// While Armed, the next left press anywhere but on the tool is swallowed and a right
// press is sent at that point; moves pass through (a right drag); the left release is
// swallowed and a right release sent where it happened; then the tool disarms. Input
// that the tool sent itself passes untouched.
#pragma once

namespace holdclick {

struct Point {
  int x = 0;
  int y = 0;
};

enum class MouseAction { LeftDown, LeftUp, Move, Other };

struct MouseInput {
  MouseAction action = MouseAction::Other;
  Point at;
  bool sentByTool = false;  // injected by the tool itself (its own right click)
  bool onTool = false;      // over the tool's own window
};

enum class Phase { Idle, Armed, Pressed };

enum class Injection { None, RightDown, RightUp };

struct Reaction {
  bool swallow = false;  // the hook eats the event
  Injection inject = Injection::None;
  Point at;               // where the injected button event happens
  bool disarmed = false;  // the click is complete: the hook can go
};

class RightClickRules {
 public:
  Phase phase() const { return m_phase; }
  bool armed() const { return m_phase != Phase::Idle; }
  // A touch (click) on the tool's window: arms when idle, disarms when armed and no
  // right press is under way.
  void ToggleFromTool();
  void Disarm() { m_phase = Phase::Idle; }
  Reaction OnMouse(const MouseInput& input);

 private:
  Phase m_phase = Phase::Idle;
};

// A screen point in the absolute coordinates of SendInput (0..65535 across the virtual
// desktop given by its left, top, width and height) that lands on exactly that pixel.
Point AbsoluteInputCoordinates(Point screen, int desktopLeft, int desktopTop, int desktopWidth, int desktopHeight);

// Holdclick takes no arguments: its command line is empty or the program's own name or
// path (quoted or not: the log-on entry and CreateProcessW pass the path as it stands).
// Anything else is refused.
bool IsAcceptedCommandLine(const wchar_t* commandLine);

}  // namespace holdclick
