#include "ControllerLine.h"

#include "ControllerWordsRules.h"
#include "ServiceFigures.h"
#include "sensilink/src/CommSettings.h"
#include "TouchInput.h"
#include "TouchTap.h"
#include "protocol/Vocabulary.h"

namespace touchservice {

namespace {

constexpr DWORD kReopenEveryMs = 1000;

std::wstring DevicePath(const std::string& port) {
  std::wstring w(port.begin(), port.end());
  return w.rfind(L"\\\\.\\", 0) == 0 ? w : L"\\\\.\\" + w;
}

}  // namespace

ControllerLine::ControllerLine(const LineSetup& setup, ServiceSettings& settings, TouchSound& sound)
    : m_setup(setup),
      m_settings(settings),
      m_sound(sound),
      m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_writeDone(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_replyDone(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  m_thread = std::thread([this] { Run(); });
}

ControllerLine::~ControllerLine() {
  ::SetEvent(m_stop);
  m_thread.join();
  ::CloseHandle(m_stop);
  ::CloseHandle(m_writeDone);
  ::CloseHandle(m_replyDone);
}

void ControllerLine::SetDisplay(const monitor::Rect& display) {
  std::lock_guard<std::mutex> l(m_displayLock);
  m_display = display;
  m_displayKnown = true;
}

// The line is opened as the library's serial transport opens it (its line settings),
// for overlapped use so that requests are written while
// a read waits. At rest no read time-out: a read of one byte ends when a byte comes.
bool ControllerLine::Attach() {
  HANDLE port = ::CreateFileW(DevicePath(m_setup.port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (::GetFileType(port) != FILE_TYPE_CHAR || !::GetCommState(port, &dcb)) {
    ::CloseHandle(port);
    return false;
  }
  sensilink::ApplyLineSettings(port, m_setup.baud);
  SetReadTimeouts(port, false);
  ::SetupComm(port, 4096, 1024);
  ::PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
  std::lock_guard<std::mutex> l(m_portLock);
  m_port = port;
  m_splitter.Reset();
  return true;
}

void ControllerLine::Detach() {
  {
    std::lock_guard<std::mutex> l(m_portLock);
    if (m_port != INVALID_HANDLE_VALUE) ::CloseHandle(m_port);
    m_port = INVALID_HANDLE_VALUE;
  }
  m_splitter.Reset();
  Apply(m_touch.LineLost(::GetTickCount()), m_settings.Get());
  std::lock_guard<std::mutex> l(m_replyLock);
  m_complete = false;
  m_reply.clear();
}

void ControllerLine::Run() {
  bool everOpen = false, noted = false;
  while (::WaitForSingleObject(m_stop, 0) != WAIT_OBJECT_0) {
    if (!Attach()) {
      if (!noted) TraceNote(m_setup.port, "touch service: the line cannot be opened; tried again every second");
      noted = true;
      if (::WaitForSingleObject(m_stop, kReopenEveryMs) == WAIT_OBJECT_0) break;
      continue;
    }
    TraceNote(m_setup.port, everOpen ? "touch service: line open again" : "touch service: line open");
    everOpen = true;
    noted = false;
    if (m_setup.notify) ::PostMessageW(m_setup.notify, m_setup.openedMessage, 0, m_setup.id);

    DWORD error = 0;
    const bool lost = ReadUntilLost(error);
    Detach();
    if (lost) {
      TraceNote(m_setup.port, "touch service: line lost (error " + std::to_string(error) + "); buttons released");
      if (::WaitForSingleObject(m_stop, kReopenEveryMs) == WAIT_OBJECT_0) break;
    }
  }
}

void ControllerLine::Take(const uint8_t* bytes, DWORD count, Taken& taken) {
  taken.bytes += static_cast<int>(count);
  for (DWORD i = 0; i < count; ++i) {
    const protocol::LineSplitter::Result r = m_splitter.Take(bytes[i]);
    if (r.kind == protocol::LineSplitter::Kind::Report) {
      ++taken.reports;
      taken.lastTouching = r.report.touching;
      if (Taps().Divert(m_setup.port, r.report)) {  // a companion program reads this controller
        if (m_touch.Pressed() != Button::None) Apply(m_touch.LineLost(::GetTickCount()), m_settings.Get());
        continue;
      }
      monitor::Rect display;
      {
        std::lock_guard<std::mutex> l(m_displayLock);
        if (!m_displayKnown) continue;  // not yet known where it goes: nothing at all
        display = m_display;
      }
      const InputSnapshot snapshot = m_settings.Get();
      Apply(m_touch.Report(r.report, ::GetTickCount(), display, snapshot.doubleClick, snapshot.system), snapshot);
      if (FiguresWanted()) NoteReportLatency(FigureClockMicros() - m_readAtMicros);
    } else if (r.kind == protocol::LineSplitter::Kind::ReplyByte) {
      std::lock_guard<std::mutex> l(m_replyLock);
      if (!m_awaiting || m_complete) continue;  // a late reply, or noise: nobody's
      if (r.byte == protocol::kSoh) m_reply.clear();
      if (m_reply.empty() && r.byte != protocol::kSoh) continue;
      m_reply.push_back(static_cast<char>(r.byte));
      if (r.byte == protocol::kCr) {
        m_complete = true;
        if (m_deliver) (*m_deliver)(m_reply);
        m_deliver = nullptr;
        ::SetEvent(m_replyDone);
      }
    }
  }
}

void ControllerLine::Apply(const TouchOutput& out, const InputSnapshot& snapshot) {
  SendTouchInput(out.input, snapshot.desktop, m_setup.port);
  if (out.sounds.empty()) return;
  const SoundSettings sound = m_settings.Sound();
  for (bool down : out.sounds) m_sound.Play(ChooseSound(down, sound));
}

std::string ControllerLine::Exchange(const std::string& request, int timeoutMs) {
  std::string reply;
  Exchange(request, timeoutMs, [&reply](const std::string& frame) { reply = frame; });
  return reply;
}

// Whoever asked (a program through the pipe, the service itself), a write of the display
// or the report mode reaches the service's window before the reply goes on.
void ControllerLine::Exchange(const std::string& request, int timeoutMs, const Delivery& deliver) {
  const Delivery noticed = [&](const std::string& reply) {
    const WordNotice notice = NoticeOfExchange(request, reply);
    if (notice.kind != WordNotice::Kind::None && m_setup.notify)
      ::PostMessageW(m_setup.notify, m_setup.wordsMessage, PackNotice(notice), m_setup.id);
    deliver(reply);
  };
  Carry(request, timeoutMs, noticed);
}

void ControllerLine::Carry(const std::string& request, int timeoutMs, const Delivery& deliver) {
  std::lock_guard<std::mutex> one(m_exchangeLock);
  {
    std::lock_guard<std::mutex> l(m_replyLock);
    m_awaiting = true;
    m_complete = false;
    m_reply.clear();
    m_deliver = &deliver;
  }
  bool written = false;
  {
    std::lock_guard<std::mutex> l(m_portLock);
    if (m_port != INVALID_HANDLE_VALUE) {
      OVERLAPPED write{};
      write.hEvent = m_writeDone;
      DWORD done = 0;
      if (::WriteFile(m_port, request.data(), static_cast<DWORD>(request.size()), &done, &write) ||
          (::GetLastError() == ERROR_IO_PENDING && ::GetOverlappedResult(m_port, &write, &done, TRUE)))
        written = done == request.size();
    }
  }
  // A Windows event rather than a condition variable: two calls for the hand-over from the
  // line's thread. It may still be set by a reply that came just after an earlier
  // exchange gave up, so a wake without the reply waits on for the time that is left.
  if (written) {
    const DWORD until = ::GetTickCount() + static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
      const DWORD left = until - ::GetTickCount();
      if (static_cast<int32_t>(left) < 0 || ::WaitForSingleObject(m_replyDone, left) != WAIT_OBJECT_0) break;
      std::lock_guard<std::mutex> l(m_replyLock);
      if (m_complete) break;
    }
  }
  std::lock_guard<std::mutex> l(m_replyLock);
  m_awaiting = false;
  if (m_deliver) deliver(std::string());  // no reply came in time
  m_deliver = nullptr;
  m_complete = false;
  m_reply.clear();
}

}  // namespace touchservice
