// The atomic file helpers live in base/ now; this name stays for code that still
// includes it.
#ifndef TOUCHSIM_ATOMICFILE_H
#define TOUCHSIM_ATOMICFILE_H

#include "base/AtomicFile.h"

namespace touchsim {
using base::MakeDirectories;
using base::ReadWholeFile;
using base::WriteFileAtomically;
}  // namespace touchsim

#endif
