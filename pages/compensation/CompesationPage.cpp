#include "pages/compensation/CompesationPage.h"
