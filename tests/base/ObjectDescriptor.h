// Reads a named mutex's or event's access list and integrity label back (for the tests
// of the objects the library shares between programs).
#ifndef ZENTROVA_TESTS_OBJECT_DESCRIPTOR_H
#define ZENTROVA_TESTS_OBJECT_DESCRIPTOR_H

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "base/NamedObject.h"

namespace zentrova_test {

using base::NamedObjectKind;

struct Descriptor {
  long long everyone = -1, signedIn = -1, administrators = -1, system = -1;  // -1: no entry
  bool lowLabel = false;
};

// Opens the object by name with the rights to read its descriptor (this test runs as an
// administrator) and reads the access list and the integrity label back.
inline Descriptor ReadBack(NamedObjectKind kind, const std::wstring& name) {
  Descriptor d;
  HANDLE h = kind == NamedObjectKind::Mutex ? OpenMutexW(READ_CONTROL, FALSE, name.c_str())
                                            : OpenEventW(READ_CONTROL, FALSE, name.c_str());
  if (!h) return d;
  PACL dacl = nullptr, sacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetSecurityInfo(h, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, nullptr, nullptr,
                      &dacl, &sacl, &sd) == ERROR_SUCCESS) {
    struct Trustee {
      const wchar_t* sid;
      long long* mask;
    } trustees[] = {{L"WD", &d.everyone}, {L"AU", &d.signedIn}, {L"BA", &d.administrators}, {L"SY", &d.system}};
    for (const Trustee& t : trustees) {
      PSID sid = nullptr;
      ConvertStringSidToSidW(t.sid, &sid);
      for (DWORD i = 0; dacl && sid && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (GetAce(dacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
            EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, sid))
          *t.mask = static_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask;
      }
      LocalFree(sid);
    }
    PSID low = nullptr;
    ConvertStringSidToSidW(L"LW", &low);
    for (DWORD i = 0; sacl && low && i < sacl->AceCount; ++i) {
      void* ace = nullptr;
      if (GetAce(sacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == SYSTEM_MANDATORY_LABEL_ACE_TYPE &&
          EqualSid(&static_cast<SYSTEM_MANDATORY_LABEL_ACE*>(ace)->SidStart, low))
        d.lowLabel = true;
    }
    LocalFree(low);
    LocalFree(sd);
  }
  CloseHandle(h);
  return d;
}

inline bool IsFull(long long mask, NamedObjectKind kind) {
  // Windows maps the generic right to the object's own when it makes the object; Wine keeps it.
  return mask == GENERIC_ALL || mask == (kind == NamedObjectKind::Mutex ? MUTEX_ALL_ACCESS : EVENT_ALL_ACCESS);
}

}  // namespace zentrova_test

#endif
