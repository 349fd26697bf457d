#pragma once
// The program's string table, looked up by resource id.
#include "platform/core/types.h"

// The text of the id, or nullptr when the table has none. The pointer stays valid
// for the life of the program.
const char* LookupString(UINT id);
