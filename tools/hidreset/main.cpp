/*
 * Passes the result of RunHidReset, 0 or 1, on as exit code.
 */
#include "HidReset.h"

int main() { return RunHidReset(); }
