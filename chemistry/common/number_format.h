#pragma once
// Number texts for the windows and reports: as many decimals as the magnitude needs,
// trailing zeros trimmed.
#include "platform/core/cstring.h"

// Shows a quantity in unit 1 or 1000: from 1000 up the unit becomes 1000 and the value
// is divided by 1000; below 1000 the unit goes back to 1.
void FormatQuantity(CString& text, float value, WORD& unit);
// Prints value with at least minDecimals decimals, more for small magnitudes (three
// for unit 1000), then trims trailing zeros.
void FormatFloatAuto(CString& text, float value, WORD unit, int minDecimals);
// Removes trailing '0's after the decimal point, keeping one digit after it.
void TrimTrailingZeros(CString& text);
