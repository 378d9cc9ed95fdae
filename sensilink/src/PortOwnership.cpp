#include "PortOwnership.h"

#ifdef _WIN32

#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform.h"

namespace sensilink {

struct PortOwnership::Slot {
  std::function<void()> letGo;
  HANDLE mutex = nullptr;    // held by the agent thread while this program has the port
  HANDLE release = nullptr;  // "please let go", set by a program that wants the port
  enum class State { Idle, Claiming, Held } state = State::Idle;
  bool tried = false;  // the claim has tried the mutex once
  bool claimDone = false, claimResult = false;
  bool releaseWanted = false, lettingGo = false;
  int64_t deadline = 0, nextAsk = 0;
};

namespace {

using Slot = PortOwnership::Slot;

// A claim asks again now and then: the holder may have answered an earlier request of
// another program, or a program that held the port may have ended.
constexpr int64_t kAskAgainMicros = 20 * 1000;

std::wstring ObjectName(const char* kind, const std::string& port) {
  std::wstring name = L"Local\\sensilink-";
  name += std::wstring(kind, kind + strlen(kind));
  name += L'-';
  for (char c : port)
    name += (c == '\\' || c == '/' || c == ':') ? L'_' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return name;
}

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

  bool Claim(const std::shared_ptr<Slot>& slot, int waitMs) {
    std::unique_lock<std::mutex> l(m_lock);
    m_cv.wait(l, [&] { return !slot->lettingGo; });  // a hand-over in progress ends first
    if (slot->state == Slot::State::Held) return true;
    slot->state = Slot::State::Claiming;
    slot->tried = slot->claimDone = false;
    slot->deadline = NowMicros() + int64_t(waitMs) * 1000;
    slot->nextAsk = 0;
    SetEvent(m_wake);
    m_cv.wait(l, [&] { return slot->claimDone; });
    return slot->claimResult;
  }

  void Release(const std::shared_ptr<Slot>& slot) {
    std::unique_lock<std::mutex> l(m_lock);
    if (slot->state == Slot::State::Idle && !slot->lettingGo) return;
    slot->releaseWanted = true;
    SetEvent(m_wake);
    m_cv.wait(l, [&] { return slot->state == Slot::State::Idle && !slot->lettingGo; });
  }

 private:
  Agent() {
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::thread([this] { Run(); }).detach();
  }

  void Finish(Slot& s, bool held) {
    s.state = held ? Slot::State::Held : Slot::State::Idle;
    s.claimDone = true;
    s.claimResult = held;
    if (held) ResetEvent(s.release);  // asks that came before are answered by now; new ones repeat
  }

  // Brings every slot a step on; the handles to wait for and until when.
  DWORD Step(std::vector<HANDLE>& handles, std::vector<std::shared_ptr<Slot>>& owners) {
    DWORD timeout = INFINITE;
    int64_t now = NowMicros();
    for (auto& p : m_slots) {
      Slot& s = *p;
      if (s.releaseWanted && !s.lettingGo) {
        s.releaseWanted = false;
        if (s.state == Slot::State::Held) ReleaseMutex(s.mutex);
        if (s.state == Slot::State::Claiming) Finish(s, false);
        s.state = Slot::State::Idle;
      }
      if (s.state == Slot::State::Claiming && !s.tried) {
        s.tried = true;
        DWORD r = WaitForSingleObject(s.mutex, 0);
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) Finish(s, true);  // and its release event is waited for below
      }
      if (s.state == Slot::State::Claiming && now >= s.deadline) Finish(s, false);
      if (s.state == Slot::State::Claiming) {
        if (now >= s.nextAsk) {
          SetEvent(s.release);
          s.nextAsk = now + kAskAgainMicros;
        }
        DWORD ms = static_cast<DWORD>((std::min(s.deadline, s.nextAsk) - now + 999) / 1000);
        timeout = std::min(timeout, ms);
      }
      HANDLE h = s.state == Slot::State::Claiming ? s.mutex : s.state == Slot::State::Held ? s.release : nullptr;
      if (h && !s.lettingGo && handles.size() < MAXIMUM_WAIT_OBJECTS) {
        handles.push_back(h);
        owners.push_back(p);
      }
    }
    return timeout;
  }

