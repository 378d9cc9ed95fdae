/*
 * Reaches the library's trace under the library's own lock, which is recursive, so a thread
 * already holding it can write a note.
 */
#include "ServiceTrace.h"

#include "sensilink/src/Library.h"

namespace touchservice {

bool TraceOn() {
  sensilink::Library& library = sensilink::Library::Instance();
  std::lock_guard<std::recursive_mutex> guard(library.Lock());
  return library.GetTrace().On();
}

void TraceNote(const std::string& where, const std::string& text) {
  sensilink::Library& library = sensilink::Library::Instance();
  std::lock_guard<std::recursive_mutex> guard(library.Lock());
  // The switch is checked here, so callers need not ask TraceOn first.
  if (library.GetTrace().On()) library.GetTrace().Note(where, text);
}

}  // namespace touchservice
