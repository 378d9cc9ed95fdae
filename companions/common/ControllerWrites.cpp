#include "companions/common/ControllerWrites.h"

#include "controller/ControllerOperations.h"
#include "rules/SettingExchange.h"
#include "sensilink.h"

namespace companion {

bool ControllerAnswers(int index) {
  if (index < 0 || index >= GetTouchPanels()) return false;
  char identity[8] = {};
  return ReadFirmwareVersion(index, identity) == 1 && identity[0] != '\0';
}

WriteResult WriteSetting(int index, setting::Id id, const std::vector<int>& values) {
  const setting::Row& row = setting::RowOf(id);
  if (row.kind == setting::Kind::Words) {
    const setting::TableExchanged changed = setting::ExchangeTable(row, index, values);
    if (!changed.acknowledged) return WriteResult::NotAcknowledged;
    return changed.readBack == values ? WriteResult::Written : WriteResult::ReadBackDiffers;
  }
  const setting::Exchanged changed = setting::Exchange(row, index, values.at(0));
  if (!changed.acknowledged) return WriteResult::NotAcknowledged;
  return changed.readBack == values.at(0) ? WriteResult::Written : WriteResult::ReadBackDiffers;
}

}  // namespace companion
