/*
 * Carries one setting change through: disable the items, exchange the value with the controller,
 * hand the read-back to the page's store, enable the items and repaint. Disabling and Invalidating
 * only record options and return the object, so they are chained before Run.
 */
#include "pages/base/SettingWrite.h"

#include "pages/base/AppState.h"
#include "rules/SettingExchange.h"

std::optional<int> CurrentControllerIndex() {
  const int n = CurrentControllerNumber;
  if (n > 0) return n - 1;
  return std::nullopt;
}

SettingWrite::SettingWrite(CDialog& page, const setting::Row& row, std::optional<int> value, Store store)
    : m_page(page), m_row(row), m_value(value), m_store(std::move(store)) {}

SettingWrite& SettingWrite::Disabling(std::initializer_list<int> items) {
  m_items.assign(items);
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
  // Read before the items are disabled, because EnableItems must know which window had the focus
  // in order to give it back.
  m_focus = ::GetFocus();
  for (int item : m_items) m_page.EnableItem(item, false);
  if (const std::optional<int> controller = CurrentControllerIndex()) {
    const setting::Exchanged changed = m_value ? setting::Exchange(m_row, *controller, *m_value) : setting::Exchanged{};
    // Leaving here skips both the store and the repaint, so the page's cache keeps its earlier
    // value.
    if (!changed.sent) {
      EnableItems();
      return;
    }
    m_store(changed.readBack);
  } else {
    setting::Afterwards(m_row);
  }
  EnableItems();
  m_page.Invalidate(m_erase);
}
