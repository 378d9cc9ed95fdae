#include "base/NamedObject.h"

#ifdef _WIN32

#include <windows.h>
#include <sddl.h>

#include <cstdio>

namespace base {

unsigned long NamedObjectUserRights(NamedObjectKind kind) {
  return SYNCHRONIZE | (kind == NamedObjectKind::Mutex ? MUTEX_MODIFY_STATE : EVENT_MODIFY_STATE);
}

// SY and BA: full rights; AU (every signed-in user, not anonymous): the ordinary rights.
std::wstring NamedObjectSecurity(NamedObjectKind kind, NamedObjectReach reach) {
  wchar_t mask[16];
  swprintf(mask, 16, L"0x%08lx", NamedObjectUserRights(kind));
  std::wstring sddl = L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;" + std::wstring(mask) + L";;;AU)";
  if (reach == NamedObjectReach::LowAndAbove) sddl += L"S:(ML;;NW;;;LW)";
  return sddl;
}

NamedObject CreateOrOpenNamedObject(NamedObjectKind kind, const std::wstring& name, NamedObjectReach reach) {
  NamedObject result;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(NamedObjectSecurity(kind, reach).c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    result.error = GetLastError();
    return result;  // never made with the default (possibly wider) rights
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const DWORD rights = NamedObjectUserRights(kind);
  // The ...Ex calls open an object that exists with the rights asked for, not all rights.
  HANDLE handle =
      kind == NamedObjectKind::Mutex
          ? CreateMutexExW(&attributes, name.c_str(), 0, rights)
          : CreateEventExW(&attributes, name.c_str(),
                           kind == NamedObjectKind::ManualResetEvent ? CREATE_EVENT_MANUAL_RESET : 0, rights);
  result.error = GetLastError();
  LocalFree(descriptor);
  if (!handle) return result;
  result.handle = handle;
  result.created = result.error != ERROR_ALREADY_EXISTS;
  result.error = 0;
  return result;
}

}  // namespace base

#endif
