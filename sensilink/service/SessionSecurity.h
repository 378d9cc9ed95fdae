// The rights of the service's pipe: the session's user and SYSTEM only, never over the
// network, and nothing below medium integrity.
#pragma once

#include <string>

namespace touchservice {

constexpr const wchar_t* kMediumLabel = L"S:(ML;;NW;;;ME)";
std::wstring SessionOnlySecurity();  // SDDL

}  // namespace touchservice
