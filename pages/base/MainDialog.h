// IMainDialog: what a page asks of the main dialog that hosts it. The pages know the
// main dialog only through this, so they sit below the program shell (app/), which
// implements it.
#pragma once

#include <windows.h>

class IMainDialog {
 public:
  // 1 once the current controller changed: the General page sets it, the Settings page
  // re-reads the controller at its next paint and sets it back to 0.
  virtual void SetControllerChanged(int changed) = 0;
  virtual int GetControllerChanged() const = 0;
  // Re-applies the current language's texts to the main dialog and its other pages.
  virtual void UpdateGUILanguage() = 0;
  // The main dialog's window rectangle (screen coordinates); false while it has no window.
  virtual bool GetMainWindowRect(RECT* rect) const = 0;

 protected:
  ~IMainDialog() = default;
};
