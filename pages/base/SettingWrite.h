// The one way a page handler changes a setting of the current controller: the controls
// that started the change are disabled while it runs; the value is written to the
// controller, made permanent and read back into the page's cache; then the controls are
// enabled again and the page is invalidated, so that its next paint shows what the
// controller holds. With no current controller only the controls flicker and the page
// repaints.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "framework/Framework.h"

// The 0-based index of the current controller (CurrentControllerNumber - 1), which the
// controller operations take; nothing when no controller is current.
std::optional<int> CurrentControllerIndex();

// Runs use(index) when a controller is current.
template <class Use>
void WithCurrentController(Use&& use) {
  if (const std::optional<int> index = CurrentControllerIndex()) use(*index);
}

class SettingWrite {
 public:
  using Write = std::function<int(int controller)>;  // the library's result; 0 = refused
  using ReadBack = std::function<void(int controller)>;

  SettingWrite(CDialog& page, Write write, ReadBack readBack);

  // Items disabled, in this order, while the change runs; enabled again in reverse order.
  SettingWrite& Disabling(std::initializer_list<int> items);
  // What makes the write permanent; CommitParameters unless set.
  SettingWrite& CommittedBy(int (*commit)(int controller));
  // A write that returns 0 ends the change at once: nothing committed or read back, the
  // items enabled again, the page not invalidated.
  SettingWrite& StoppingWhenRefused();
  // A step after the read-back (run with or without a controller), before the items come back.
  SettingWrite& Then(std::function<void()> step);
  // Invalidate(erase) at the end; erase is TRUE unless set.
  SettingWrite& Invalidating(BOOL erase);

  void Run();

 private:
  void EnableItems();

  CDialog& m_page;
  Write m_write;
  ReadBack m_readBack;
  std::vector<int> m_items;
  int (*m_commit)(int controller);
  bool m_stopWhenRefused = false;
  std::function<void()> m_then;
  BOOL m_erase = TRUE;
  HWND m_focus = nullptr;
};
