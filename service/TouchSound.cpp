/*
 * Plays touch sounds one after another on a worker thread. Play puts a sound in a short queue
 * under the lock and wakes Run, which takes it out and plays it with the lock released, so callers
 * can queue during a beep. The destructor sets the stop flag, wakes the worker and joins it.
 */
#include "TouchSound.h"

#include <windows.h>
#include <mmsystem.h>

#include "ServiceTrace.h"
#include "ServiceSettings.h"

namespace touchservice {

namespace {

constexpr size_t kMostWaiting = 4;

// The length -1 makes the count include the terminating null, hence n - 1 characters.
std::string Narrow(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace

TouchSound::TouchSound() : m_thread([this] { Run(); }) {}

TouchSound::~TouchSound() {
  {
    std::lock_guard<std::mutex> l(m_lock);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void TouchSound::Play(const SoundAction& sound) {
  if (sound.kind == SoundAction::Kind::None) return;
  {
    std::lock_guard<std::mutex> l(m_lock);
    // The oldest sound gives way: with four waiting, a fifth pushes out the first.
    if (m_queue.size() >= kMostWaiting) m_queue.pop_front();
    m_queue.push_back(sound);
  }
  m_wake.notify_one();
}

void TouchSound::Run() {
  for (;;) {
    SoundAction sound;
    {
      std::unique_lock<std::mutex> l(m_lock);
      m_wake.wait(l, [this] { return m_stop || !m_queue.empty(); });
      // Stop is checked before the queue, so sounds still waiting at the end are dropped.
      if (m_stop) return;
      sound = m_queue.front();
      m_queue.pop_front();
    }
    if (sound.kind == SoundAction::Kind::Buzzer) {
      TraceNote("sound", "buzzer " + std::to_string(sound.frequency) + " Hz " + std::to_string(sound.duration) + " ms");
      ::Beep(static_cast<DWORD>(sound.frequency), static_cast<DWORD>(sound.duration));
    } else {
      TraceNote("sound", "file " + Narrow(sound.file));
      ::PlaySoundW(sound.file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }
  }
}

}  // namespace touchservice
