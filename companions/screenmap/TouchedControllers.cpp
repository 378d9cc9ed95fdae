#include "TouchedControllers.h"

namespace screenmap {

// No touch service is reached from here yet: the buttons alone choose.
std::unique_ptr<TouchedControllerSource> WatchTouchedControllers(std::function<void(int)>) { return nullptr; }

}  // namespace screenmap
