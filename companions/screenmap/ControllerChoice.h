// Screenmap's window: display N filled, a large "N", and one finger-sized button per
// controller the library lists (name, firmware, the display it is on now). Touching a
// button assigns that controller to display N; Esc or a right-click closes unchanged.
#pragma once

#include <memory>
#include <vector>

#include "companions/common/FullScreenWindow.h"
#include "framework/Button.h"

class CControllerChoiceWindow : public CFullScreenWindow {
 public:
  explicit CControllerChoiceWindow(int display);
  BOOL Create(const RECT& rect, int controllers);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  void Draw(HDC dc, const RECT& client) override;
  void OnEnter() override;
  void OnControllerButton(UINT id);

  int m_display;
  std::vector<std::unique_ptr<CButton>> m_buttons;
};
