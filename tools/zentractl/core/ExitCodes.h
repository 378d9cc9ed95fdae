// zentractl's exit codes. Deployment tools build on them: they never change meaning.
#pragma once

namespace zentractl {

constexpr int kExitDone = 0;             // done; for check: every controller complies
constexpr int kExitControllerError = 2;  // a controller is missing, silent or refused a write; nothing written
constexpr int kExitBadInput = 3;         // bad command line or profile; nothing written
constexpr int kExitAppliedPartly = 4;    // some settings were written, others not
constexpr int kExitDrift = 5;            // check: a setting differs from the profile

}  // namespace zentractl
