#include "ServiceTouches.h"

#include "base/BoundedIo.h"
#include "sensilink/src/ServicePipe.h"

namespace companion {

namespace {

constexpr UINT kReportArrived = WM_APP + 1;  // lParam: a std::string* of the tap message
const wchar_t kWindowClass[] = L"ZentrovaServiceTouches";
constexpr DWORD kServiceAnswerMs = 5000;  // the tap's request taken and its "+" back

}  // namespace

std::unique_ptr<ServiceTouches> ServiceTouches::Open(const std::string& port, bool resetAfter, Sink sink) {
  HANDLE pipe = static_cast<HANDLE>(sensilink::ConnectServicePipe());
  if (pipe == INVALID_HANDLE_VALUE || pipe == nullptr) return nullptr;
  const std::string request = sensilink::EncodeTapRequest(port, resetAfter);
  char reply[8];
  HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool ok =
      base::WriteBounded(pipe, request.data(), static_cast<DWORD>(request.size()), kServiceAnswerMs, event).Done();
  if (ok) {
    const base::IoResult got = base::RunBounded(
        pipe, [&](OVERLAPPED& io) { return ::ReadFile(pipe, reply, sizeof reply, nullptr, &io); }, kServiceAnswerMs,
        event);
    ok = got.Done() && got.count == 1 && reply[0] == '+';
  }
  if (event) ::CloseHandle(event);
  if (!ok) {
    ::CloseHandle(pipe);
    return nullptr;
  }
  return std::unique_ptr<ServiceTouches>(new ServiceTouches(pipe, std::move(sink)));
}

ServiceTouches::ServiceTouches(HANDLE pipe, Sink sink)
    : m_pipe(pipe), m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_sink(std::move(sink)) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassW(&windowClass);  // fails harmlessly once registered
  m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, this);
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_reader = std::thread([this] { Read(); });
}

ServiceTouches::~ServiceTouches() {
  ::SetEvent(m_stop);
  m_reader.join();
  ::CloseHandle(m_pipe);  // the service ends the tap (and resets the controller when asked)
  ::CloseHandle(m_stop);
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
  MSG left;
  while (::PeekMessageW(&left, m_window, kReportArrived, kReportArrived, PM_REMOVE))
    delete reinterpret_cast<std::string*>(left.lParam);
  ::DestroyWindow(m_window);
}

void ServiceTouches::Read() {
  HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char buffer[sensilink::kPipeMessageMax];
  unsigned long got = 0;
  // Until the service ends or this does.
  while (sensilink::ReadPipeMessage(m_pipe, event, m_stop, buffer, sizeof buffer, got)) {
    auto* message = new std::string(buffer, got);
    if (!::PostMessageW(m_window, kReportArrived, 0, reinterpret_cast<LPARAM>(message))) delete message;
  }
  ::CloseHandle(event);
}

LRESULT CALLBACK ServiceTouches::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReportArrived) return ::DefWindowProcW(window, message, wParam, lParam);
  std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
  auto* self = reinterpret_cast<ServiceTouches*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  std::string port;
  protocol::TouchReport report;
  if (self && sensilink::DecodeTapReport(*text, port, report)) self->m_sink(port, report);
  return 0;
}

}  // namespace companion
