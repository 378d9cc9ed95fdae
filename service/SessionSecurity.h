// The rights of the service's pipe: never over the network, nothing below medium
// integrity; SYSTEM, and whoever may drive the controllers: the session's user, and the
// local administrators (a program elevated with another administrator's credentials runs
// in this session as another user; an administrator's token that is not elevated holds
// the group for denying only and is not let in).
#pragma once

#include <string>

namespace touchservice {

constexpr const wchar_t* kMediumLabel = L"S:(ML;;NW;;;ME)";
std::wstring SessionOnlySecurity();  // SDDL

}  // namespace touchservice
