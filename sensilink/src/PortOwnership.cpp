#include "PortOwnership.h"

#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform.h"
#include "base/NamedObject.h"

// One port's state in the library's thread (Agent::Step and Agent::Run move it on; the
// "user" is the port's transport, on its caller's thread):
//
//   state       event                                        action                     next
//   Free        user: Claim(wait)                            try the mutex at once      Claiming
//   Claiming    the mutex is ours (free, or abandoned)       claim succeeds             Held
//   Claiming    every kAskAgainMicros                        set the release event      Claiming
//   Claiming    the wait is over                             claim fails: Busy          Free
//   Held        release event (another program asks)         ask the user: TryLetGo     LettingGo
//   LettingGo   TryLetGo gives n > 0 (an exchange runs)      ask again in n ms          LettingGo
//   LettingGo   TryLetGo gives 0, or the user: LetGoDone     release the mutex          Free
//   any other   user: Release                                fail the claim / release   Free
//
// A claim that succeeds after an abandoned mutex, or with the unfinished event set,
// says YesUnfinished (and resets the event): its user quiets the line first. A claim
// waits while its port is LettingGo (the user closes the line first), so a program
// never asks itself.

namespace sensilink {

namespace {

enum class PortState { Free, Claiming, Held, LettingGo };

// A claim asks again now and then: the holder may have answered an earlier request of
// another program, or a program that held the port may have ended.
constexpr int64_t kAskAgainMicros = 20 * 1000;

std::wstring ObjectName(const char* kind, const std::string& port) {
  std::wstring name = L"Local\\sensilink-";
  for (const char* c = kind; *c; ++c) name += static_cast<wchar_t>(*c);
  name += L'-';
  for (char c : port)
    name += (c == '\\' || c == '/' || c == ':') ? L'_' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return name;
}

std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

}  // namespace

struct PortOwnership::Slot {
  TryLetGo tryLetGo;
  HANDLE mutex = nullptr, release = nullptr, unfinished = nullptr;
  std::string missing;  // which object could not be had, for the trace
  PortState state = PortState::Free;
  // Claiming
  bool triedAtOnce = false;
  int64_t claimDeadline = 0, nextAsk = 0;
  bool claimAnswered = false;
  Claimed claimResult = Claimed::Busy;
  // LettingGo
  int64_t nextTry = 0;
  bool lineClosed = false;  // the user has closed the line
  bool trying = false;      // TryLetGo runs now, without the agent's lock
  // The user gives the port up.
  bool releaseAsked = false;

  bool Usable() const { return mutex && release && unfinished; }
};

namespace {

using Slot = PortOwnership::Slot;
using Claimed = PortOwnership::Claimed;

// The library's thread that owns the ports' mutexes (a mutex belongs to the thread
// that took it) and answers the requests of other programs.
class Agent {
 public:
  static Agent& Instance() {
    static Agent* agent = new Agent();  // lives until the process ends, like its thread
    return *agent;
  }

  void Add(const std::shared_ptr<Slot>& slot) {
    std::lock_guard<std::mutex> l(m_lock);
    m_slots.push_back(slot);
  }

  void Remove(const std::shared_ptr<Slot>& slot) {
    Release(slot);
    std::lock_guard<std::mutex> l(m_lock);
    m_slots.erase(std::remove(m_slots.begin(), m_slots.end(), slot), m_slots.end());
  }

  Claimed Claim(const std::shared_ptr<Slot>& slot, int waitMs) {
    std::unique_lock<std::mutex> l(m_lock);
    m_cv.wait(l, [&] { return slot->state != PortState::LettingGo && !slot->releaseAsked; });
    if (slot->state == PortState::Held) return Claimed::Yes;
    slot->state = PortState::Claiming;
    slot->triedAtOnce = slot->claimAnswered = false;
    slot->claimDeadline = NowMicros() + int64_t(waitMs) * 1000;
    slot->nextAsk = 0;
    SetEvent(m_wake);
    m_cv.wait(l, [&] { return slot->claimAnswered; });
    return slot->claimResult;
  }

