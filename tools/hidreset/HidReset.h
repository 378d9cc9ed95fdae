// hidreset: resets the HID touch controllers. Exit code 0 when there is no HID
// controller, 1 when a reset was requested (not that it succeeded).
#pragma once

int RunHidReset();
