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
    std::lock_guard<std::mutex> l(m_);
    slots_.push_back(slot);
  }

  void Remove(const std::shared_ptr<Slot>& slot) {
    Release(slot);
    std::lock_guard<std::mutex> l(m_);
    slots_.erase(std::remove(slots_.begin(), slots_.end(), slot), slots_.end());
  }

  bool Claim(const std::shared_ptr<Slot>& slot, int waitMs) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [&] { return !slot->lettingGo; });  // a hand-over in progress ends first
    if (slot->state == Slot::State::Held) return true;
    slot->state = Slot::State::Claiming;
    slot->tried = slot->claimDone = false;
    slot->deadline = NowMicros() + int64_t(waitMs) * 1000;
    slot->nextAsk = 0;
    SetEvent(wake_);
    cv_.wait(l, [&] { return slot->claimDone; });
    return slot->claimResult;
  }

  void Release(const std::shared_ptr<Slot>& slot) {
    std::unique_lock<std::mutex> l(m_);
    if (slot->state == Slot::State::Idle && !slot->lettingGo) return;
    slot->releaseWanted = true;
    SetEvent(wake_);
    cv_.wait(l, [&] { return slot->state == Slot::State::Idle && !slot->lettingGo; });
  }

 private:
  Agent() {
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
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
    for (auto& p : slots_) {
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
      std::vector<HANDLE> handles{wake_};
      std::vector<std::shared_ptr<Slot>> owners{nullptr};
      DWORD timeout;
      {
        std::lock_guard<std::mutex> l(m_);
        timeout = Step(handles, owners);
      }
      cv_.notify_all();
      DWORD n = static_cast<DWORD>(handles.size());
      DWORD r = WaitForMultipleObjects(n, handles.data(), FALSE, timeout);
      size_t i = 0;
      if (r >= WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + n)
        i = r - WAIT_OBJECT_0;
      else if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + n)
        i = r - WAIT_ABANDONED_0;  // its holder ended without letting go: ours now
      if (i == 0) continue;
      std::shared_ptr<Slot> s = owners[i];
      std::unique_lock<std::mutex> l(m_);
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
      cv_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  HANDLE wake_ = nullptr;
  std::vector<std::shared_ptr<Slot>> slots_;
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

PortOwnership::PortOwnership(const std::string& port, std::function<void()> letGo) : slot_(std::make_shared<Slot>()) {
  static SharedObjectSecurity security;
  slot_->letGo = std::move(letGo);
  const std::wstring mutexName = ObjectName("port", port), eventName = ObjectName("release", port);
  slot_->mutex = CreateMutexW(security.Get(), FALSE, mutexName.c_str());
  if (!slot_->mutex) slot_->mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, mutexName.c_str());
  slot_->release = CreateEventW(security.Get(), FALSE, FALSE, eventName.c_str());
  if (!slot_->release) slot_->release = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, eventName.c_str());
  if (slot_->mutex && slot_->release) Agent::Instance().Add(slot_);
}

PortOwnership::~PortOwnership() {
  if (slot_->mutex && slot_->release) Agent::Instance().Remove(slot_);
  if (slot_->mutex) CloseHandle(slot_->mutex);
  if (slot_->release) CloseHandle(slot_->release);
}

// Without its kernel objects (out of handles) a port is used as it is.
bool PortOwnership::Claim(int waitMs) {
  if (!slot_->mutex || !slot_->release) return true;
  return Agent::Instance().Claim(slot_, waitMs);
}

void PortOwnership::Release() {
  if (slot_->mutex && slot_->release) Agent::Instance().Release(slot_);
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
