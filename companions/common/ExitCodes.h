// Exit codes of every companion program (documented in docs/companions.md).
#pragma once

namespace companion {

enum ExitCode : int {
  kExitDone = 0,             // the job was done (and written, where the program writes)
  kExitCancelled = 1,        // the user ended the program; nothing was written
  kExitControllerError = 2,  // the controller did not answer, or a write did not read back
  kExitBadCommandLine = 3,   // a missing or malformed option; nothing was done
};

}  // namespace companion
