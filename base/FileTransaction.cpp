#include "base/FileTransaction.h"

#include "base/FileLock.h"

namespace base {

bool UpdateFile(const std::string& path, size_t maxBytes,
                const std::function<std::optional<std::string>(const FileRead& current)>& change, std::string* written,
                Durability durability, std::vector<std::string>* leftAlone) {
  if (path.empty()) return false;
  FileLock lock(path);
  if (!lock.Held()) return false;
  std::vector<std::string> strangers = RemoveStaleTemporaries(path);
  if (leftAlone) *leftAlone = std::move(strangers);
  std::optional<std::string> next = change(ReadFileLimited(path, maxBytes));
  if (!next || !WriteFileAtomically(path, *next, durability)) return false;
  if (written) *written = std::move(*next);
  return true;
}

}  // namespace base
