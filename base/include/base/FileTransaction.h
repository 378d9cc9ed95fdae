// Read-modify-write of a small file shared by processes: take the file's lock, remove
// stale temporaries, read the file as it is now, let the caller change it, write it
// atomically, release. Two processes changing different parts never lose each other's
// change.
#ifndef ZENTROVA_BASE_FILETRANSACTION_H
#define ZENTROVA_BASE_FILETRANSACTION_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace base {

// change gets the current file (Missing when there is none) and returns the new
// content, or nothing to leave the file alone. True when the new content was written;
// then *written (when given) holds it. *leftAlone (when given) names what the clean-up
// found under a temporary's name and did not remove (see RemoveStaleTemporaries).
bool UpdateFile(const std::string& path, size_t maxBytes,
                const std::function<std::optional<std::string>(const FileRead& current)>& change,
                std::string* written = nullptr, Durability durability = Durability::SurvivesPowerLoss,
                std::vector<std::string>* leftAlone = nullptr);

}  // namespace base

#endif
