#pragma once
// Display numbers of sequence positions. Inside, positions are 0-based indices; the
// user sees them counted from the sequence's first number, and a numbering that
// starts at zero or below skips 0 (..., -2, -1, 1, 2, ...).
#include "platform/core/types.h"

// The display number of a 0-based index.
LONG PositionNumber(LONG index, LONG firstNumber);
// The 0-based index of a display number (the inverse of PositionNumber).
LONG PositionIndex(LONG number, LONG firstNumber);
// The first number lowered, where needed, so that every position of a sequence of
// length letters, and the one after its last, has a number within 32 bits.
LONG BoundFirstNumber(LONG firstNumber, LONG length);
