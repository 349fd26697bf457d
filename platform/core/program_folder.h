#pragma once
// The folder the program's data files live in. The application sets it at start-up
// from where data/ is installed; until then (and in tests) it is the source tree's
// data/ folder of the build.
#include "platform/core/cstring.h"

// The folder without a trailing '/'.
CString AfxGetProgramFolder();
// A null or empty folder goes back to the build's data folder.
void AfxSetProgramFolder(const char* folder);
