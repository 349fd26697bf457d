// One Qt application for the whole test program.
#include "tests/support/qt_application_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
