#include "ControllerWrites.h"

#include <cstddef>

#include "ControllerOperations.h"
#include "sensilink.h"

namespace companion {

bool ControllerAnswers(int index) {
  if (index < 0 || index >= GetTouchPanels()) return false;
  char identity[8] = {};
  return ReadFirmwareVersion(index, identity) == 1 && identity[0] != '\0';
}

WriteResult WriteWords(int index, int first, const std::vector<uint16_t>& words) {
  for (std::size_t i = 0; i < words.size(); ++i)
    if (WriteParameter(index, first + static_cast<int>(i), words[i]) != 1) return WriteResult::NotAcknowledged;
  CommitParameters(index);
  for (std::size_t i = 0; i < words.size(); ++i)
    if (ReadParameter(index, first + static_cast<int>(i)) != words[i]) return WriteResult::ReadBackDiffers;
  return WriteResult::Written;
}

}  // namespace companion
