#include "ExchangeServer.h"

#include <sddl.h>

#include "SessionSecurity.h"
#include "sensilink/src/ServicePipe.h"

namespace touchservice {

void LineRegistry::Set(std::vector<std::shared_ptr<ControllerLine>> lines) {
  std::vector<std::shared_ptr<ControllerLine>> old;
  {
    std::lock_guard<std::mutex> l(m_lock);
    old.swap(m_lines);
    m_lines = std::move(lines);
  }
  old.clear();  // closes the old lines (outside the lock: it waits for their threads)
}

std::vector<std::shared_ptr<ControllerLine>> LineRegistry::All() const {
  std::lock_guard<std::mutex> l(m_lock);
  return m_lines;
}

std::vector<sensilink::ServiceController> LineRegistry::Controllers() const {
  std::vector<sensilink::ServiceController> list;
  for (const auto& line : All()) list.push_back({line->Setup().port, line->Setup().name});
  return list;
}

std::shared_ptr<ControllerLine> LineRegistry::Find(const std::string& port) const {
  std::lock_guard<std::mutex> l(m_lock);
  for (const auto& line : m_lines)
    if (_stricmp(line->Setup().port.c_str(), port.c_str()) == 0) return line;
  return nullptr;
}

ExchangeServer::ExchangeServer(LineRegistry& lines, HWND window, UINT rescanMessage)
    : m_lines(lines),
      m_window(window),
      m_rescanMessage(rescanMessage),
      m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  ::ConvertStringSecurityDescriptorToSecurityDescriptorW(SessionOnlySecurity().c_str(), SDDL_REVISION_1, &m_descriptor,
                                                         nullptr);
  // The first instance is made here, so that the pipe listens when the constructor returns.
  HANDLE first = MakeInstance(true);
  if (first != INVALID_HANDLE_VALUE) {
    TraceNote("touch service", "exchange pipe open");
    m_listening = true;
    m_listener = std::thread([this, first] { Listen(first); });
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
  HANDLE pipe = ::CreateNamedPipeW(
      sensilink::ServicePipeName().c_str(),
      PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, PIPE_UNLIMITED_INSTANCES,
      sensilink::kPipeMessageMax, sensilink::kPipeMessageMax, 0, m_descriptor ? &attributes : nullptr);
  if (pipe == INVALID_HANDLE_VALUE)
    TraceNote("touch service", "the exchange pipe cannot be made (error " + std::to_string(::GetLastError()) +
                                   "); programs open the ports themselves");
  return pipe;
}

// One instance of the pipe waits for a program at a time, on the listener's thread; as
// soon as a program connects the next instance is made, then a thread to serve the one
// that connected, so a program never finds the pipe busy for long.
void ExchangeServer::Listen(HANDLE pipe) {
  OVERLAPPED connect{};
  connect.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  while (pipe != INVALID_HANDLE_VALUE) {
    const Arrival arrival = WaitForProgram(pipe, connect);
    if (arrival == Arrival::Stop) {
      ::CloseHandle(pipe);
      break;
    }
    if (arrival == Arrival::Gone) {  // it left before it was served: the instance listens again
      ::DisconnectNamedPipe(pipe);
      continue;
    }
    HANDLE next = MakeInstance(false);
    StartClient(pipe);
    pipe = next;
  }
  m_listening = false;
  {
    std::lock_guard<std::mutex> l(m_clientsLock);
    for (Client& c : m_clients) c.thread.join();
    m_clients.clear();
  }
  ::CloseHandle(connect.hEvent);
}

void ExchangeServer::StartClient(HANDLE pipe) {
  std::lock_guard<std::mutex> l(m_clientsLock);
  for (auto it = m_clients.begin(); it != m_clients.end();) {
    if (it->done) {
      it->thread.join();
      it = m_clients.erase(it);
    } else {
      ++it;
    }
  }
  m_clients.emplace_back();
  Client& client = m_clients.back();
  client.thread = std::thread([this, pipe, &client] {
    Serve(pipe);
    ::CloseHandle(pipe);
    client.done = true;
  });
}

// Waits on the listening instance for a program, or the end.
ExchangeServer::Arrival ExchangeServer::WaitForProgram(HANDLE pipe, OVERLAPPED& connect) {
  ::ResetEvent(connect.hEvent);
  if (::ConnectNamedPipe(pipe, &connect)) return Arrival::Program;
  const DWORD error = ::GetLastError();
  if (error == ERROR_PIPE_CONNECTED) return Arrival::Program;
  if (error == ERROR_NO_DATA) return Arrival::Gone;  // connected and closed already
  if (error != ERROR_IO_PENDING) return Arrival::Stop;
  HANDLE waits[2] = {connect.hEvent, m_stop};
  DWORD ignored = 0;
  if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
    ::CancelIoEx(pipe, &connect);
    ::GetOverlappedResult(pipe, &connect, &ignored, TRUE);
    return Arrival::Stop;
  }
  return ::GetOverlappedResult(pipe, &connect, &ignored, FALSE) ? Arrival::Program : Arrival::Gone;
}

void ExchangeServer::Serve(HANDLE pipe) {
  OVERLAPPED io{};
  io.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE writeDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char buffer[sensilink::kPipeMessageMax];
  for (;;) {
    unsigned long got = 0;
    // Ends when the program closed it, or sent too much.
    if (!sensilink::ReadPipeMessage(pipe, io.hEvent, m_stop, buffer, sizeof buffer, got)) break;
    if (got > 0 && buffer[0] == sensilink::kPipeTap) {
      ServeTap(pipe, std::string(buffer, got));
      break;
    }
    // The reply goes out from whichever thread has it (an exchange's: the line's).
    bool sent = true;
    Answer(std::string(buffer, got), [&](const std::string& reply) {
      OVERLAPPED write{};
      write.hEvent = writeDone;
      DWORD written = 0;
      sent = ::WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &written, &write) ||
             (::GetLastError() == ERROR_IO_PENDING && ::GetOverlappedResult(pipe, &write, &written, TRUE));
    });
    if (!sent) break;
  }
  ::CloseHandle(writeDone);
  ::CloseHandle(io.hEvent);
  ::DisconnectNamedPipe(pipe);
}

void ExchangeServer::Answer(const std::string& request, const ControllerLine::Delivery& reply) {
  if (!request.empty() && (request[0] == sensilink::kPipeList || request[0] == sensilink::kPipeScan)) {
    if (request[0] == sensilink::kPipeScan) AwaitRescan();
    reply(sensilink::EncodeControllerList(m_lines.Controllers()));
    return;
  }
  std::string port, frame;
  int timeoutMs = 0;
  std::shared_ptr<ControllerLine> line;
  if (sensilink::DecodeExchange(request, port, timeoutMs, frame)) line = m_lines.Find(port);
  if (line)
    line->Exchange(frame, timeoutMs, reply);
  else
    reply(std::string());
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
