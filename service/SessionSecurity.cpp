#include "SessionSecurity.h"

#include <windows.h>
#include <sddl.h>

namespace touchservice {

namespace {

// The access entries of those who may drive the controllers (the user's SID as text;
// empty: the owner, the service's own user).
std::wstring ControllerDrivers(const std::wstring& user) {
  return (user.empty() ? std::wstring(L"(A;;GA;;;OW)") : L"(A;;GA;;;" + user + L")") + L"(A;;GA;;;BA)";
}

}  // namespace

std::wstring SessionOnlySecurity() {
  std::wstring user;
  HANDLE token = nullptr;
  if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    BYTE buffer[256];
    DWORD size = 0;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
      wchar_t* text = nullptr;
      if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
        user = text;
        ::LocalFree(text);
      }
    }
    ::CloseHandle(token);
  }
  // The medium label: a program of the user's at low integrity (a sandboxed browser, say)
  // cannot open it for writing, so it can neither ask the controllers nor tap them.
  return L"D:P(D;;GA;;;NU)(A;;GA;;;SY)" + ControllerDrivers(user) + kMediumLabel;
}

}  // namespace touchservice
