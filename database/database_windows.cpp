#include "database/database_windows.h"

void RegisterDatabaseWindows() {}
