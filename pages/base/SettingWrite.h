// The one way a page handler changes a setting of the current controller: the controls
// that started the change are disabled while it runs; the setting catalogue's exchange
// writes the value, makes it permanent and reads it back into the page's cache; then the
// controls are enabled again and the page is invalidated, so that its next paint shows
// what the controller holds. With no current controller only the controls flicker, the
// library is told what the row tells it afterwards, and the page repaints.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "framework/Framework.h"
#include "rules/SettingCatalogue.h"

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
  using Store = std::function<void(int readBack)>;  // the read-back's raw result

  // `value` nothing: there is nothing to write (an edge already at its end), which ends
  // the change as a refusal that stops it.
  SettingWrite(CDialog& page, const setting::Row& row, std::optional<int> value, Store store);

  // Items disabled, in this order, while the change runs; enabled again in reverse order.
  SettingWrite& Disabling(std::initializer_list<int> items);
  // Invalidate(erase) at the end; erase is TRUE unless set.
  SettingWrite& Invalidating(BOOL erase);

  // A refusal that ends the change (the row's OnRefusal::Stop) enables the items again
  // and leaves the page as it is.
  void Run();

 private:
  void EnableItems();

  CDialog& m_page;
  const setting::Row& m_row;
  std::optional<int> m_value;
  Store m_store;
  std::vector<int> m_items;
  BOOL m_erase = TRUE;
  HWND m_focus = nullptr;
};
