// One controller's button on Screenmap's display: finger-sized, its caption on three
// centred lines, and a focus that shows from across the room (a thick frame and a tinted
// face) for those who choose with Tab, the arrow keys and Enter.
#pragma once

#include "framework/Button.h"

class CControllerButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};
