// The library's settings store as a file that several programs share: concurrent
// writers, failed writes, lines of other versions, stale temporaries, bounded input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "PlantedFiles.h"
#include "StoreWriterValues.h"
#include "base/FileLock.h"
#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

using sensilink_test::Configured;
using sensilink_test::ReadText;
using sensilink_test::WriteText;

bool Exists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

void MakeReadOnly(const std::string& path, bool readOnly) {
#ifdef _WIN32
  SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
  chmod(path.c_str(), readOnly ? 0444 : 0644);
#endif
}

// The writer program beside this test program, started with the given arguments.
class Writer {
 public:
  explicit Writer(const std::vector<std::string>& args) {
#ifdef _WIN32
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"sensilink_store_writer.exe";
    std::wstring line = L"\"" + path + L"\"";
    for (const std::string& a : args) line += L" " + std::wstring(a.begin(), a.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      m_process = pi.hProcess;
    }
#else
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    path = path.substr(0, path.find_last_of('/') + 1) + "sensilink_store_writer";
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
#endif
  }
  // The writer's exit code (its failed writes); -1 when it did not start or end well.
  int Wait() {
#ifdef _WIN32
    if (!m_process) return -1;
    WaitForSingleObject(m_process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    CloseHandle(m_process);
    m_process = nullptr;
    return static_cast<int>(code);
#else
    if (m_pid <= 0) return -1;
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  }
  ~Writer() {
    if (
#ifdef _WIN32
        m_process
#else
        m_pid > 0
#endif
    )
      Wait();
  }

 private:
#ifdef _WIN32
  HANDLE m_process = nullptr;
#else
  pid_t m_pid = -1;
#endif
};

// Writers in as many processes, each setting its own key in a tight loop: every
// writer's final value is in the file, and no write failed.
TEST(SensilinkStoreAcrossProcesses, EveryWritersFinalValueIsKept) {
  const long kRounds = 150;
  for (int trial = 0; trial < 3; ++trial) {
    Configured env("");
    {
      std::vector<std::unique_ptr<Writer>> writers;
      for (int w = 0; w < store_writer::kSettings; ++w)
        writers.push_back(
            std::make_unique<Writer>(std::vector<std::string>{"setting", std::to_string(w), std::to_string(kRounds)}));
      for (int w = 0; w < store_writer::kSettings; ++w) EXPECT_EQ(writers[w]->Wait(), 0) << "writer " << w;
    }
    InitialSensilink(0, -1);
    for (int w = 0; w < store_writer::kSettings; ++w)
      EXPECT_EQ(store_writer::SettingOf(w).get(), store_writer::ValueOfRound(w, kRounds - 1))
          << "trial " << trial << ", writer " << w << "\n"
          << ReadText(env.dir + "settings.txt");
  }
}

TEST(SensilinkStore, AFailedWriteChangesNeitherTheFileNorTheValue) {
  Configured env("[library]\ntrace = trace.txt\n");
  const std::string store = env.dir + "settings.txt";
  WriteText(store, "sensilink-settings 1\nDoubleClickSpeed=300\n");
  MakeReadOnly(store, true);
  InitialSensilink(0, -1);
  EXPECT_EQ(GetDoubleClickSpeed(), 300);
  EXPECT_EQ(SetDoubleClickSpeed(500), 0);
  EXPECT_EQ(GetDoubleClickSpeed(), 300);
  EXPECT_EQ(ReadText(store), "sensilink-settings 1\nDoubleClickSpeed=300\n");
  EXPECT_NE(ReadText(env.dir + "trace.txt").find("cannot be written: DoubleClickSpeed not changed"), std::string::npos);
  MakeReadOnly(store, false);
  EXPECT_EQ(SetDoubleClickSpeed(500), 1);
  EXPECT_EQ(GetDoubleClickSpeed(), 500);
}

// Keys of other versions (per-port settings, say) survive a change; a byte-order mark
// and spaces around '=' are read.
TEST(SensilinkStore, LinesItDoesNotKnowSurviveAChange) {
  Configured env("");
  const std::string store = env.dir + "settings.txt";
  WriteText(store,
            "\xEF\xBB\xBFsensilink-settings 1\r\nPortBaud.COM5=9600\r\n  SoundDuration = 33 \r\n"
            "Future thing\r\nDoubleClickArea=25\r\n");
  InitialSensilink(0, -1);
  EXPECT_EQ(GetSoundDuration(), 33);
  EXPECT_EQ(GetDoubleClickArea(), 25);
  EXPECT_EQ(SetSoundDuration(44), 1);
  EXPECT_EQ(ReadText(store),
            "sensilink-settings 1\nPortBaud.COM5=9600\nSoundDuration=44\nFuture thing\nDoubleClickArea=25\n");
  EXPECT_EQ(SetPenupSound(1), 1);
  EXPECT_NE(ReadText(store).find("DoubleClickArea=25\nPenupSound=1\n"), std::string::npos);
}

// Another program's change is in force here after this program's next change.
TEST(SensilinkStore, AChangeRereadsTheFileFirst) {
  Configured env("");
  const std::string store = env.dir + "settings.txt";
  EXPECT_EQ(SetSoundDuration(30), 1);
  WriteText(store, "sensilink-settings 1\nSoundDuration=30\nDoubleClickArea=55\n");  // the other program
  EXPECT_EQ(GetDoubleClickArea(), 40);  // read at start-up; reads take no lock and no file access
  EXPECT_EQ(SetSoundFrequency(2000), 1);
  EXPECT_EQ(GetDoubleClickArea(), 55);
  EXPECT_EQ(ReadText(store), "sensilink-settings 1\nSoundDuration=30\nDoubleClickArea=55\nSoundFrequency=2000\n");
}

// Temporaries that killed writers left (its own naming only) go at the next change.
TEST(SensilinkStore, StaleTemporariesAreRemovedByTheNextChange) {
  Configured env("");
  const std::string store = env.dir + "settings.txt";
  for (const char* name : {"settings.txt.tmp4242", "settings.txt.tmp7", "settings.txt.tmpx", "other.txt.tmp5"})
    WriteText(env.dir + name, "half");
  EXPECT_EQ(SetSoundDuration(30), 1);
  EXPECT_FALSE(Exists(env.dir + "settings.txt.tmp4242"));
  EXPECT_FALSE(Exists(env.dir + "settings.txt.tmp7"));
  EXPECT_TRUE(Exists(env.dir + "settings.txt.tmpx"));
  EXPECT_TRUE(Exists(env.dir + "other.txt.tmp5"));
}

// A store over the size limit is neither read nor replaced, and the trace says so.
TEST(SensilinkStore, AnOversizedStoreIsRefusedWithATraceLine) {
  Configured env("[library]\ntrace = trace.txt\n");
  const std::string store = env.dir + "settings.txt";
  std::string big = "sensilink-settings 1\nSoundDuration=33\n" + std::string(70 * 1024, '#') + "\n";
  WriteText(store, big);
  InitialSensilink(0, -1);
  EXPECT_EQ(GetSoundDuration(), 20);
  EXPECT_EQ(SetSoundDuration(40), 0);
  EXPECT_EQ(ReadText(store), big);
  std::string trace = ReadText(env.dir + "trace.txt");
  EXPECT_NE(trace.find("larger than 65536 bytes: not read"), std::string::npos) << trace.substr(0, 2000);
  EXPECT_NE(trace.find("SoundDuration not written"), std::string::npos);
}

// A change waits for the store's lock at most its bound (10 s), once: a held lock is not
// taken for a missing folder and waited for again.
TEST(SensilinkStore, AChangeWaitsForAHeldLockAtMostItsBound) {
  Configured env("[library]\ntrace = trace.txt\n");
  const std::string store = env.dir + "settings.txt";
  std::atomic<bool> holding{false}, done{false};
  std::thread holder([&] {  // another program, as far as the lock can tell
    base::FileLock lock(store);
    holding = lock.Held();
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SetDoubleClickSpeed(500), 0);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  done = true;
  holder.join();
  EXPECT_LT(waited.count(), static_cast<long long>(base::FileLock::kWaitMillis) * 3 / 2);
  EXPECT_EQ(GetDoubleClickSpeed(), 400);
  EXPECT_NE(ReadText(env.dir + "trace.txt").find("cannot be written: DoubleClickSpeed not changed"), std::string::npos);
  EXPECT_EQ(SetDoubleClickSpeed(500), 1) << "free again";
}

// A link planted under a temporary's name is left in place and named in the trace; the
// file it leads to survives the clean-up, and the change goes through.
TEST(SensilinkStore, TheCleanUpNeverRemovesThroughALink) {
  Configured env("[library]\ntrace = trace.txt\n");
  const std::string store = env.dir + "settings.txt";
  WriteText(env.dir + "precious.txt", "keep me\n");
  ASSERT_TRUE(planted::SymbolicLink(env.dir + "precious.txt", store + ".tmp4242"));
  ASSERT_TRUE(planted::HardLink(env.dir + "precious.txt", store + ".tmp4343"));
  EXPECT_EQ(SetSoundDuration(30), 1);
  EXPECT_EQ(ReadText(env.dir + "precious.txt"), "keep me\n");
  EXPECT_EQ(GetSoundDuration(), 30);
  std::string trace = ReadText(env.dir + "trace.txt");
  EXPECT_NE(trace.find("left alone, not a temporary of this library: settings.txt.tmp4242: a "), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("settings.txt.tmp4343: a file with more than one name"), std::string::npos) << trace;
}

// A FIFO as the store is refused at start-up and at a change, without waiting.
TEST(SensilinkStore, AFifoAsTheStoreIsNotWaitedOn) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  if (!planted::Fifo(dir + "settings.txt")) GTEST_SKIP() << "no FIFOs in this file system";
  WriteText(dir + "sensilink.ini", "[library]\nports = none\nstore = settings.txt\ntrace = trace.txt\n");
  sensilink_test::SetConfigVariable(dir + "sensilink.ini");
  InitialSensilink(0, -1);
  EXPECT_EQ(SetDoubleClickSpeed(500), 0);
  std::string trace = ReadText(dir + "trace.txt");
  EXPECT_NE(trace.find("is no regular file (a FIFO, a device, a directory): not read"), std::string::npos) << trace;
  EXPECT_NE(trace.find("is no regular file: DoubleClickSpeed not written"), std::string::npos) << trace;
}

}  // namespace
