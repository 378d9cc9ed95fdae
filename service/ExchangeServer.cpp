#include "ExchangeServer.h"

#include <sddl.h>

#include "ServiceTrace.h"
#include "PipeRules.h"
#include "SessionSecurity.h"
#include "base/BoundedIo.h"
#include "sensilink/src/ServicePipe.h"

namespace touchservice {

ExchangeServer::ExchangeServer(LineRegistry& lines, ListPublisher& published, HWND window, UINT rescanMessage)
    : m_lines(lines),
      m_published(published),
      m_window(window),
      m_rescanMessage(rescanMessage),
      m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  // Without its own rights the pipe would get the default ones: no pipe rather than that.
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(SessionOnlySecurity().c_str(), SDDL_REVISION_1,
                                                              &m_descriptor, nullptr)) {
    m_descriptor = nullptr;
    TraceNote("touch service", "the exchange pipe's rights cannot be made (error " + std::to_string(::GetLastError()) +
                                   "): no exchange pipe");
    return;
  }
  // The first instance is made here, so that the pipe listens when the constructor returns.
  // When it cannot be made the listener tries again.
  HANDLE first = MakeInstance(true);
  if (first != INVALID_HANDLE_VALUE) {
    TraceNote("touch service", "exchange pipe open");
    m_published.SetListening(true);
  }
  try {
    m_listener = std::thread([this, first] { Listen(first); });
  } catch (const std::exception&) {
    if (first != INVALID_HANDLE_VALUE) ::CloseHandle(first);
    m_published.SetListening(false);
    TraceNote("touch service", "the exchange pipe has no thread to listen: no exchange pipe");
  }
}

ExchangeServer::~ExchangeServer() {
  {
    std::lock_guard<std::mutex> l(m_rescanLock);
    m_ending = true;
  }
  m_rescanDone.notify_all();
  ::SetEvent(m_stop);
  if (m_listener.joinable()) m_listener.join();  // it ends every connection's thread
  ::CloseHandle(m_stop);
  if (m_descriptor) ::LocalFree(m_descriptor);
}

HANDLE ExchangeServer::MakeInstance(bool first) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, m_descriptor, FALSE};
  // The first instance must be ours: a pipe of that name made by someone else first would
  // receive the programs' exchanges.
  return ::CreateNamedPipeW(sensilink::ServicePipeName().c_str(),
                            PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                            PIPE_UNLIMITED_INSTANCES, sensilink::kPipeMessageMax, sensilink::kPipeMessageMax, 0,
                            &attributes);
}

// One instance of the pipe waits for a program at a time, on the listener's thread; as
// soon as a program connects the next instance is made, then a thread to serve the one
// that connected, so a program never finds the pipe busy for long. When the system
// refuses an instance or the wait, the list goes until the pipe listens again.
void ExchangeServer::Listen(HANDLE pipe) {
  OVERLAPPED connect{};
  connect.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool shown = pipe != INVALID_HANDLE_VALUE;  // the list is published
  int failures = 0;                           // in a row, since a program last arrived
  for (;;) {
    if (pipe == INVALID_HANDLE_VALUE) pipe = MakeInstance(Connected() == 0);
    const DWORD madeError = pipe == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
    if (pipe != INVALID_HANDLE_VALUE && !shown) {
      shown = true;
      m_published.SetListening(true);
      TraceNote("touch service", failures > 0 ? "exchange pipe open again" : "exchange pipe open");
    }
    const Arrival arrival = pipe == INVALID_HANDLE_VALUE ? Arrival::Failed : WaitForProgram(pipe, connect);
    if (arrival == Arrival::Stop) break;
    if (arrival == Arrival::Failed) {
      const DWORD error = madeError ? madeError : ::GetLastError();
      if (pipe != INVALID_HANDLE_VALUE) ::CloseHandle(pipe);
      pipe = INVALID_HANDLE_VALUE;
      if (shown) m_published.SetListening(false);
      shown = false;
      if (failures++ == 0)
        TraceNote("touch service",
                  "the exchange pipe does not listen (error " + std::to_string(error) + "); it is tried again");
      if (::WaitForSingleObject(m_stop, static_cast<DWORD>(ListenRetryDelayMs(failures))) == WAIT_OBJECT_0) break;
      continue;
    }
    failures = 0;
    if (arrival == Arrival::Gone) {  // it left before it was served: the instance listens again
      ::DisconnectNamedPipe(pipe);
      continue;
    }
    if (Connected() >= kConnectionsMax) {  // the program's connection closes; the instance listens again
      if (!m_capNoted)
        TraceNote("touch service", "connections refused: " + std::to_string(kConnectionsMax) + " programs connected");
      m_capNoted = true;
      ::DisconnectNamedPipe(pipe);
      continue;
    }
    m_capNoted = false;
    HANDLE next = MakeInstance(false);  // when it cannot be made, the next pass tries again
    if (!StartClient(pipe)) {
      TraceNote("touch service", "a program's connection refused: no thread to serve it");
      ::DisconnectNamedPipe(pipe);
      if (next == INVALID_HANDLE_VALUE) continue;  // the instance listens again
      ::CloseHandle(pipe);
    }
    pipe = next;
  }
  if (pipe != INVALID_HANDLE_VALUE) ::CloseHandle(pipe);
  if (shown) m_published.SetListening(false);
  {
    std::lock_guard<std::mutex> l(m_clientsLock);
    for (Client& c : m_clients) c.thread.join();
    m_clients.clear();
  }
  ::CloseHandle(connect.hEvent);
}

