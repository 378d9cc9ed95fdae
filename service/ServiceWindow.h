// The service's window of class "sensilink": the library in other programs posts to
// it (rescan, foreground exchanges, report mode, sound files), the system sends it
// device, display and session changes and the end of the session, and it hands each to
// the part of the service it concerns: the lines (LineFleet.h), where their touches go
// (LinePlacement.h), when a device change rescans (RescanPolicy.h).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "ExchangeServer.h"
#include "HidContactSounds.h"
#include "LineFleet.h"
#include "LinePlacement.h"
#include "ListPublisher.h"
#include "RescanPolicy.h"
#include "ServiceSettings.h"
#include "TouchSound.h"

namespace touchservice {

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
  void PipeRescan(WPARAM ticket);
  void EndSession(bool ending);
  void PlaceAll();
  void PublishList();

  HWND m_hWnd = nullptr;
  ServiceSettings m_settings;
  std::unique_ptr<TouchSound> m_sound;
  std::unique_ptr<HidContactSounds> m_hidSounds;  // ends before the sound it plays
  std::unique_ptr<LinePlacement> m_placement;
  std::unique_ptr<LineFleet> m_fleet;  // its lines end after the pipe and the list
  std::unique_ptr<ListPublisher> m_published;
  std::unique_ptr<ExchangeServer> m_exchanges;  // after the lines and the list, so it ends first
  RescanPolicy m_rescans;
  bool m_sessionNotified = false;  // session changes come to the window
  bool m_ended = false;            // Shutdown has run
};

}  // namespace touchservice
