// The touch service's controller list, published for the programs of the session so
// that their InitialSensilink reads it with a few calls instead of a connection and a
// round trip through the exchange pipe. The service writes it, once its pipe listens
// and again at every rescan, to a volatile value of the user's registry
//   HKCU\Software\Zentra\Sensilink touch service, value "Session <id>" (REG_BINARY),
// holding its process id on the first line and then the pipe's 'L' answer; it deletes
// the value when it ends. A program takes the list only from the value of the process
// that owns the session's window of class "sensilink": a value left by a service that
// died, or written by anyone else, is not that process's, and the program asks the pipe
// as before. Low-integrity programs cannot write the user's Software key.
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
// is not the one of process `owner`, or is malformed.
std::string EncodeServiceList(uint32_t owner, const std::vector<ServiceController>& controllers);
std::optional<std::vector<ServiceController>> DecodeServiceList(const std::string& value, uint32_t owner);

// Where it is kept (Windows).
constexpr const wchar_t* kServiceListKey = L"Software\\Zentra\\Sensilink touch service";
std::wstring ServiceListValueName();  // "Session <id>" for this process's session

// The running service's published list; nothing when no service runs (then `running` is
// false: the service makes its window before its pipe) or it has not published (yet).
// Natively always nothing.
std::optional<std::vector<ServiceController>> PublishedServiceControllers(bool& running);

}  // namespace sensilink

#endif
