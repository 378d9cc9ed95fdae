#include "pages/general/GeneralPage.h"
