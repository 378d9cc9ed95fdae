#include "ServicePipe.h"

#include "ServiceList.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sensilink {

namespace {

bool g_insideService = false;

}  // namespace

void MarkInsideService() { g_insideService = true; }
bool InsideService() { return g_insideService; }

std::string EncodeExchange(const std::string& port, int timeoutMs, const std::string& request) {
  const int t = timeoutMs < 0 ? 0 : timeoutMs > 0xFFFF ? 0xFFFF : timeoutMs;
  std::string m(1, kPipeExchange);
  m.push_back(static_cast<char>(t & 0xFF));
  m.push_back(static_cast<char>(t >> 8));
  m.push_back(static_cast<char>(port.size() & 0xFF));
  return m + port.substr(0, 255) + request;
}

bool DecodeExchange(const std::string& message, std::string& port, int& timeoutMs, std::string& request) {
  if (message.size() < 4 || message[0] != kPipeExchange) return false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(message[i]); };
  timeoutMs = byte(1) | (byte(2) << 8);
  const size_t n = byte(3);
  if (message.size() < 4 + n) return false;
  port = message.substr(4, n);
  request = message.substr(4 + n);
  return !port.empty();
}

std::string EncodeControllerList(const std::vector<ServiceController>& controllers) {
  std::string text;
  for (const ServiceController& c : controllers) text += c.port + "\t" + c.name + "\n";
  return text;
}

std::vector<ServiceController> DecodeControllerList(const std::string& text) {
  std::vector<ServiceController> list;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && tab > 0) list.push_back({line.substr(0, tab), line.substr(tab + 1)});
    start = end + 1;
  }
  return list;
}

std::string EncodeTapRequest(const std::string& port, bool reset) {
  return std::string(1, kPipeTap) + (reset ? '1' : '0') + port;
}

bool DecodeTapRequest(const std::string& message, std::string& port, bool& reset) {
  if (message.size() < 2 || message[0] != kPipeTap || (message[1] != '0' && message[1] != '1')) return false;
  reset = message[1] == '1';
  port = message.substr(2);
  return true;
}

std::string EncodeTapReport(const std::string& port, const protocol::TouchReport& report) {
  return port + '\t' + protocol::EncodeTouchReportBytes(report);
}

bool DecodeTapReport(const std::string& message, std::string& port, protocol::TouchReport& report) {
  // The report's bytes may hold a tab themselves: the port's tab is the one before them.
  if (message.size() < 1 + protocol::kTouchReportLength) return false;
  const size_t tab = message.size() - 1 - protocol::kTouchReportLength;
  if (message[tab] != '\t') return false;
  protocol::LineSplitter splitter;
  for (size_t i = tab + 1; i < message.size(); ++i) {
    const protocol::LineSplitter::Result r = splitter.Take(static_cast<uint8_t>(message[i]));
    if (r.kind == protocol::LineSplitter::Kind::Report) {
      port = message.substr(0, tab);
      report = r.report;
      return true;
    }
  }
  return false;
}

#ifdef _WIN32

std::wstring ServicePipeName() {
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  return L"\\\\.\\pipe\\sensilink-touch-" + std::to_wstring(session);
}

void* ConnectServicePipe(bool overlapped) {
  const std::wstring name = ServicePipeName();
  // Busy: the service is between two connections; it listens again within moments.
  for (int attempt = 0; attempt < 200; ++attempt) {
    HANDLE pipe = ::CreateFileW(
        name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION | (overlapped ? FILE_FLAG_OVERLAPPED : 0), nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      DWORD mode = PIPE_READMODE_MESSAGE;
      ::SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
      return pipe;
    }
    if (::GetLastError() != ERROR_PIPE_BUSY) break;  // no service
    ::WaitNamedPipeW(name.c_str(), 5);
  }
  return INVALID_HANDLE_VALUE;
}

bool ReadPipeMessage(void* pipe, void* event, void* stop, char* buffer, unsigned long size, unsigned long& got) {
  OVERLAPPED io{};
  io.hEvent = event;
  ::ResetEvent(event);
  DWORD read = 0;
  got = 0;
  if (!::ReadFile(pipe, buffer, size, &read, &io)) {
    if (::GetLastError() != ERROR_IO_PENDING) return false;
    HANDLE waits[2] = {event, stop};
    if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
      ::CancelIoEx(pipe, &io);
      ::GetOverlappedResult(pipe, &io, &read, TRUE);
      return false;
    }
    if (!::GetOverlappedResult(pipe, &io, &read, FALSE)) return false;
  }
  got = read;
  return true;
}

