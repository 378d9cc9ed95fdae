#include "pages/base/SettingWrite.h"

#include "controller/ControllerOperations.h"
#include "pages/base/AppState.h"

std::optional<int> CurrentControllerIndex() {
  const int n = CurrentControllerNumber;
  if (n > 0) return n - 1;
  return std::nullopt;
}

SettingWrite::SettingWrite(CDialog& page, Write write, ReadBack readBack)
    : m_page(page), m_write(std::move(write)), m_readBack(std::move(readBack)), m_commit(CommitParameters) {}

SettingWrite& SettingWrite::Disabling(std::initializer_list<int> items) {
  m_items.assign(items);
  return *this;
}

SettingWrite& SettingWrite::CommittedBy(int (*commit)(int controller)) {
  m_commit = commit;
  return *this;
}

SettingWrite& SettingWrite::StoppingWhenRefused() {
  m_stopWhenRefused = true;
  return *this;
}

SettingWrite& SettingWrite::Then(std::function<void()> step) {
  m_then = std::move(step);
  return *this;
}

SettingWrite& SettingWrite::Invalidating(BOOL erase) {
  m_erase = erase;
  return *this;
}

void SettingWrite::EnableItems() {
  for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) m_page.EnableItem(*item, true);
  // Disabling the focused control took the focus away; a keyboard user keeps it.
  if (m_focus && !::GetFocus() && ::IsWindowEnabled(m_focus)) ::SetFocus(m_focus);
}

void SettingWrite::Run() {
  m_focus = ::GetFocus();
  for (int item : m_items) m_page.EnableItem(item, false);
  if (const std::optional<int> controller = CurrentControllerIndex()) {
    if (m_write(*controller) == 0 && m_stopWhenRefused) {
      EnableItems();
      return;
    }
    m_commit(*controller);
    m_readBack(*controller);
  }
  if (m_then) m_then();
  EnableItems();
  m_page.Invalidate(m_erase);
}
