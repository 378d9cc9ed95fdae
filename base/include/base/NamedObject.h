// Named kernel objects that several programs share (Windows): a mutex or an event made
// with exactly the rights its users need. Ordinary users may wait on it and set or
// release it; only the system and administrators may do more (read or change its access
// list, take it over). A program that finds the object made already opens it with the
// ordinary rights alone, so it never needs more than its users do.
#ifndef ZENTROVA_BASE_NAMED_OBJECT_H
#define ZENTROVA_BASE_NAMED_OBJECT_H

#ifdef _WIN32

#include <string>

namespace base {

enum class NamedObjectKind { Mutex, AutoResetEvent, ManualResetEvent };

// Lowest integrity level that may use the object. Windows puts no label on an object
// that a program at medium level or above makes, which reads as medium: a program
// without elevation (medium) then reaches an object of an elevated one. The low label
// is for objects that a program below medium must reach as well.
enum class NamedObjectReach { MediumAndAbove, LowAndAbove };

// The rights ordinary users get: SYNCHRONIZE plus MUTEX_MODIFY_STATE or
// EVENT_MODIFY_STATE.
unsigned long NamedObjectUserRights(NamedObjectKind kind);
// The security descriptor the object is made with, as SDDL.
std::wstring NamedObjectSecurity(NamedObjectKind kind, NamedObjectReach reach);

struct NamedObject {
  void* handle = nullptr;   // HANDLE with NamedObjectUserRights(kind); null when it cannot be had
  unsigned long error = 0;  // GetLastError() when there is no handle
  bool created = false;     // this call made it
};

// Makes the object, or opens the one of that name. Fails (no handle) when an object of
// another kind holds the name or its access list keeps ordinary users out. The caller
// closes the handle.
NamedObject CreateOrOpenNamedObject(NamedObjectKind kind, const std::wstring& name, NamedObjectReach reach);

}  // namespace base

#endif

#endif
