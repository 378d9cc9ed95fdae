#include "pages/compensation/AdvanceDialog.h"
