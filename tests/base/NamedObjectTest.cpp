// Named objects made with least rights, read back from the objects themselves.
#include <gtest/gtest.h>

#include <string>

#include "tests/base/ObjectDescriptor.h"

namespace {

using base::NamedObjectKind;
using base::NamedObjectReach;
using zentrova_test::Descriptor;
using zentrova_test::IsFull;
using zentrova_test::ReadBack;

// Each case creates an object, reads its access list and label back by name through ReadBack, then
// asks for the same name again and uses the second handle. The first handle stays open meanwhile,
// since a named object lasts only while some handle to it is open. The other test takes a name
// with an event first and then asks for a mutex under it.
TEST(NamedObject, OrdinaryUsersGetExactlyWaitAndSetOrReleaseEveryoneElseNothing) {
  struct Case {
    NamedObjectKind kind;
    NamedObjectReach reach;
    const wchar_t* name;
    // SYNCHRONIZE (0x00100000) plus the one right to change the state: MUTEX_MODIFY_STATE is 1,
    // EVENT_MODIFY_STATE is 2.
    unsigned long userRights;
  } cases[] = {
      {NamedObjectKind::Mutex, NamedObjectReach::MediumAndAbove, L"Local\\zentrova-test-mutex", 0x00100001},
      {NamedObjectKind::AutoResetEvent, NamedObjectReach::LowAndAbove, L"Local\\zentrova-test-auto", 0x00100002},
      {NamedObjectKind::ManualResetEvent, NamedObjectReach::LowAndAbove, L"Local\\zentrova-test-manual", 0x00100002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind));
    EXPECT_EQ(base::NamedObjectUserRights(c.kind), c.userRights);
    base::NamedObject made = base::CreateOrOpenNamedObject(c.kind, c.name, c.reach);
    ASSERT_NE(made.handle, nullptr);
    EXPECT_TRUE(made.created);
    Descriptor d = ReadBack(c.kind, c.name);
    EXPECT_EQ(d.signedIn, static_cast<long long>(c.userRights));
    EXPECT_TRUE(IsFull(d.administrators, c.kind)) << d.administrators;
    EXPECT_TRUE(IsFull(d.system, c.kind)) << d.system;
    // ReadBack also leaves -1 when it cannot open the object, but then the signedIn check above
    // fails too.
    EXPECT_EQ(d.everyone, -1) << "no entry for everyone, anonymous included";
    EXPECT_EQ(d.lowLabel, c.reach == NamedObjectReach::LowAndAbove);
    // A second program opens it with the ordinary rights, and they are enough.
    base::NamedObject opened = base::CreateOrOpenNamedObject(c.kind, c.name, c.reach);
    ASSERT_NE(opened.handle, nullptr);
    EXPECT_FALSE(opened.created);
    if (c.kind == NamedObjectKind::Mutex) {
      // Only the thread that owns a mutex can release it, so the wait comes first.
      EXPECT_EQ(WaitForSingleObject(opened.handle, 0), static_cast<DWORD>(WAIT_OBJECT_0));
      EXPECT_TRUE(ReleaseMutex(opened.handle));
    } else {
      EXPECT_TRUE(SetEvent(opened.handle));
      EXPECT_EQ(WaitForSingleObject(opened.handle, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    }
    CloseHandle(opened.handle);
    CloseHandle(made.handle);
  }
}

TEST(NamedObject, AnObjectOfAnotherKindUnderTheNameCannotBeHad) {
  HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, L"Local\\zentrova-test-squatted");
  ASSERT_NE(squatter, nullptr);
  // Mutexes and events share one namespace, so the name is taken while squatter is open. The call
  // must report that with a null handle and an error, not hand back the event.
  base::NamedObject mutex = base::CreateOrOpenNamedObject(NamedObjectKind::Mutex, L"Local\\zentrova-test-squatted",
                                                          NamedObjectReach::LowAndAbove);
  EXPECT_EQ(mutex.handle, nullptr);
  EXPECT_NE(mutex.error, 0u);
  CloseHandle(squatter);
}

}  // namespace
