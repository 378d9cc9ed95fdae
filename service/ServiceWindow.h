// The service's window of class "sensilink": the library in other programs posts to
// it (rescan, foreground exchanges, report mode, sound files), the system sends it
// device, display and session changes and the end of the session. It owns the
// controllers' lines, except while its session is away from its display
// (LineClaimRules.h).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "ControllerLine.h"
#include "ControllerWordsRules.h"
#include "ExchangeServer.h"
#include "HidContactSounds.h"
#include "ListPublisher.h"
#include "ServiceSettings.h"
#include "TouchSound.h"

namespace touchservice {

// A device change waits this long for the ones that follow it (one rescan for all).
constexpr UINT kRescanSettleMs = 300;
// A program that began a foreground exchange and never ended it (it was killed) holds
// rescans back no longer than this.
constexpr DWORD kForegroundExchangeLimitMs = 10000;

class ServiceWindow {
 public:
  bool Create();
  // Closes every line (releasing what is pressed first) and ends the pipe, within a
  // bound: exchanges in progress return at once, no pipe thread waits for the window.
  // Once is enough; later calls do nothing.
  void Shutdown();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Rescan();
  void StopLines();
  void PipeRescan(WPARAM ticket);
  void OpenLines();  // lines for the controllers found that have none yet
  void ScheduleBusyRetry(bool afresh);
  void RetryBusyPorts();
  void SessionChanged(unsigned change);
  void EndSession(bool ending);
  void ReadControllerWords(ControllerLine& line);
  void TakeWordNotice(ControllerLine& line, const WordNotice& notice);
  void ReadDueWords();
  void PlaceAll();
  void PublishList();
  bool ForegroundExchangeRuns();
  void DeviceChanged();

  HWND m_hWnd = nullptr;
  ServiceSettings m_settings;
  std::unique_ptr<TouchSound> m_sound;
  std::unique_ptr<HidContactSounds> m_hidSounds;  // ends before the sound it plays
  LineRegistry m_lines;
  std::unique_ptr<ListPublisher> m_published;
  std::unique_ptr<ExchangeServer> m_exchanges;  // after the lines and the list, so it ends first
  struct LineWords {
    KnownWord display, mode;  // words 55 and 51
  };
  std::map<LPARAM, LineWords> m_words;  // by line id
  LPARAM m_nextLineId = 1;
  struct ForegroundExchange {
    int depth = 0;
    DWORD since = 0;
  };
  std::map<DWORD, ForegroundExchange> m_foreground;  // by process id
  bool m_rescanWaiting = false;                      // a device change came during a foreground exchange
  std::vector<monitor::Rect> m_placed;               // the displays the lines were last given
  bool m_sessionNotified = false;                    // session changes come to the window
  bool m_away = false;                               // the session left its display: no lines
  bool m_ended = false;                              // Shutdown has run
  int m_busyAttempts = 0;                            // busy scans in a row
};

}  // namespace touchservice
