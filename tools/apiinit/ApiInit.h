// apiinit: initializes the touch library and ends, always with exit code 1.
#pragma once

int RunApiInit();
