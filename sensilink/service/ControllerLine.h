// One serial controller's line, held by the service for the whole session: a thread
// reads it all the time, splits touch reports from reply bytes, turns the reports into
// input, and carries exchanges (a request and its reply) between the reports. A line
// that fails (the port went away) releases what is pressed and is opened again every
// second until it answers.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "ServiceSettings.h"
#include "TouchRules.h"
#include "TouchSound.h"

namespace touchservice {

struct LineSetup {
  std::string port;  // "COM5"
  std::string name;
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
  ControllerLine(const ControllerLine&) = delete;
  ControllerLine& operator=(const ControllerLine&) = delete;

  const LineSetup& Setup() const { return m_setup; }
  // One request and the reply frame (SOH .. CR) that follows it; reports arriving
  // meanwhile become input as ever. Empty when no reply came within timeoutMs or the
  // line is closed. One exchange at a time.
  std::string Exchange(const std::string& request, int timeoutMs);
  // The same, the reply handed to `deliver` exactly once: by the line's thread the moment
  // the frame is complete (a program's reply goes out without waking the thread that asked),
  // or with nothing when none came. Returns when it has been.
  using Delivery = std::function<void(const std::string& reply)>;
  // Every exchange is looked at for the words the service keeps (ControllerWordsRules.h).
  void Exchange(const std::string& request, int timeoutMs, const Delivery& deliver);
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

  void Carry(const std::string& request, int timeoutMs, const Delivery& deliver);
  void Run();
  bool Attach();
  bool ReadUntilLost(DWORD& error);  // ControllerLineRead.cpp
  bool ReplyAwaited();
  void Detach();
  void Take(const uint8_t* bytes, DWORD count, Taken& taken);
  void Apply(const TouchOutput& out, const InputSnapshot& snapshot);

  LineSetup m_setup;
  ServiceSettings& m_settings;
  TouchSound& m_sound;
  HANDLE m_stop = nullptr;
  std::mutex m_portLock;  // the handle against a close while a request is written
  HANDLE m_port = INVALID_HANDLE_VALUE;

  protocol::LineSplitter m_splitter;
  TouchInterpreter m_touch;    // the line's thread only
  int64_t m_readAtMicros = 0;  // when the bytes being taken were read (for the figures)
  std::mutex m_displayLock;
  monitor::Rect m_display;
  bool m_displayKnown = false;

  std::mutex m_exchangeLock;     // one exchange at a time
  HANDLE m_writeDone = nullptr;  // the exchange's write (one at a time)
  std::mutex m_replyLock;
  HANDLE m_replyDone = nullptr;  // auto-reset: set when the awaited reply is complete
  bool m_awaiting = false, m_complete = false;
  const Delivery* m_deliver = nullptr;  // the awaiting exchange's, until it has delivered
  std::string m_reply;

  std::thread m_thread;
};

}  // namespace touchservice