  void Release(const std::shared_ptr<Slot>& slot) {
    std::unique_lock<std::mutex> l(m_lock);
    if (slot->state == PortState::Free && !slot->releaseAsked) return;
    slot->releaseAsked = true;
    SetEvent(m_wake);
    m_cv.wait(l, [&] { return slot->state == PortState::Free && !slot->releaseAsked; });
  }

  void LetGoDone(const std::shared_ptr<Slot>& slot) {
    std::lock_guard<std::mutex> l(m_lock);
    if (slot->state != PortState::LettingGo) return;
    slot->lineClosed = true;
    SetEvent(m_wake);
  }

 private:
  Agent() {
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::thread([this] { Run(); }).detach();
  }

  static void Answer(Slot& s, Claimed result) {
    s.state = result == Claimed::Yes || result == Claimed::YesUnfinished ? PortState::Held : PortState::Free;
    s.claimAnswered = true;
    s.claimResult = result;
  }

  static void Won(Slot& s, bool abandoned) {
    ResetEvent(s.release);  // asks that came before are answered by now; new ones repeat
    bool unfinished = WaitForSingleObject(s.unfinished, 0) == WAIT_OBJECT_0;
    if (unfinished) ResetEvent(s.unfinished);  // the quiet is this holder's now
    Answer(s, abandoned || unfinished ? Claimed::YesUnfinished : Claimed::Yes);
  }

  static void GiveUp(Slot& s) {
    if (s.state == PortState::Held || s.state == PortState::LettingGo) ReleaseMutex(s.mutex);
    if (s.state == PortState::Claiming) Answer(s, Claimed::Busy);
    s.state = PortState::Free;
    s.lineClosed = false;
  }

  // Brings every slot a step on: the handles to wait for, the slots whose user is to be
  // asked to let go, and until when to wait at most.
  DWORD Step(std::vector<HANDLE>& handles, std::vector<std::shared_ptr<Slot>>& owners,
             std::vector<std::shared_ptr<Slot>>& toAsk) {
    DWORD timeout = INFINITE;
    const int64_t now = NowMicros();
    auto waitUntil = [&](int64_t when) {
      timeout = std::min(timeout, static_cast<DWORD>(std::max<int64_t>(0, (when - now + 999) / 1000)));
    };
    for (auto& p : m_slots) {
      Slot& s = *p;
      if (s.trying) continue;
      if (s.releaseAsked) {
        GiveUp(s);
        s.releaseAsked = false;
      }
      if (s.state == PortState::LettingGo && s.lineClosed) GiveUp(s);
      if (s.state == PortState::Claiming && !s.triedAtOnce) {
        s.triedAtOnce = true;
        DWORD r = WaitForSingleObject(s.mutex, 0);
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) Won(s, r == WAIT_ABANDONED);
      }
      if (s.state == PortState::Claiming && now >= s.claimDeadline) Answer(s, Claimed::Busy);
      if (s.state == PortState::Claiming) {
        if (now >= s.nextAsk) {
          SetEvent(s.release);
          s.nextAsk = now + kAskAgainMicros;
        }
        waitUntil(std::min(s.claimDeadline, s.nextAsk));
      }
      if (s.state == PortState::LettingGo) {
        if (now >= s.nextTry) {
          s.trying = true;
          toAsk.push_back(p);
        } else {
          waitUntil(s.nextTry);
        }
      }
      HANDLE h = s.state == PortState::Claiming ? s.mutex : s.state == PortState::Held ? s.release : nullptr;
      if (h && handles.size() < MAXIMUM_WAIT_OBJECTS) {
        handles.push_back(h);
        owners.push_back(p);
      }
    }
    return timeout;
  }

