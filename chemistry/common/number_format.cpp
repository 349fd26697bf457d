/*
 * Turns numbers into short display texts: a quantity settles its unit and scale, is printed with
 * decimals chosen by magnitude, then loses spare zeros.
 */
#include "chemistry/common/number_format.h"

#include <algorithm>
#include <cmath>

// The value comes in units of 1 whatever unit says: 2500 gives 2.5 with unit 1000, and 500 gives
// 500 with unit 1.
void FormatQuantity(CString& text, float value, WORD& unit) {
    if (value >= 1000.0f) {
        if (unit == 1) {
            unit = 1000;
            value /= 1000.0f;
        } else if (unit == 1000) {
            value /= 1000.0f;
        }
    } else if (unit == 1000) {
        unit = 1;
    }
    FormatFloatAuto(text, value, unit, 1);
}

void FormatFloatAuto(CString& text, float value, WORD unit, int minDecimals) {
    const double magnitude = std::fabs(static_cast<double>(value));
    int needed;
    // Zero lands here too; its twelve decimals are trimmed back to "0.0".
    if (magnitude < 1e-9)
        needed = 12;
    else if (magnitude < 1e-6)
        needed = 9;
    else if (magnitude < 0.001)
        needed = 6;
    else if (unit == 1000)
        needed = 3;
    else if (magnitude < 0.01)
        needed = 3;
    else if (magnitude < 0.1)
        needed = 2;
    else
        needed = 1;
    text.Format("%.*f", std::max(minDecimals, needed), static_cast<double>(value));
    TrimTrailingZeros(text);
}

void TrimTrailingZeros(CString& text) {
    const int point = text.Find('.');
    if (point < 0)
        return;
    int end = text.GetLength();
    // "2.500" becomes "2.5" and "3.000" stops at "3.0".
    while (end > point + 2 && text[end - 1] == '0')
        --end;
    text = text.Left(end);
}
