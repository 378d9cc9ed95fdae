/*
 * Hands a display's RECT to the mapping as a monitor::Rect, edge for edge.
 */
#include "ServiceDisplays.h"

#include "displays/SystemDisplays.h"

namespace touchservice {

monitor::Rect DisplayRect(int number) {
  const RECT r = displays::DisplayRect(number);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace touchservice
