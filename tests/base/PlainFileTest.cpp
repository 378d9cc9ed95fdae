// Files beside the ones this system writes: the clean-up of killed writers' temporaries
// and the temporary of a write never act through a link, and nothing waits on a FIFO.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "PlantedFiles.h"
#include "base/AtomicFile.h"
#include "base/FileLock.h"
#include "TestEnvironment.h"

namespace {

using sensilink_test::ReadText;
using sensilink_test::WriteText;

std::string OwnTemporary(const std::string& path) {
#ifdef _WIN32
  return path + ".tmp" + std::to_string(GetCurrentProcessId());
#else
  return path + ".tmp" + std::to_string(getpid());
#endif
}

bool Names(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& l) { return l.rfind(name + ": ", 0) == 0; });
}

// A killed writer leaves a plain file; what else stands under a temporary's name stays,
// is named, and the file it leads to keeps its content.
TEST(StaleTemporaries, OnlyPlainFilesGoAndWhatALinkLeadsToSurvives) {
  std::string dir = sensilink_test::MakeScratchDirectory(), store = dir + "settings.txt";
  WriteText(dir + "precious.txt", "keep me\n");
  WriteText(store + ".tmp41", "half");
  ASSERT_TRUE(planted::SymbolicLink(dir + "precious.txt", store + ".tmp42"));
  ASSERT_TRUE(planted::HardLink(dir + "precious.txt", store + ".tmp43"));
  ASSERT_TRUE(planted::SymbolicLink(dir + "nowhere.txt", store + ".tmp44"));
  bool fifo = planted::Fifo(store + ".tmp45");

  std::vector<std::string> left = base::RemoveStaleTemporaries(store);
  EXPECT_EQ(ReadText(dir + "precious.txt"), "keep me\n");
  EXPECT_EQ(ReadText(store + ".tmp41"), "") << "the plain temporary goes";
  EXPECT_TRUE(Names(left, "settings.txt.tmp42"));
  EXPECT_TRUE(Names(left, "settings.txt.tmp43"));
  EXPECT_EQ(ReadText(store + ".tmp42"), "keep me\n") << "the link stays";
  EXPECT_EQ(ReadText(dir + "nowhere.txt"), "");
  if (fifo) {
    EXPECT_TRUE(Names(left, "settings.txt.tmp45"));
  }
}

// The temporary is created new: a link, a second name or a FIFO under this process's
// temporary name fails the write at once and changes nothing; a plain leftover of a
// killed writer with the same process id is replaced.
TEST(AtomicWrite, TheTemporaryIsNeverOpenedThroughWhatStandsUnderItsName) {
  std::string dir = sensilink_test::MakeScratchDirectory(), path = dir + "block.txt", temp = OwnTemporary(path);
  WriteText(dir + "precious.txt", "keep me\n");
  WriteText(path, "old\n");
  struct Case {
    const char* what;
    bool (*plant)(const std::string& dir, const std::string& temp);
  } cases[] = {
      {"symbolic link",
       [](const std::string& d, const std::string& t) { return planted::SymbolicLink(d + "precious.txt", t); }},
      {"dangling link",
       [](const std::string& d, const std::string& t) { return planted::SymbolicLink(d + "nowhere.txt", t); }},
      {"hard link",
       [](const std::string& d, const std::string& t) { return planted::HardLink(d + "precious.txt", t); }},
      {"FIFO", [](const std::string&, const std::string& t) { return planted::Fifo(t); }},
  };
  for (const Case& c : cases) {
    if (!c.plant(dir, temp)) {
      ASSERT_STREQ(c.what, "FIFO") << "could not plant a " << c.what;
      continue;  // Windows has no FIFOs
    }
    EXPECT_FALSE(base::WriteFileAtomically(path, "new\n")) << c.what;
    EXPECT_EQ(ReadText(dir + "precious.txt"), "keep me\n") << c.what;
    EXPECT_EQ(ReadText(dir + "nowhere.txt"), "") << c.what;
    EXPECT_EQ(ReadText(path), "old\n") << c.what;
    ASSERT_TRUE(planted::Remove(temp));
  }
  WriteText(temp, "half");
  EXPECT_TRUE(base::WriteFileAtomically(path, "new\n"));
  EXPECT_EQ(ReadText(path), "new\n");
  EXPECT_EQ(ReadText(temp), "");
}

// A FIFO in place of a file that is read is refused without waiting for a writer.
TEST(FileRead, AFifoIsRefusedWithoutWaiting) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  if (!planted::Fifo(dir + "fifo")) GTEST_SKIP() << "no FIFOs in this file system";
  EXPECT_EQ(base::ReadFileLimited(dir + "fifo", 1024).status, base::ReadStatus::NotAFile);
  EXPECT_EQ(base::ReadFileLimited(dir + "missing", 1024).status, base::ReadStatus::Missing);
}

// Every wait for the lock ends: a holder that never lets go costs kWaitMillis, not more.
TEST(FileLock, AWaitForAHeldLockEndsAfterItsBound) {
  std::string path = sensilink_test::MakeScratchDirectory() + "store.txt";
  std::atomic<bool> holding{false}, done{false};
  std::thread holder([&] {
    base::FileLock lock(path);
    holding = lock.Held();
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto start = std::chrono::steady_clock::now();
  bool held = base::FileLock(path).Held();
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  done = true;
  holder.join();
  EXPECT_FALSE(held);
  EXPECT_GE(waited.count(), static_cast<long long>(base::FileLock::kWaitMillis) - 100);
  EXPECT_LT(waited.count(), static_cast<long long>(base::FileLock::kWaitMillis) * 3 / 2);
  EXPECT_TRUE(base::FileLock(path).Held()) << "free again once its holder let go";
}

#ifndef _WIN32
// A FIFO in place of the lock file neither blocks the open nor counts as the lock.
TEST(FileLock, AFifoInPlaceOfTheLockFileIsNoLock) {
  std::string path = sensilink_test::MakeScratchDirectory() + "store.txt";
  ASSERT_TRUE(planted::Fifo(path + ".lock"));
  EXPECT_FALSE(base::FileLock(path).Held());
}
#endif

}  // namespace
