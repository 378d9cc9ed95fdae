/*
 * Starts the touch library, then returns 1 as the exit code.
 */
#include "ApiInit.h"

#include "sensilink.h"

int RunApiInit() {
  InitialSensilink(0, -1);
  return 1;
}
