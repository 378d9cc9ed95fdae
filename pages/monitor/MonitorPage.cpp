#include "pages/monitor/MonitorPage.h"