int ExchangeServer::Connected() {
  std::lock_guard<std::mutex> l(m_clientsLock);
  for (auto it = m_clients.begin(); it != m_clients.end();) {
    if (it->done) {
      it->thread.join();
      it = m_clients.erase(it);
    } else {
      ++it;
    }
  }
  return static_cast<int>(m_clients.size());
}

bool ExchangeServer::StartClient(HANDLE pipe) {
  std::lock_guard<std::mutex> l(m_clientsLock);
  try {
    m_clients.emplace_back();
    Client& client = m_clients.back();
    client.thread = std::thread([this, pipe, &client] {
      Serve(pipe);
      ::CloseHandle(pipe);
      client.done = true;
    });
    return true;
  } catch (const std::exception&) {  // no memory or no thread left: the program is refused
    if (!m_clients.empty() && !m_clients.back().thread.joinable()) m_clients.pop_back();
    return false;
  }
}

// Waits on the listening instance for a program, or the end.
ExchangeServer::Arrival ExchangeServer::WaitForProgram(HANDLE pipe, OVERLAPPED& connect) {
  ::ResetEvent(connect.hEvent);
  const base::IoResult waited = base::RunBounded(
      pipe, [&](OVERLAPPED& io) { return ::ConnectNamedPipe(pipe, &io); }, INFINITE, connect.hEvent, m_stop);
  if (waited.Done()) return Arrival::Program;
  if (waited.end == base::IoEnd::Stopped) return Arrival::Stop;
  if (waited.error == ERROR_PIPE_CONNECTED) return Arrival::Program;
  if (waited.error == ERROR_NO_DATA) return Arrival::Gone;  // connected and closed already
  ::SetLastError(waited.error);
  return Arrival::Failed;
}

void ExchangeServer::Serve(HANDLE pipe) {
  HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char buffer[sensilink::kPipeMessageMax];
  for (;;) {
    unsigned long got = 0;
    // Ends when the program closed it, or sent too much.
    if (!sensilink::ReadPipeMessage(pipe, event, m_stop, buffer, sizeof buffer, got)) break;
    if (got > 0 && buffer[0] == sensilink::kPipeTap) {
      ServeTap(pipe, std::string(buffer, got));
      break;
    }
    const std::string reply = Answer(std::string(buffer, got));
    const base::IoResult sent =
        base::WriteBounded(pipe, reply.data(), static_cast<DWORD>(reply.size()), kTakeWithinMs, event, m_stop);
    if (!sent.Done()) {
      if (sent.end == base::IoEnd::TimedOut) NoteDropped(pipe, "did not take its replies");
      break;
    }
  }
  ::CloseHandle(event);
  ::DisconnectNamedPipe(pipe);
}

void ExchangeServer::NoteDropped(HANDLE pipe, const std::string& why) {
  ULONG process = 0;
  const std::string who =
      ::GetNamedPipeClientProcessId(pipe, &process) ? "program " + std::to_string(process) : "a program";
  TraceNote("touch service",
            who + " " + why + " within " + std::to_string(kTakeWithinMs) + " ms: its connection closed");
}

std::string ExchangeServer::Answer(const std::string& request) {
  if (!request.empty() && (request[0] == sensilink::kPipeList || request[0] == sensilink::kPipeScan)) {
    if (request[0] == sensilink::kPipeScan) AwaitRescan();
    return sensilink::EncodeControllerList(m_lines.Controllers());
  }
  std::string port, frame;
  int timeoutMs = 0;
  std::shared_ptr<ControllerLine> line;
  if (sensilink::DecodeExchange(request, port, timeoutMs, frame)) line = m_lines.Find(port);
  return line ? line->Exchange(frame, timeoutMs) : std::string();
}

// Posted, not sent: a window that is ending pumps no more, and a pipe thread waiting in
// SendMessage would hold up the end of the service for good.
void ExchangeServer::AwaitRescan() {
  std::unique_lock<std::mutex> l(m_rescanLock);
  const uint64_t ticket = ++m_rescansAsked;
  if (m_ending || !::PostMessageW(m_window, m_rescanMessage, static_cast<WPARAM>(ticket), 0)) return;
  m_rescanDone.wait(l, [&] { return m_ending || m_rescansServed >= ticket; });
}

bool ExchangeServer::RescanWanted(WPARAM ticket) {
  std::lock_guard<std::mutex> l(m_rescanLock);
  return static_cast<uint64_t>(ticket) > m_rescansServed;
}

uint64_t ExchangeServer::BeginRescan() {
  std::lock_guard<std::mutex> l(m_rescanLock);
  return m_rescansAsked;
}

void ExchangeServer::Rescanned(uint64_t served) {
  {
    std::lock_guard<std::mutex> l(m_rescanLock);
    if (served > m_rescansServed) m_rescansServed = served;
  }
  m_rescanDone.notify_all();
}

}  // namespace touchservice
