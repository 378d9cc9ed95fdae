// The one way a setting is changed, for every program: the row's write, then (unless the
// write was refused and the row stops there) what makes it permanent, the read-back and
// what the library is told afterwards. The pages add only their UI steps around it.
#pragma once

#include <vector>

#include "rules/SettingCatalogue.h"

namespace setting {

struct Exchanged {
  bool acknowledged = false;  // the write was taken
  bool sent = false;          // the change went on past the write (permanent store, read-back)
  int readBack = -1;          // the read-back's raw result; -1 when not read
  bool kept = true;           // what makes it permanent was confirmed by the controller (true
                              // where the row has no such step or no controller was changed)
};

// Changes one setting of `controller` (kNoController for a library setting without one).
Exchanged Exchange(const Row& row, int controller, int value);

// The write and what makes it permanent, without the read-back: for a caller that reads
// the setting afresh anyway (a page repaints). True when the write was taken.
bool WriteAndKeep(const Row& row, int controller, int value);

// The row's read: the operation's raw result (ValueOfRead says what it means).
int ReadSetting(const Row& row, int controller);

// What the library is told once a change is done (Exchange does it): for a caller that
// had no controller to change.
void Afterwards(const Row& row);

struct TableExchanged {
  bool acknowledged = false;  // every word written was taken
  int written = 0;            // words the controller took
  std::vector<int> readBack;  // per word: the raw read-back, `held`'s word where none was
                              // written, -1 where not read
  bool kept = true;           // as Exchanged's
};

// Changes the words of a table row (the linearization table) that differ from `held`
// (every word when `held` is empty): each word is written in order up to the first one
// refused, which ends the change; then the table is made permanent and the written words
// are read back, up to the first that does not read back as written.
TableExchanged ExchangeTable(const Row& row, int controller, const std::vector<int>& wanted,
                             const std::vector<int>& held = {});

}  // namespace setting
