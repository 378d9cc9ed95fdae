#include "pages/settings/SettingPage.h"
