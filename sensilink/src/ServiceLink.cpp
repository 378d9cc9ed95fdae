#include "ServiceLink.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace sensilink {

bool TellService(unsigned message) {
#ifdef _WIN32
  HWND service = ::FindWindowW(kServiceWindowClass, nullptr);
  return service && ::PostMessageW(service, message, ::GetCurrentProcessId(), 0);
#else
  (void)message;
  return false;
#endif
}

}  // namespace sensilink
