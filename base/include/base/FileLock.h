// A lock shared by every process that writes one file: a named mutex on Windows (its
// name comes from the file's full path), a lock file "<path>.lock" held with flock
// elsewhere. A holder that dies releases it. Readers never take it.
#ifndef ZENTROVA_BASE_FILELOCK_H
#define ZENTROVA_BASE_FILELOCK_H

#include <string>

namespace base {

class FileLock {
 public:
  // Waits for the lock, at most kWaitMillis; Held() tells whether it came.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return m_held; }

  static constexpr unsigned kWaitMillis = 10000;

 private:
  bool m_held = false;
#ifdef _WIN32
  void* m_mutex = nullptr;

 public:
  // The name of the mutex that stands for the file at path.
  static std::wstring MutexName(const std::string& path);

 private:
#else
  int m_fd = -1;
#endif
};

}  // namespace base

#endif
