// The rights of the service's pipe and published list: the session's user and SYSTEM
// only, never over the network.
#pragma once

#include <string>

namespace touchservice {

std::wstring SessionOnlySecurity();  // SDDL

}  // namespace touchservice