  void Run() {
    for (;;) {
      std::vector<HANDLE> handles{m_wake};
      std::vector<std::shared_ptr<Slot>> owners{nullptr};
      DWORD timeout;
      {
        std::lock_guard<std::mutex> l(m_lock);
        timeout = Step(handles, owners);
      }
      m_cv.notify_all();
      DWORD n = static_cast<DWORD>(handles.size());
      DWORD r = WaitForMultipleObjects(n, handles.data(), FALSE, timeout);
      size_t i = 0;
      if (r >= WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + n)
        i = r - WAIT_OBJECT_0;
      else if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + n)
        i = r - WAIT_ABANDONED_0;  // its holder ended without letting go: ours now
      if (i == 0) continue;
      std::shared_ptr<Slot> s = owners[i];
      std::unique_lock<std::mutex> l(m_lock);
      if (s->state == Slot::State::Claiming && handles[i] == s->mutex) {
        Finish(*s, true);
      } else if (s->state == Slot::State::Held && handles[i] == s->release) {
        s->lettingGo = true;
        l.unlock();
        s->letGo();  // takes the port's own lock; never this one
        l.lock();
        s->lettingGo = false;
        if (s->state == Slot::State::Held) ReleaseMutex(s->mutex);
        s->state = Slot::State::Idle;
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

}  // namespace

// Zentrova runs elevated while filtercheck and others run with their caller's rights:
// the objects are open to every program of the session (everyone may wait on and set
// them, and the low integrity label lets a program without elevation in).
struct SharedObjectSecurity {
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  SharedObjectSecurity() {
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;GA;;;WD)S:(ML;;NW;;;LW)", SDDL_REVISION_1, &sd,
                                                             nullptr))
      attributes.lpSecurityDescriptor = sd;  // kept for the life of the process
  }
  SECURITY_ATTRIBUTES* Get() { return attributes.lpSecurityDescriptor ? &attributes : nullptr; }
};

PortOwnership::PortOwnership(const std::string& port, std::function<void()> letGo) : m_slot(std::make_shared<Slot>()) {
  static SharedObjectSecurity security;
  m_slot->letGo = std::move(letGo);
  const std::wstring mutexName = ObjectName("port", port), eventName = ObjectName("release", port);
  m_slot->mutex = CreateMutexW(security.Get(), FALSE, mutexName.c_str());
  if (!m_slot->mutex) m_slot->mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, mutexName.c_str());
  m_slot->release = CreateEventW(security.Get(), FALSE, FALSE, eventName.c_str());
  if (!m_slot->release) m_slot->release = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, eventName.c_str());
  if (m_slot->mutex && m_slot->release) Agent::Instance().Add(m_slot);
}

PortOwnership::~PortOwnership() {
  if (m_slot->mutex && m_slot->release) Agent::Instance().Remove(m_slot);
  if (m_slot->mutex) CloseHandle(m_slot->mutex);
  if (m_slot->release) CloseHandle(m_slot->release);
}

// Without its kernel objects (out of handles) a port is used as it is.
bool PortOwnership::Claim(int waitMs) {
  if (!m_slot->mutex || !m_slot->release) return true;
  return Agent::Instance().Claim(m_slot, waitMs);
}

void PortOwnership::Release() {
  if (m_slot->mutex && m_slot->release) Agent::Instance().Release(m_slot);
}

}  // namespace sensilink

#else

namespace sensilink {

struct PortOwnership::Slot {};

PortOwnership::PortOwnership(const std::string&, std::function<void()>) {}
PortOwnership::~PortOwnership() = default;
bool PortOwnership::Claim(int) { return true; }
void PortOwnership::Release() {}

}  // namespace sensilink

#endif
