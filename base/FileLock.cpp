#include "base/FileLock.h"

#include "base/AtomicFile.h"
#include "base/NamedObject.h"
#include "base/PathCase.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#endif

namespace base {

#ifdef _WIN32
namespace {
// One name per file, whatever spelling of its path a program uses: the full path,
// lower case, hashed (mutex names cannot hold backslashes and are limited in length).
std::wstring MutexNameFor(const std::string& path) {
  std::wstring wide = WidePath(path);
  wchar_t full[4096];
  DWORD length = wide.empty() ? 0 : GetFullPathNameW(wide.c_str(), 4096, full, nullptr);
  const std::wstring normal = LowerCasePath(length > 0 && length < 4096 ? std::wstring(full, length) : wide);
  unsigned long long hash = 1469598103934665603ULL;  // FNV-1a
  for (wchar_t c : normal) {
    if (c == L'/') c = L'\\';
    hash = (hash ^ static_cast<unsigned>(c)) * 1099511628211ULL;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Global\\zentrova-file-%016llx", hash);
  return name;
}

// Programs of every user share one store (under ProgramData), so every signed-in user may
// wait for the mutex and release it; only the system and administrators may do more with
// it. The store is written by programs with and without elevation alike, and neither sits
// below medium integrity: no label.
HANDLE CreateSharedMutex(const std::wstring& name) {
  return static_cast<HANDLE>(
      CreateOrOpenNamedObject(NamedObjectKind::Mutex, name, NamedObjectReach::MediumAndAbove).handle);
}
}  // namespace

std::wstring FileLock::MutexName(const std::string& path) { return MutexNameFor(path); }

FileLock::FileLock(const std::string& path) {
  HANDLE mutex = CreateSharedMutex(MutexNameFor(path));
  if (!mutex) return;
  m_mutex = mutex;
  // An abandoned mutex means its holder died; the file is still whole (it is only
  // ever replaced by a rename), so the lock is ours.
  DWORD wait = WaitForSingleObject(mutex, kWaitMillis);
  m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

FileLock::~FileLock() {
  if (m_held) ReleaseMutex(static_cast<HANDLE>(m_mutex));
  if (m_mutex) CloseHandle(static_cast<HANDLE>(m_mutex));
}

#else

// The lock file stays in place: removing it would let two processes lock two
// different files of the same name. It is opened without waiting (a FIFO planted there
// would block the open) and used only when it is a regular file; the lock is then asked
// for without blocking, again and again, until kWaitMillis have passed.
FileLock::FileLock(const std::string& path) {
  std::string lockPath = path + ".lock";
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  m_fd = open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (m_fd < 0) m_fd = open(lockPath.c_str(), O_RDONLY | flags);
  if (m_fd < 0) return;
  struct stat st;
  if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMillis);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
      m_held = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}

FileLock::~FileLock() {
  if (m_fd >= 0) close(m_fd);  // releases the flock
}

#endif

}  // namespace base
