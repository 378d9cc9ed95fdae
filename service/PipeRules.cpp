/*
 * Doubles the wait with each failure in a row: 100 ms, 200, up to 3200 for the sixth, then 5000.
 */
#include "PipeRules.h"

namespace touchservice {

int ListenRetryDelayMs(int failuresInARow) {
  int delay = kListenRetryFirstMs;
  // Stopping at the ceiling also keeps a long run of failures from overflowing the int.
  for (int i = 1; i < failuresInARow && delay < kListenRetryLastMs; ++i) delay *= 2;
  return delay < kListenRetryLastMs ? delay : kListenRetryLastMs;
}

}  // namespace touchservice
