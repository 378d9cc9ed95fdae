// The service's lines of the library's trace (when the configuration switches it on).
#pragma once

#include <string>

namespace touchservice {

void TraceNote(const std::string& where, const std::string& text);
bool TraceOn();

}  // namespace touchservice
