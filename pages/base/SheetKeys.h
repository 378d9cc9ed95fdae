// The keyboard of a dialog whose pages sit in a CTouchTabCtrl, as Windows users know it
// from property sheets:
//   Tab / Shift+Tab      through the tab strip, the current page's controls and the
//                        dialog's own buttons, in that order, round and round
//   Ctrl+Tab, Ctrl+PageDown / Ctrl+Shift+Tab, Ctrl+PageUp
//                        the next / previous tab, from anywhere in the dialog
//   Left / Right         on the focused tab strip: the tab control itself
// The pages are child dialogs of the tab control, so the dialog manager alone would keep
// Tab inside one page; the pages leave these keys to the dialog (CTabPage).
#pragma once

#include "pages/base/TouchTabCtrl.h"

// True when msg was one of the keys above and has been handled.
bool HandleSheetKey(CDialog& dialog, CTouchTabCtrl& tabs, const MSG& msg);

// Whether msg is a key that HandleSheetKey takes (pages pass these on unhandled).
bool IsSheetKey(const MSG& msg);
