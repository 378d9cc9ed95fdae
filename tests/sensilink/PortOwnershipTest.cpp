// The port hand-over's named objects and its states, with another program played by a
// thread of this one (a mutex belongs to a thread, so a plain thread holds, abandons and
// asks for it as another program would).
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "PortOwnership.h"
#include "tests/base/ObjectDescriptor.h"

using sensilink::PortOwnership;
using Claimed = sensilink::PortOwnership::Claimed;

namespace {

std::wstring Name(const char* role, const char* port) {
  std::string n = std::string("Local\\sensilink-") + role + "-" + port;
  return std::wstring(n.begin(), n.end());
}

long long MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Another program: takes the port's mutex and keeps it until told, or ends while it holds it.
class OtherProgram {
 public:
  explicit OtherProgram(const char* port) : m_port(port) {}
  ~OtherProgram() {
    m_letGo = true;
    if (m_thread.joinable()) m_thread.join();
  }
  void Hold() {
    m_thread = std::thread([this] {
      HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, Name("port", m_port).c_str());
      if (mutex && WaitForSingleObject(mutex, 2000) == WAIT_OBJECT_0) m_holds = true;
      while (!m_letGo) Sleep(5);
      if (m_holds) ReleaseMutex(mutex);
      if (mutex) CloseHandle(mutex);
    });
    while (!m_holds) Sleep(1);
  }
  void TakeAndEnd() {  // the mutex stays abandoned
    std::thread([this] {
      HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, Name("port", m_port).c_str());
      WaitForSingleObject(mutex, 2000);
      CloseHandle(mutex);
    }).join();
  }
  // Asks the holder to let go and waits for the port; how long it took, -1 when it did not come.
  long long AskAndTake(int waitMs) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, Name("port", m_port).c_str());
    HANDLE release = OpenEventW(EVENT_MODIFY_STATE, FALSE, Name("release", m_port).c_str());
    long long took = -1;
    std::thread([&] {
      auto start = std::chrono::steady_clock::now();
      SetEvent(release);
      if (WaitForSingleObject(mutex, static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0) {
        took = MillisSince(start);
        ReleaseMutex(mutex);
      }
    }).join();
    CloseHandle(release);
    CloseHandle(mutex);
    return took;
  }

 private:
  const char* m_port;
  std::thread m_thread;
  std::atomic<bool> m_holds{false}, m_letGo{false};
};

TEST(PortOwnership, TheObjectsGiveOrdinaryUsersOnlyWaitAndSetOrRelease) {
  PortOwnership port("COM61", [] { return 0; });
  struct Object {
    const char* role;
    zentrova_test::NamedObjectKind kind;
  } objects[] = {{"port", zentrova_test::NamedObjectKind::Mutex},
                 {"release", zentrova_test::NamedObjectKind::AutoResetEvent},
                 {"unfinished", zentrova_test::NamedObjectKind::ManualResetEvent}};
  for (const Object& o : objects) {
    SCOPED_TRACE(o.role);
    zentrova_test::Descriptor d = zentrova_test::ReadBack(o.kind, Name(o.role, "COM61"));
    EXPECT_EQ(d.signedIn, static_cast<long long>(base::NamedObjectUserRights(o.kind)));
    EXPECT_TRUE(zentrova_test::IsFull(d.administrators, o.kind));
    EXPECT_TRUE(zentrova_test::IsFull(d.system, o.kind));
    EXPECT_EQ(d.everyone, -1);
    EXPECT_TRUE(d.lowLabel) << "tools without elevation reach an elevated Zentrova's port";
  }
}

TEST(PortOwnership, AHolderThatNeverLetsGoMakesTheClaimFailAfterItsWait) {
  PortOwnership port("COM62", [] { return 0; });
  OtherProgram other("COM62");
  other.Hold();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.Claim(150), Claimed::Busy);
  EXPECT_GE(MillisSince(start), 140);
  EXPECT_NE(port.Problem().find("held by another program that did not let go within 150 ms"), std::string::npos)
      << port.Problem();
}

TEST(PortOwnership, ObjectsMadeByAnotherProgramUnderTheNamesMeanBusyAtOnce) {
  HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, Name("port", "COM63").c_str());  // not a mutex
  ASSERT_NE(squatter, nullptr);
  std::atomic<int> asked{0};
  PortOwnership port("COM63", [&] { return ++asked, 0; });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.Claim(5000), Claimed::Unavailable);
  EXPECT_LT(MillisSince(start), 1000) << "no wait for objects that cannot be had";
  EXPECT_NE(port.Problem().find("sensilink-port-COM63"), std::string::npos) << port.Problem();
  CloseHandle(squatter);
}

TEST(PortOwnership, AfterAnAbandonedMutexOrAnUnfinishedExchangeTheLineIsQuietedOnce) {
  PortOwnership port("COM64", [] { return 0; });
  OtherProgram("COM64").TakeAndEnd();
  EXPECT_EQ(port.Claim(500), Claimed::YesUnfinished) << "its holder ended without letting go";
  port.Release();
  EXPECT_EQ(port.Claim(500), Claimed::Yes);
  port.MarkUnfinished();  // let go with a reply on its way
  port.Release();
  EXPECT_EQ(port.Claim(500), Claimed::YesUnfinished);
  port.Release();
  EXPECT_EQ(port.Claim(500), Claimed::Yes);
  port.Release();
}

TEST(PortOwnership, TheHolderLetsGoOnlyWhenItsUserHasClosedTheLine) {
  std::atomic<int> asked{0};
  // The user's exchange runs 60 ms more when first asked; then the line is closed.
  PortOwnership port("COM65", [&] { return ++asked == 1 ? 60 : 0; });
  ASSERT_EQ(port.Claim(500), Claimed::Yes);
  OtherProgram other("COM65");
  const long long took = other.AskAndTake(3000);
  EXPECT_GE(took, 50) << "not before the exchange ended";
  EXPECT_LT(took, 2000);
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(port.Claim(500), Claimed::Yes) << "taken back at the next exchange";
  port.Release();
}

TEST(PortOwnership, AUserThatClosesTheLineLaterSaysSo) {
  std::atomic<bool> closed{false};
  PortOwnership port("COM66", [&] { return closed ? 0 : 100000; });  // an exchange that runs long
  ASSERT_EQ(port.Claim(500), Claimed::Yes);
  std::thread user([&] {
    Sleep(80);
    closed = true;
    port.LetGoDone();
  });
  const long long took = OtherProgram("COM66").AskAndTake(3000);
  user.join();
  EXPECT_GE(took, 70);
  EXPECT_LT(took, 2000) << "LetGoDone lets the port go without another ask";
}

}  // namespace
