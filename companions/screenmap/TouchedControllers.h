// Which controller a touch on Screenmap's display comes from.
//
// Only the touch service, which reads the controllers' lines, knows it: the pointer input it
// makes of a touch does not say which panel it was. With the service, the first controller
// whose touch arrives is the one assigned; without it the user picks a button.
#pragma once

#include <functional>
#include <memory>

namespace screenmap {

// Tells of touches while it lives.
class TouchedControllerSource {
 public:
  virtual ~TouchedControllerSource() = default;
};

// The library index of each controller that is touched, handed to `onTouch` on the calling
// thread. Nothing when the service does not run: the buttons alone choose.
std::unique_ptr<TouchedControllerSource> WatchTouchedControllers(std::function<void(int index)> onTouch);

}  // namespace screenmap
