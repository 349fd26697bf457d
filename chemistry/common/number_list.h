#pragma once
// Lists of numbers kept as string-table texts.
#include "platform/core/types.h"

// Reads count blank-separated decimal numbers of the string-table text of the id into
// values, each kept as 16 bits (70000 reads as 4464); extra blanks are skipped. False,
// with values unchanged, when the text is missing or holds fewer numbers.
BOOL ParseNumberList(UINT id, WORD* values, int count);
// The same for a text of its own (nullptr gives false).
BOOL ParseNumberText(const char* text, WORD* values, int count);
