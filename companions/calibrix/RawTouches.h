// Where Calibrix takes a touch's raw position from.
//
// The panel's raw position is where the controller senses the finger before its present
// table maps it. Only the touch service, which owns the controllers' lines, sees it; without
// the service Calibrix takes the pointer's position on its display (converted to units
// across the display), which is the raw position only while the present table is neutral,
// and says so in its hint line.
#pragma once

#include <functional>
#include <memory>

#include "LinearizationTable.h"

namespace calibrix {

// The raw positions of one controller's touches while it lives.
class RawTouchSource {
 public:
  virtual ~RawTouchSource() = default;
};

// The touch service's raw positions of `controller`, each handed to `onLift` on the calling
// thread when the finger lifts; while the source lives the service makes no input of that
// controller's touches. Nothing when the service does not run: measure from the pointer.
std::unique_ptr<RawTouchSource> OpenRawTouches(int controller, std::function<void(UnitPoint raw)> onLift);

}  // namespace calibrix
