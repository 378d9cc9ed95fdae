#include "RawTouches.h"

namespace calibrix {

// No touch service is reached from here yet: every run measures from the pointer.
std::unique_ptr<RawTouchSource> OpenRawTouches(int, std::function<void(UnitPoint)>) { return nullptr; }

}  // namespace calibrix
