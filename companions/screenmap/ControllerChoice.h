// Screenmap's window: display N filled, a large "N", and one finger-sized button per
// controller the library lists (name, firmware, the display it is on now). Touching a
// button assigns that controller to display N; Esc or a right-click closes unchanged.
#pragma once

#include <memory>
#include <vector>

#include "ControllerButton.h"
#include "TouchedControllers.h"
#include "companions/common/FullScreenWindow.h"

class CControllerChoiceWindow : public CFullScreenWindow {
 public:
  explicit CControllerChoiceWindow(int display);
  BOOL Create(const RECT& rect, int controllers);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Draw(HDC dc, const RECT& client) override;
  void OnEnter() override;
  void OnControllerButton(UINT id);
  // The button with the keyboard focus, -1 when none has it.
  int FocusedButton() const;
  // The focus `step` buttons on (round); from none to the first or the last.
  void MoveFocus(int step);

  int m_display;
  std::unique_ptr<screenmap::TouchedControllerSource> m_touches;  // none: the buttons alone
  std::vector<std::unique_ptr<CControllerButton>> m_buttons;
};