  void Run() {
    for (;;) {
      std::vector<HANDLE> handles{m_wake};
      std::vector<std::shared_ptr<Slot>> owners{nullptr}, toAsk;
      DWORD timeout;
      {
        std::lock_guard<std::mutex> l(m_lock);
        timeout = Step(handles, owners, toAsk);
      }
      m_cv.notify_all();
      if (!toAsk.empty()) {
        for (auto& s : toAsk) {
          const int again = s->tryLetGo();  // takes the port's own lock briefly; never this one
          std::lock_guard<std::mutex> l(m_lock);
          s->trying = false;
          if (again <= 0)
            s->lineClosed = true;
          else
            s->nextTry = NowMicros() + int64_t(again) * 1000;
        }
        continue;
      }
      const DWORD n = static_cast<DWORD>(handles.size());
      const DWORD r = WaitForMultipleObjects(n, handles.data(), FALSE, timeout);
      size_t i = 0;
      bool abandoned = false;
      if (r >= WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + n) {
        i = r - WAIT_OBJECT_0;
      } else if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + n) {
        i = r - WAIT_ABANDONED_0;  // its holder ended without letting go: ours now
        abandoned = true;
      }
      if (i == 0) continue;
      std::unique_lock<std::mutex> l(m_lock);
      Slot& s = *owners[i];
      if (s.state == PortState::Claiming && handles[i] == s.mutex) {
        Won(s, abandoned);
      } else if (s.state == PortState::Held && handles[i] == s.release) {
        s.state = PortState::LettingGo;
        s.nextTry = 0;
        s.lineClosed = false;
      } else if (handles[i] == s.mutex) {
        ReleaseMutex(s.mutex);  // won after the claim was given up: not wanted any more
      }
      l.unlock();
      m_cv.notify_all();
    }
  }

  std::mutex m_lock;
  std::condition_variable m_cv;
  HANDLE m_wake = nullptr;
  std::vector<std::shared_ptr<Slot>> m_slots;
};

// Elevated Zentrova and the tools that run with their caller's rights share the ports.
constexpr base::NamedObjectReach kPortObjectReach = base::NamedObjectReach::LowAndAbove;

HANDLE MakeObject(base::NamedObjectKind kind, const char* role, const std::string& port, std::string& missing) {
  const std::wstring name = ObjectName(role, port);
  base::NamedObject object = base::CreateOrOpenNamedObject(kind, name, kPortObjectReach);
  if (!object.handle && missing.empty()) missing = Narrow(name) + " (error " + std::to_string(object.error) + ")";
  return static_cast<HANDLE>(object.handle);
}

}  // namespace

PortOwnership::PortOwnership(const std::string& port, TryLetGo tryLetGo) : m_slot(std::make_shared<Slot>()) {
  Slot& s = *m_slot;
  s.tryLetGo = std::move(tryLetGo);
  s.mutex = MakeObject(base::NamedObjectKind::Mutex, "port", port, s.missing);
  s.release = MakeObject(base::NamedObjectKind::AutoResetEvent, "release", port, s.missing);
  s.unfinished = MakeObject(base::NamedObjectKind::ManualResetEvent, "unfinished", port, s.missing);
  if (s.Usable()) Agent::Instance().Add(m_slot);
}

PortOwnership::~PortOwnership() {
  if (m_slot->Usable()) Agent::Instance().Remove(m_slot);
  for (HANDLE h : {m_slot->mutex, m_slot->release, m_slot->unfinished})
    if (h) CloseHandle(h);
}

PortOwnership::Claimed PortOwnership::Claim(int waitMs) {
  if (!m_slot->Usable()) {
    m_problem = "is busy: its hand-over object " + m_slot->missing + " cannot be had (another program made it " +
                "for itself or made something else under its name)";
    return Claimed::Unavailable;
  }
  Claimed result = Agent::Instance().Claim(m_slot, waitMs);
  if (result == Claimed::Busy)
    m_problem = "is busy: held by another program that did not let go within " + std::to_string(waitMs) + " ms";
  return result;
}

void PortOwnership::Release() {
  if (m_slot->Usable()) Agent::Instance().Release(m_slot);
}

void PortOwnership::LetGoDone() {
  if (m_slot->Usable()) Agent::Instance().LetGoDone(m_slot);
}

void PortOwnership::MarkUnfinished() {
  if (m_slot->unfinished) SetEvent(m_slot->unfinished);
}

}  // namespace sensilink

#else

namespace sensilink {

struct PortOwnership::Slot {};

PortOwnership::PortOwnership(const std::string&, TryLetGo) {}
PortOwnership::~PortOwnership() = default;
PortOwnership::Claimed PortOwnership::Claim(int) { return Claimed::Yes; }
void PortOwnership::Release() {}
void PortOwnership::LetGoDone() {}
void PortOwnership::MarkUnfinished() {}

}  // namespace sensilink

#endif
