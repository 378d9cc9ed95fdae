// The manual right-click tool's window: small, always on top, never taking the focus
// from the program the user works in. A touch on it arms the tool; while armed, the
// mouse hook turns the next touch anywhere into a right click. WM_DESTROY, also when
// another program sends it (Zentrova's Settings page does), removes the hook and ends
// the tool.
#pragma once

#include "framework/Wnd.h"
#include "HoldclickRules.h"
#include "MouseHook.h"

class CHoldclickWnd : public CWnd {
 public:
  // The class name by which Zentrova finds the running tool.
  static constexpr const wchar_t* kClassName = L"Holdclick";

  BOOL Create();
  bool IsArmed() const { return m_rules.armed(); }

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnLeftButtonUp(WPARAM, LPARAM);
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnInject(WPARAM, LPARAM);
  LRESULT OnClickDone(WPARAM, LPARAM);

  bool OnHookEvent(WPARAM message, const MSLLHOOKSTRUCT& event);
  void ShowState();

  holdclick::RightClickRules m_rules;
  holdclick::MouseHook m_hook;
  int m_pictureSize = 0;
};
