#include "ControllerLine.h"

#include "ServiceTrace.h"
#include "ControllerWordsRules.h"
#include "ServiceFigures.h"
#include "sensilink/src/CommSettings.h"
#include "TouchInput.h"
#include "TouchTap.h"
#include "base/BoundedIo.h"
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
  Stop();
  ::CloseHandle(m_stop);
  ::CloseHandle(m_writeDone);
  ::CloseHandle(m_replyDone);
}

void ControllerLine::Stop() {
  ::SetEvent(m_stop);
  if (m_thread.joinable()) m_thread.join();
}

void ControllerLine::SetDisplay(const monitor::Rect& display) {
  std::lock_guard<std::mutex> l(m_displayLock);
  m_display = display;
  m_displayKnown = true;
}

// The line is opened as the library's serial transport opens it (its line settings),
// for overlapped use so that requests are written while
// a read waits. At rest no read time-out: a read of one byte ends when a byte comes.
bool ControllerLine::Attach(std::string& problem) {
  problem = "the line cannot be opened";
  HANDLE port = ::CreateFileW(DevicePath(m_setup.port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (::GetFileType(port) != FILE_TYPE_CHAR || !::GetCommState(port, &dcb)) {
    ::CloseHandle(port);
    return false;
  }
  // A port that refuses the line's settings would read garbled bytes as touches.
  if (!sensilink::ApplyLineSettings(port, m_setup.baud) || !SetReadTimeouts(port, false)) {
    problem = "the line's settings cannot be applied (error " + std::to_string(::GetLastError()) + ")";
    ::CloseHandle(port);
    return false;
  }
  ::SetupComm(port, 4096, 1024);
  ::PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
  std::lock_guard<std::mutex> l(m_portLock);
  m_port = port;
  m_splitter.Reset();
  m_reopened = true;  // purged: nothing is owed on it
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
    std::string problem;
    if (!Attach(problem)) {
      if (!noted) TraceNote(m_setup.port, "touch service: " + problem + "; tried again every second");
      noted = true;
      if (WaitForStop(kReopenEveryMs)) break;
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
      if (WaitForStop(kReopenEveryMs)) break;
    }
  }
  if (m_delivery.Owes()) TraceNote(m_setup.port, "touch service: a release the system refused is given up");
}

bool ControllerLine::WaitForStop(DWORD ms) {
  const DWORD until = ::GetTickCount() + ms;
  for (;;) {
    const DWORD left = until - ::GetTickCount();
    if (static_cast<int32_t>(left) <= 0) return false;
    const DWORD wait = m_delivery.Owes() && left > kTickMs ? kTickMs : left;
    if (::WaitForSingleObject(m_stop, wait) == WAIT_OBJECT_0) return true;
    Tick();
  }
}

void ControllerLine::Tick() { Apply(m_touch.Tick(::GetTickCount()), m_settings.Get()); }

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
      if (r.byte == protocol::kCr && m_resyncing) {  // each frame counts, also a second in this read
        m_resyncFrames.push_back(std::move(m_reply));
        m_reply.clear();
        ::SetEvent(m_replyDone);
      } else if (r.byte == protocol::kCr) {
        m_complete = true;
        ::SetEvent(m_replyDone);
      }
    }
  }
}

void ControllerLine::Apply(const TouchOutput& out, const InputSnapshot& snapshot) {
  if (!out.input.empty() || m_delivery.Owes()) {
    // An owed release goes first, so its stamp is no later than theirs.
    const uint32_t owedStamp = !m_delivery.Owes()  ? 0
                               : out.input.empty() ? m_touch.Stamp(::GetTickCount())
                                                   : out.input.front().stamp;
    const std::vector<InputAction> batch = m_delivery.Outgoing(out.input, owedStamp);
    m_delivery.Delivered(batch, SendTouchInput(batch, snapshot.desktop, m_setup.port));
  }
  if (out.sounds.empty()) return;
  const SoundSettings sound = m_settings.Sound();
  for (bool down : out.sounds) m_sound.Play(ChooseSound(down, sound));
}

std::string ControllerLine::Exchange(const std::string& request, int timeoutMs) {
  std::string reply = Carry(request, timeoutMs);
  // Whoever asked (a program through the pipe, the service itself), a write of the display
  // or the report mode reaches the service's window.
  const WordNotice notice = NoticeOfExchange(request, reply);
  if (notice.kind != WordNotice::Kind::None && m_setup.notify)
    ::PostMessageW(m_setup.notify, m_setup.wordsMessage, PackNotice(notice), m_setup.id);
  return reply;
}

