/*
 * Runs a catalogue row's operations in a fixed order: write, make permanent, read back, notify.
 * Exchange and WriteAndKeep share WriteThenKeep, so they treat a refused write alike, while
 * ExchangeTable stops at a refused word whatever the row's onRefusal says.
 */
#include "rules/SettingExchange.h"

#include <cstddef>

namespace setting {

namespace {

// The write and, unless a refusal ends the change there, the permanent store. False when
// the change ends.
bool WriteThenKeep(const Row& row, int controller, int value, Exchanged& result) {
  result.acknowledged = row.write(controller, row.word, value) != 0;
  // Without Stop, a refused write still goes on to the permanent store, so sent can be true while
  // acknowledged is false.
  if (!result.acknowledged && row.onRefusal == OnRefusal::Stop) return false;
  result.sent = true;
  // makePermanent runs for a negative controller too, but its result then cannot clear kept.
  if (row.makePermanent) result.kept = row.makePermanent(controller, row.word) != 0 || controller < 0;
  return true;
}

}  // namespace

Exchanged Exchange(const Row& row, int controller, int value) {
  Exchanged result;
  if (!WriteThenKeep(row, controller, value, result)) return result;
  result.readBack = ReadSetting(row, controller);
  Afterwards(row);
  return result;
}

bool WriteAndKeep(const Row& row, int controller, int value) {
  Exchanged result;
  // The result ignored here only says whether to go on; Afterwards is not called on this path.
  WriteThenKeep(row, controller, value, result);
  return result.acknowledged;
}

int ReadSetting(const Row& row, int controller) { return row.readBack(controller, row.word); }

void Afterwards(const Row& row) {
  if (row.afterwards) row.afterwards();
}

TableExchanged ExchangeTable(const Row& row, int controller, const std::vector<int>& wanted,
                             const std::vector<int>& held) {
  TableExchanged result;
  result.readBack.assign(static_cast<size_t>(row.words), -1);
  std::vector<int> written;
  for (int i = 0; i < row.words && static_cast<size_t>(i) < wanted.size(); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k < held.size() && held[k] == wanted[k]) {
      result.readBack[k] = held[k];
      continue;
    }
    // If the third differing word is refused, written stays 2 and neither makePermanent nor
    // Afterwards runs.
    if (row.write(controller, row.word + i, wanted[k]) == 0) return result;
    written.push_back(i);
    result.written = static_cast<int>(written.size());
  }
  result.acknowledged = true;
  if (row.makePermanent) result.kept = row.makePermanent(controller, row.word) != 0 || controller < 0;
  for (int i : written) {
    const size_t k = static_cast<size_t>(i);
    result.readBack[k] = row.readBack(controller, row.word + i);
    // The mismatching value stays in readBack; written words after it keep -1.
    if (result.readBack[k] != wanted[k]) break;
  }
  Afterwards(row);
  return result;
}

}  // namespace setting
