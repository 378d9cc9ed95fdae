// The system-wide low-level mouse hook of the manual right click. Installed only while
// the tool is armed, so that the rest of the time no mouse event waits for this process.
#pragma once

#include <windows.h>

#include <functional>

#include "HoldclickRules.h"

namespace holdclick {

// Marks the mouse events the tool sends itself (SendInput's extra information), so the
// hook lets them pass and other programs' injected input is still seen.
constexpr ULONG_PTR kToolInputTag = 0x484C4443;  // "HLDC"

class MouseHook {
 public:
  // Called on this thread for each mouse event; true swallows the event.
  using Decide = std::function<bool(WPARAM message, const MSLLHOOKSTRUCT& event)>;

  ~MouseHook() { Remove(); }
  bool Install(Decide decide);
  void Remove();
  bool installed() const { return m_hook != nullptr; }

 private:
  static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);
  HHOOK m_hook = nullptr;
  Decide m_decide;
};

// The event the hook saw, as the rules take it; tool is the tool's own window.
MouseInput ToMouseInput(WPARAM message, const MSLLHOOKSTRUCT& info, HWND tool);

// Sends a right press or release at a screen point, marked as the tool's own.
void SendRightButton(Injection injection, Point at);

}  // namespace holdclick