std::string ControllerLine::Carry(const std::string& request, int timeoutMs) {
  std::lock_guard<std::mutex> one(m_exchangeLock);
  if (::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) return std::string();  // the line is ending
  if (m_reopened.exchange(false)) m_step.Reset();
  if (!m_setup.identity.empty() && !m_step.InStep()) {
    const sensilink::LineStep::Before before = m_step.BeforeRequest(request, ::GetTickCount64());
    if (before == sensilink::LineStep::Before::Refuse ||
        (before == sensilink::LineStep::Before::Resync && !BringInStep(timeoutMs)))
      return std::string();  // gone for now: nothing is written
  }
  {
    std::lock_guard<std::mutex> l(m_replyLock);
    m_awaiting = true;
    m_complete = false;
    m_reply.clear();
  }
  if (WriteRequest(request)) AwaitReply(timeoutMs);
  std::lock_guard<std::mutex> l(m_replyLock);
  std::string reply;
  if (m_complete) reply.swap(m_reply);  // else no reply came in time
  m_awaiting = false;
  m_step.Exchanged(request, reply);
  m_complete = false;
  m_reply.clear();
  return reply;
}

bool ControllerLine::WriteRequest(const std::string& request) {
  // The port's write time-out ends the write; the limit holds where a driver ignores it.
  std::lock_guard<std::mutex> l(m_portLock);
  return m_port != INVALID_HANDLE_VALUE &&
         base::WriteBounded(m_port, request.data(), static_cast<DWORD>(request.size()), 2 * kWriteTimeoutMs,
                            m_writeDone)
             .Done();
}

// A Windows event rather than a condition variable: two calls for the hand-over from the
// line's thread. It may still be set by a reply that came just after an earlier
// exchange gave up, so a wake without the reply waits on for the time that is left.
void ControllerLine::AwaitReply(int timeoutMs) {
  const DWORD until = ::GetTickCount() + static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    const DWORD left = until - ::GetTickCount();
    HANDLE waits[2] = {m_replyDone, m_stop};
    if (static_cast<int32_t>(left) < 0 || ::WaitForMultipleObjects(2, waits, FALSE, left) != WAIT_OBJECT_0) break;
    std::lock_guard<std::mutex> l(m_replyLock);
    if (m_complete || !m_resyncFrames.empty()) break;
  }
}

// Asks for the identity and drops every frame up to its reply (LineStepRules.h); the line's
// thread keeps every frame meanwhile, nobody's reply.
bool ControllerLine::BringInStep(int timeoutMs) {
  sensilink::Resync resync(m_setup.identity);
  const std::string request = sensilink::IdentityRequest();
  {
    std::lock_guard<std::mutex> l(m_replyLock);
    m_awaiting = m_resyncing = true;
    m_complete = false;
    m_reply.clear();
    m_resyncFrames.clear();
  }
  sensilink::Resync::Next next = resync.Start();
  while (next == sensilink::Resync::Next::SendRequest || next == sensilink::Resync::Next::Receive) {
    if (next == sensilink::Resync::Next::SendRequest && !WriteRequest(request)) break;
    AwaitReply(sensilink::ResyncSilenceMs(timeoutMs));
    std::string frame;
    {
      std::lock_guard<std::mutex> l(m_replyLock);
      if (!m_resyncFrames.empty()) {
        frame = std::move(m_resyncFrames.front());
        m_resyncFrames.erase(m_resyncFrames.begin());
      }
    }
    next = resync.Took(frame);
  }
  {
    std::lock_guard<std::mutex> l(m_replyLock);
    m_awaiting = m_resyncing = false;
    m_reply.clear();
    m_resyncFrames.clear();
  }
  const bool inStep = next == sensilink::Resync::Next::InStep;
  m_step.Resynced(inStep, ::GetTickCount64());
  TraceNote(m_setup.port,
            inStep ? "touch service: line back in step (" + std::to_string(resync.Dropped()) + " late frame(s) dropped)"
                   : "touch service: the line does not answer in step; its exchanges fail for now");
  return inStep;
}

}  // namespace touchservice
