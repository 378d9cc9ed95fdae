// The named mutex that stands for a shared file: one for every spelling of the file's path;
// every signed-in user may wait for it and release it, nobody but the system and
// administrators may do more with it.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "base/FileLock.h"

namespace {

// The access mask the mutex's list grants the SID given as an SDDL string; -1 when the
// list has no entry for it, -2 when the mutex has no list at all (everyone may do anything).
long long GrantedTo(HANDLE mutex, const wchar_t* sidText) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(mutex, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return -3;
  long long granted = dacl ? -1 : -2;
  PSID sid = nullptr;
  ConvertStringSidToSidW(sidText, &sid);
  for (DWORD i = 0; dacl && sid && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(&allowed->SidStart, sid))
      granted = allowed->Mask;
  }
  LocalFree(sid);
  LocalFree(descriptor);
  return granted;
}

TEST(FileLock, EverySpellingOfOnePathNamesOneMutex) {
  const std::wstring name = base::FileLock::MutexName("C:\\zentrova-lock-test\\settings.txt");
  for (const char* spelling : {"c:\\Zentrova-Lock-Test\\SETTINGS.TXT", "C:/zentrova-lock-test/settings.txt",
                               "C:\\zentrova-lock-test\\sub\\..\\settings.txt"})
    EXPECT_EQ(base::FileLock::MutexName(spelling), name) << spelling;
  EXPECT_NE(base::FileLock::MutexName("C:\\zentrova-lock-test\\settings.txt.1"), name);
}

TEST(FileLock, SignedInUsersMayOnlyWaitForAndReleaseTheMutex) {
  const std::string path = "C:\\zentrova-lock-test\\settings.txt";
  base::FileLock lock(path);
  ASSERT_TRUE(lock.Held());
  HANDLE mutex = OpenMutexW(READ_CONTROL | SYNCHRONIZE, FALSE, base::FileLock::MutexName(path).c_str());
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GrantedTo(mutex, L"AU"), SYNCHRONIZE | MUTEX_MODIFY_STATE);
  // Windows maps the generic right to the mutex's own when it makes the object; Wine keeps it.
  const long long administrators = GrantedTo(mutex, L"BA");
  EXPECT_TRUE(administrators == GENERIC_ALL || administrators == MUTEX_ALL_ACCESS) << administrators;
  EXPECT_EQ(GrantedTo(mutex, L"WD"), -1) << "no entry for everyone, anonymous included";
  CloseHandle(mutex);
}

TEST(FileLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
  const std::string path = "C:\\zentrova-lock-test\\block.txt";
  auto* first = new base::FileLock(path);
  ASSERT_TRUE(first->Held());
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, base::FileLock::MutexName(path).c_str());
  ASSERT_NE(mutex, nullptr);
  // The same thread owns it already, so ask from another one.
  DWORD waited = 0;
  HANDLE thread = CreateThread(
      nullptr, 0, [](void* m) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(m), 0); }, mutex, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  GetExitCodeThread(thread, &waited);
  CloseHandle(thread);
  EXPECT_EQ(waited, static_cast<DWORD>(WAIT_TIMEOUT));
  delete first;
  EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace
