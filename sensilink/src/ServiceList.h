// The touch service's controller list, published for the programs of the session so
// that their InitialSensilink reads it with a few calls instead of a connection and a
// round trip through the exchange pipe. The service writes it, once its pipe listens
// and again at every rescan, to a volatile value of the user's registry
//   HKCU\Software\Zentra\Sensilink touch service, value "Session <id>" (REG_BINARY),
// holding the handle of its window of class "sensilink" on the first line and then the
// pipe's 'L' answer; it deletes the value when it ends. A program takes the list only
// when that is the window it finds: a value left by a service that died names a window
// that is gone, and the program asks the pipe as before. Only the user's own programs at
// medium integrity or above can write the user's Software key.
#ifndef SENSILINK_SERVICE_LIST_H
#define SENSILINK_SERVICE_LIST_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ServicePipe.h"

namespace sensilink {

constexpr size_t kServiceListMax = 8192;  // bytes of the value

// The value's bytes (portable, tested natively). Decoding gives nothing when the value
// is not the one of the service window `window` (its handle as a number), or is malformed.
std::string EncodeServiceList(uint64_t window, const std::vector<ServiceController>& controllers);
std::optional<std::vector<ServiceController>> DecodeServiceList(const std::string& value, uint64_t window);

// Where it is kept (Windows).
constexpr const wchar_t* kServiceListKey = L"Software\\Zentra\\Sensilink touch service";
std::wstring ServiceListValueName();  // "Session <id>" for this process's session

// The running service's published list; nothing when no service runs (then `running` is
// false: the service makes its window before its pipe) or it has not published (yet).
// Natively always nothing.
std::optional<std::vector<ServiceController>> PublishedServiceControllers(bool& running);

}  // namespace sensilink

#endif
