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
    if (changed.readBack != values) return WriteResult::ReadBackDiffers;
    return changed.kept ? WriteResult::Written : WriteResult::NotKept;
  }
  const setting::Exchanged changed = setting::Exchange(row, index, values.at(0));
  if (!changed.acknowledged) return WriteResult::NotAcknowledged;
  if (changed.readBack != values.at(0)) return WriteResult::ReadBackDiffers;
  return changed.kept ? WriteResult::Written : WriteResult::NotKept;
}

const wchar_t* FailureTextKey(WriteResult result, const wchar_t* unacknowledgedKey) {
  switch (result) {
    case WriteResult::NotAcknowledged:
      return unacknowledgedKey;
    case WriteResult::ReadBackDiffers:
      return L"READ_BACK_DIFFERS";
    case WriteResult::NotKept:
    case WriteResult::Written:  // not a failure: no caller shows it as one
      break;
  }
  return L"NOT_KEPT";
}

}  // namespace companion
