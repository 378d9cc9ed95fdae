// The system's HID API (hid.dll) for C++ code: MinGW's header declares its functions
// without C linkage, so it is included here once, inside extern "C".
#pragma once

#include <windows.h>

extern "C" {
#include <hidsdi.h>
}
