#include "pages/about/AboutPage.h"
