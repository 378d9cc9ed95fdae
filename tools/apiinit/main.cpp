/*
 * Passes the fixed result of RunApiInit on as exit code.
 */
#include "ApiInit.h"

int main() { return RunApiInit(); }
