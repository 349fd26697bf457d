#pragma once
// The twenty program colours, chosen by index.
#include "platform/core/types.h"

// Indices 0 to 19 give the program colours; any other value comes back as the colour
// itself (sign-extended), so a small COLORREF may stand where an index is expected.
COLORREF ColorByIndex(short index);
