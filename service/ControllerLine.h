// One serial controller's line, held by the service for the whole session: a thread
// reads it all the time, splits touch reports from reply bytes, turns the reports into
// input, and carries exchanges (a request and its reply) between the reports. An exchange
// that ended without its reply leaves the line out of step; it is brought back in step
// before the next request, whoever asks (sensilink/src/LineStepRules.h). A line
// that fails (the port went away) releases what is pressed and is opened again every
// second until it answers.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "InputDeliveryRules.h"
#include "ServiceSettings.h"
#include "TouchRules.h"
#include "TouchSound.h"
#include "sensilink/src/LineStepRules.h"

namespace touchservice {

struct LineSetup {
  std::string port;  // "COM5"
  std::string name;
  std::string identity;  // its identity reply's text: what a resync asks for
  int baud = 115200;
  HWND notify = nullptr;  // told kLineOpened with lParam = id when the line (re)opens
  UINT openedMessage = 0;
  UINT wordsMessage = 0;  // posted with a packed WordNotice (lParam = id) when an exchange changed them
  LPARAM id = 0;
};

class ControllerLine {
 public:
  ControllerLine(const LineSetup& setup, ServiceSettings& settings, TouchSound& sound);
  ~ControllerLine();  // stops the thread; whatever is pressed is released
  // Ends the line now: whatever is pressed is released, the port is closed, an exchange
  // in progress returns at once with nothing and later ones do too. Returns once the
  // line's thread has ended.
  void Stop();
  ControllerLine(const ControllerLine&) = delete;
  ControllerLine& operator=(const ControllerLine&) = delete;

  const LineSetup& Setup() const { return m_setup; }
  // One request and the reply frame (SOH .. CR) that follows it; reports arriving
  // meanwhile become input as ever. Empty when no reply came within timeoutMs or the
  // line is closed. One exchange at a time; the caller's thread takes the reply (the
  // line's thread never waits on whoever asked).
  std::string Exchange(const std::string& request, int timeoutMs);
  // Where the touches go; until this is set, reports are dropped.
  void SetDisplay(const monitor::Rect& display);

 private:
  struct Taken {  // what the reads since the line's last wait brought
    int bytes = 0, reports = 0;
    bool lastTouching = false;
  };
  static constexpr DWORD kTickMs = 20;  // how often a held button is checked for a lost lift
  static constexpr DWORD kWriteTimeoutMs = 500;
  static bool SetReadTimeouts(HANDLE port, bool streaming);

  std::string Carry(const std::string& request, int timeoutMs);  // the exchange itself
  void Run();
  bool Attach(std::string& problem);  // false: not open, and why
  bool ReadUntilLost(DWORD& error);   // ControllerLineRead.cpp
  bool ReplyAwaited();
  void Detach();
  void Take(const uint8_t* bytes, DWORD count, Taken& taken);
  void Apply(const TouchOutput& out, const InputSnapshot& snapshot);
  void Tick();                 // the lost lift's check and an owed release
  bool WaitForStop(DWORD ms);  // ticking meanwhile while a release is owed; true when stopped
  bool WriteRequest(const std::string& request);
  void AwaitReply(int timeoutMs);
  bool BringInStep(int timeoutMs);  // the exchange lock held

  LineSetup m_setup;
  ServiceSettings& m_settings;
  TouchSound& m_sound;
  HANDLE m_stop = nullptr;
  std::mutex m_portLock;  // the handle against a close while a request is written
  HANDLE m_port = INVALID_HANDLE_VALUE;

  protocol::LineSplitter m_splitter;
  TouchInterpreter m_touch;    // the line's thread only
  InputDelivery m_delivery;    // the line's thread only
  int64_t m_readAtMicros = 0;  // when the bytes being taken were read (for the figures)
  std::mutex m_displayLock;
  monitor::Rect m_display;
  bool m_displayKnown = false;

  std::mutex m_exchangeLock;            // one exchange at a time
  sensilink::LineStep m_step;           // under m_exchangeLock
  std::atomic<bool> m_reopened{false};  // the line was opened anew since the last exchange
  HANDLE m_writeDone = nullptr;         // the exchange's write (one at a time)
  std::mutex m_replyLock;
  HANDLE m_replyDone = nullptr;  // auto-reset: set when the awaited reply is complete
  bool m_awaiting = false, m_complete = false;
  std::string m_reply;
  bool m_resyncing = false;  // every frame is kept in m_resyncFrames, in order
  std::vector<std::string> m_resyncFrames;

  std::thread m_thread;
};

}  // namespace touchservice
