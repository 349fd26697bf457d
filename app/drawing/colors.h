#pragma once
// The twenty program colours, chosen by index.
#include "platform/core/types.h"

// Indices 0 to 19 give the program colours; any other value comes back as the colour
// itself (sign-extended), so a small COLORREF may stand where an index is expected.
COLORREF ColorByIndex(short index);

// The colour of a codon: the program colour whose number the 66-byte table (by codon
// index, as the codon ranks are kept) gives for the codon. It lives beside
// ColorByIndex because the genetic code below cannot reach the program colours.
COLORREF CodonColor(const BYTE* colorNumbers, int codonIndex);
