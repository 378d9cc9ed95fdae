#include "RawTouches.h"

#include "companions/common/InterruptedWrites.h"
#include "companions/common/ServiceTouches.h"
#include "controller/ControllerOperations.h"
#include "protocol/Vocabulary.h"

namespace calibrix {

namespace {

class ServiceRawTouches : public RawTouchSource {
 public:
  explicit ServiceRawTouches(std::unique_ptr<companion::ServiceTouches> touches) : m_touches(std::move(touches)) {}

 private:
  std::unique_ptr<companion::ServiceTouches> m_touches;
};

// The controller reports its raw positions while RAM holds the neutral table and no edge
// compensation. Only RAM: the service's 'R''S' at the end of the tap brings back the
// permanent block, whichever way Calibrix ends.
companion::WriteResult WriteNeutralMapping(int controller) {
  const std::vector<uint16_t> words = TableWords(NeutralTable());
  for (int i = 0; i < static_cast<int>(words.size()); ++i)
    if (WriteParameter(controller, i, words[i]) != 1) return companion::WriteResult::NotAcknowledged;
  for (int edge :
       {protocol::kRightEdgeWord, protocol::kLeftEdgeWord, protocol::kBottomEdgeWord, protocol::kTopEdgeWord})
    if (WriteParameter(controller, edge, 0) != 1) return companion::WriteResult::NotAcknowledged;
  return companion::WriteResult::Written;
}

}  // namespace

std::unique_ptr<RawTouchSource> OpenRawTouches(int controller, std::function<void(UnitPoint)> onLift) {
  const companion::ControllerIdentity identity = companion::IdentityOf(controller);
  auto touches = companion::ServiceTouches::Open(identity.port, true,
                                                 [onLift](const std::string&, const protocol::TouchReport& report) {
                                                   if (!report.touching) onLift({report.x, report.y});
                                                 });
  if (!touches) return nullptr;
  // A kill half way through is put right by the tap's end (the service) and by the note.
  if (companion::WriteWhole(controller, companion::WriteNotes::Default(), [controller] {
        return WriteNeutralMapping(controller);
      }) != companion::WriteResult::Written)
    return nullptr;  // measured from the pointer; the tap's end resets the controller
  return std::make_unique<ServiceRawTouches>(std::move(touches));
}

}  // namespace calibrix
