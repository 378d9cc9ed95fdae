// The window layer: application object, dialogs, message maps, data exchange, control
// wrappers, GDI objects, menus and the file dialog.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "Array.h"
#include "Button.h"
#include "ComboBox.h"
#include "Dialog.h"
#include "Edit.h"
#include "FileDialog.h"
#include "Gdi.h"
#include "ListCtrl.h"
#include "Menu.h"
#include "MessageMap.h"
#include "SliderCtrl.h"
#include "Static.h"
#include "TabCtrl.h"
#include "WaitCursor.h"
#include "WinApp.h"
#include "Wnd.h"
