#pragma once
// Lists of numbers kept as string-table texts.
#include "platform/core/types.h"

// Reads count blank-separated decimal numbers of the string-table text of the id into
// values; false, with values unchanged, when the text is missing or holds fewer
// numbers or a number outside 0-65535.
BOOL ParseNumberList(UINT id, WORD* values, int count);
// The same for a text of its own; false for a null text.
BOOL ParseNumberText(const char* text, WORD* values, int count);
