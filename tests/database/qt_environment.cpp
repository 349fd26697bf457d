// The test program's Qt application.
#include "tests/support/qt_environment.h"