namespace {

HANDLE ConnectToService() { return ConnectServicePipe(false); }

// One request message and its reply message; false when the pipe broke.
bool Transact(HANDLE pipe, const std::string& request, std::string& reply) {
  char buffer[kPipeMessageMax];
  DWORD got = 0;
  if (!::TransactNamedPipe(pipe, const_cast<char*>(request.data()), static_cast<DWORD>(request.size()), buffer,
                           sizeof buffer, &got, nullptr))
    return false;
  reply.assign(buffer, got);
  return true;
}

// The controller's exchanges go to the service: Send keeps the request, the Receive
// after it hands request and timeout to the service and returns its reply.
class ServiceTransport : public Transport {
 public:
  explicit ServiceTransport(std::string port) : m_port(std::move(port)) {}
  ~ServiceTransport() override { Close(); }
  bool Open() override {
    if (m_pipe == INVALID_HANDLE_VALUE) m_pipe = ConnectToService();
    return m_pipe != INVALID_HANDLE_VALUE;
  }
  void Close() override {
    if (m_pipe != INVALID_HANDLE_VALUE) ::CloseHandle(m_pipe);
    m_pipe = INVALID_HANDLE_VALUE;
    m_request.clear();
  }
  bool IsOpen() const override { return m_pipe != INVALID_HANDLE_VALUE; }
  const char* Problem() const override { return "cannot reach the touch service"; }
  void DiscardInput() override {}  // the service drops replies nobody waits for
  int Send(const uint8_t* bytes, int length) override {
    if (m_pipe == INVALID_HANDLE_VALUE || !bytes || length <= 0) return 0;
    if (!m_request.empty()) Exchange(0);  // a request with no receive after it: written all the same
    m_request.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return length;
  }
  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (m_pipe == INVALID_HANDLE_VALUE) return -1;
    if (m_request.empty()) {
      ::Sleep(static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 0));  // nothing asked: nothing comes
      return 0;
    }
    std::string reply;
    if (!Exchange(timeoutMs, &reply)) return -1;
    const int n = static_cast<int>(reply.size()) < length ? static_cast<int>(reply.size()) : length;
    if (n > 0) std::memcpy(buffer, reply.data(), static_cast<size_t>(n));
    return n;
  }
  std::string Where() const override { return m_port; }

 private:
  bool Exchange(int timeoutMs, std::string* reply = nullptr) {
    std::string answer;
    const bool ok = Transact(m_pipe, EncodeExchange(m_port, timeoutMs, m_request), answer);
    m_request.clear();
    if (!ok) Close();  // the service ended: the line is gone for this program
    if (reply) *reply = answer;
    return ok;
  }

  std::string m_port;
  HANDLE m_pipe = INVALID_HANDLE_VALUE;
  std::string m_request;
};

}  // namespace

std::optional<std::vector<ServiceController>> ServiceControllers(bool rescanFirst) {
  if (g_insideService) return std::nullopt;
  bool running = false;
  auto published = PublishedServiceControllers(running);
  if (!running) return std::nullopt;
  if (published && !rescanFirst) return published;
  HANDLE pipe = ConnectToService();
  if (pipe == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string reply;
  const bool ok = Transact(pipe, std::string(1, rescanFirst ? kPipeScan : kPipeList), reply);
  ::CloseHandle(pipe);
  if (!ok) return std::nullopt;
  return DecodeControllerList(reply);
}

std::unique_ptr<Transport> MakeServiceTransport(const std::string& port) {
  return std::make_unique<ServiceTransport>(port);
}

#else

std::wstring ServicePipeName() { return L""; }
std::optional<std::vector<ServiceController>> ServiceControllers(bool) { return std::nullopt; }
std::unique_ptr<Transport> MakeServiceTransport(const std::string&) { return nullptr; }
void* ConnectServicePipe(bool) { return nullptr; }
bool ReadPipeMessage(void*, void*, void*, char*, unsigned long, unsigned long&) { return false; }

#endif

}  // namespace sensilink
