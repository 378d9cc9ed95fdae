// CMonitorPage: the system's displays as a scaled map of display buttons. A click on a
// display starts monitor alignment for it; a display's context menu splits it into
// logical displays (CDisplayButton).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "pages/base/TabPage.h"
#include "rules/MonitorLayout.h"
#include "res/resource.h"

class CDisplayButton;

// Process-wide display map and split settings, shared with the display buttons.
extern monitor::MonitorTable MonitorTable;
extern monitor::DesktopBounds DesktopBounds;
extern uint32_t SplitDisplay;
extern uint32_t SplitType;
extern uint32_t SplitNumber;

// The monitor rectangles in the system's order. Tests may replace the source.
using MonitorSource = std::function<std::vector<monitor::Rect>()>;
std::vector<monitor::Rect> SystemMonitors();
void SetMonitorSource(MonitorSource source);

// Fills MonitorTable from the monitor source; the count of entries.
int EnumerateMonitors();

class CMonitorPage : public CTabPage {
 public:
  CMonitorPage();
  ~CMonitorPage() override;

  void UpdateGUILanguage();

  bool LayoutPending = false;
  monitor::Rect DrawingArea;  // the area the map is scaled into (MapAreaInFrame)

  const std::vector<std::unique_ptr<CDisplayButton>>& Buttons() const { return m_buttons; }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  void OnDisplayClicked(UINT id);
  void LayOutButtons();
  void DestroyButtons();

  std::vector<std::unique_ptr<CDisplayButton>> m_buttons;
  monitor::Rect m_frame;  // the map's frame, in this page's coordinates
};
