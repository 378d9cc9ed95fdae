// The touch service's exchange pipe. While SensilinkTouch.exe runs it holds every
// serial controller's port; the library in the other programs of the session then
// reaches those controllers through the pipe: it asks for the service's controller
// list instead of probing the ports, and hands each exchange (a request and the
// receive after it) to the service, which writes the request between the touch
// reports and hands back the reply alone. Without the service nothing here is used.
//
// The pipe is \\.\pipe\sensilink-touch-<session id>, local only, open to the session's
// user and SYSTEM. One message a request, one a reply:
//   'L'                         the controller list        -> "PORT\tNAME\n" lines
//   'S'                         rescan first, then the list
//   'X' timeout(2, LE) n(1) PORT(n) REQUEST  an exchange    -> the reply frame, or nothing
//   'T' reset(1, '0'|'1') PORT  a tap on PORT's touch reports (no PORT: every line)
//                               -> "+" (or nothing: no such line), then one message a report,
//                                  PORT '\t' and its 5 report bytes, until the program closes
//                                  the pipe. Meanwhile those reports make no input; with reset
//                                  the service sends 'R''S' to PORT when the tap ends, however
//                                  the program ended (its RAM back to the permanent block).
#ifndef SENSILINK_SERVICE_PIPE_H
#define SENSILINK_SERVICE_PIPE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Transport.h"
#include "protocol/TouchReport.h"

namespace sensilink {

constexpr char kPipeList = 'L', kPipeScan = 'S', kPipeExchange = 'X', kPipeTap = 'T';
constexpr size_t kPipeMessageMax = 4096;

struct ServiceController {
  std::string port, name;
  bool operator==(const ServiceController& o) const { return port == o.port && name == o.name; }
};

std::wstring ServicePipeName();  // for this process's session

// Message texts (portable, tested natively).
std::string EncodeExchange(const std::string& port, int timeoutMs, const std::string& request);
bool DecodeExchange(const std::string& message, std::string& port, int& timeoutMs, std::string& request);
std::string EncodeControllerList(const std::vector<ServiceController>& controllers);
std::vector<ServiceController> DecodeControllerList(const std::string& text);
std::string EncodeTapRequest(const std::string& port, bool reset);
bool DecodeTapRequest(const std::string& message, std::string& port, bool& reset);
std::string EncodeTapReport(const std::string& port, const protocol::TouchReport& report);
bool DecodeTapReport(const std::string& message, std::string& port, protocol::TouchReport& report);

// The service's controllers (it rescans first when asked); nothing when no service runs
// or this is the service itself.
std::optional<std::vector<ServiceController>> ServiceControllers(bool rescanFirst);
// A controller reached through the service.
std::unique_ptr<Transport> MakeServiceTransport(const std::string& port);
// A connection to the service's pipe (a HANDLE; INVALID_HANDLE_VALUE when no service
// listens), in message mode, opened for overlapped use when asked.
void* ConnectServicePipe(bool overlapped);
// One message from an overlapped pipe handle into `buffer`, its length in `got`; false
// when the other end closed, the message did not fit, or the event `stop` came first.
// `event` is the read's own manual-reset event. (HANDLEs as void*.)
bool ReadPipeMessage(void* pipe, void* event, void* stop, char* buffer, unsigned long size, unsigned long& got);
// Called by the service before the library starts in it: it must not ask itself.
void MarkInsideService();
bool InsideService();

}  // namespace sensilink

#endif
