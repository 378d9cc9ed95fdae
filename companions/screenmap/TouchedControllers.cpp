#include "TouchedControllers.h"

#include <sensilink.h>

#include "companions/common/ServiceTouches.h"

namespace screenmap {

namespace {

// Every line's reports while Screenmap asks: a touch on display N says which panel is N's,
// and must not also click where it lands.
class ServiceTouchedControllers : public TouchedControllerSource {
 public:
  explicit ServiceTouchedControllers(std::unique_ptr<companion::ServiceTouches> touches)
      : m_touches(std::move(touches)) {}

 private:
  std::unique_ptr<companion::ServiceTouches> m_touches;
};

// The library's index of the controller on `port`; -1 when it lists none there.
int IndexOfPort(const std::string& port) {
  const int count = GetTouchPanels();
  for (int i = 0; i < count; ++i) {
    char buffer[64] = {};
    if (GetControllerPort(i, buffer, sizeof buffer) > 0 && _stricmp(buffer, port.c_str()) == 0) return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<TouchedControllerSource> WatchTouchedControllers(std::function<void(int)> onTouch) {
  auto touches = companion::ServiceTouches::Open(
      std::string(), false, [onTouch](const std::string& port, const protocol::TouchReport& report) {
        if (!report.touching) onTouch(IndexOfPort(port));  // the lift: one touch, one answer
      });
  if (!touches) return nullptr;
  return std::make_unique<ServiceTouchedControllers>(std::move(touches));
}

}  // namespace screenmap
