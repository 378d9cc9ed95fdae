// The service's window of class "sensilink": the library in other programs posts to
// it (rescan, foreground exchanges, report mode, sound files), the system sends it
// device and display changes. It owns the controllers' lines.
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
  void Shutdown();  // closes every line (releasing what is pressed)

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Rescan();
  void OpenLines();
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
  std::unique_ptr<ExchangeServer> m_exchanges;  // after the lines, so it ends first
  std::unique_ptr<ListPublisher> m_published;   // once the pipe listens; ends before it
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
};

}  // namespace touchservice
