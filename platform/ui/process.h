#pragma once
// Starting another program: the program and its arguments go as they are, with no
// shell between, and the program runs on apart from this one.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Whether the path names a regular file this user may execute.
BOOL IsExecutableFile(const char* path);
// Starts the program with the arguments; FALSE when it could not be started.
BOOL StartProgram(const char* program, const std::vector<CString>& arguments);
