// The touch sound on a thread of its own, so that a buzzer's beep (which blocks for its
// duration) or a sound file's loading never holds a report back.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "TouchRules.h"

namespace touchservice {

class TouchSound {
 public:
  TouchSound();
  ~TouchSound();
  // Queues the sound; returns at once. A burst while a beep plays keeps only the last
  // few, so sounds never lag far behind the touches.
  void Play(const SoundAction& sound);

 private:
  void Run();
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<SoundAction> m_queue;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace touchservice
