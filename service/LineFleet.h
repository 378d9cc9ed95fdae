// The serial controllers' lines the service holds: one for each serial controller the
// library lists, kept across rescans while its controller stays, let go while the
// session is away from its display (LineClaimRules.h), and the ports found busy probed
// again. The window's thread calls it; the pipe's threads take lines from Lines().
#pragma once

#include <windows.h>

#include <functional>

#include "LinePlacement.h"
#include "LineRegistry.h"
#include "ServiceSettings.h"
#include "TouchSound.h"

namespace touchservice {

// What a line posts to the window (lParam: the line's id).
constexpr UINT kLineOpened = WM_APP + 1;
constexpr UINT kWordsNoticed = WM_APP + 3;  // an exchange changed word 51 or 55
// The window's timer that probes the busy ports again.
constexpr UINT_PTR kBusyRetryTimer = 3;

class LineFleet {
 public:
  // `listChanged` is called whenever the set of lines changes (the list to publish).
  LineFleet(HWND window, ServiceSettings& settings, TouchSound& sound, LinePlacement& placement,
            std::function<void()> listChanged);
  LineRegistry& Lines() { return m_lines; }
  void Rescan();
  void OpenLines();  // lines for the controllers found that have none yet
  void StopLines();
  void ScheduleBusyRetry(bool afresh);
  void RetryBusyPorts();
  void SessionChanged(unsigned change);

 private:
  HWND m_hWnd;
  ServiceSettings& m_settings;
  TouchSound& m_sound;
  LinePlacement& m_placement;
  std::function<void()> m_listChanged;
  LineRegistry m_lines;
  LPARAM m_nextLineId = 1;
  bool m_away = false;     // the session left its display: no lines
  int m_busyAttempts = 0;  // busy scans in a row
};

}  // namespace touchservice
