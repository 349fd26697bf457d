/*
 * Checks how numbers become text: trimming zeros, choosing the number of decimals from magnitude
 * and unit, and switching between units 1 and 1000. The expected texts show trimming at work in
 * the other two formatters as well.
 */
#include "chemistry/common/number_format.h"

#include <gtest/gtest.h>

// Zeros go only from behind a decimal point, so "100" stays whole, and "1200." has no digit there
// to trim. "2.000" stops at "2.0".
TEST(TrimTrailingZeros, KeepsOneDigitAfterThePoint) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"2.500", "2.5"}, {"2.000", "2.0"},   {"2.0", "2.0"},       {"0.000340", "0.00034"},
        {"100", "100"},   {"1200.", "1200."}, {"-3.1400", "-3.14"}, {"10.05", "10.05"},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        TrimTrailingZeros(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The sign plays no part in choosing the decimals. Twelve decimals turn 5e-10 into 0.000000000500,
// trimmed to "0.0000000005", while 4e-13 rounds to nothing and ends as "0.0".
TEST(FormatFloatAuto, DecimalsFollowMagnitudeAndUnit) {
    struct Case {
        float value;
        WORD unit;
        int minDecimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.00034f, 1, 1, "0.00034"},
        {12.5f, 1, 1, "12.5"},
        {3.0f, 1, 1, "3.0"},
        {-3.0f, 1, 1, "-3.0"},
        {0.0f, 1, 1, "0.0"},
        {0.05f, 1, 1, "0.05"},    // two decimals below 0.1
        {0.1234f, 1, 1, "0.1"},   // one decimal from 0.1 up
        {0.005f, 1, 1, "0.005"},  // three below 0.01
        {0.00514f, 1, 1, "0.005"},
        {0.0051f, 1000, 1, "0.005"},
        {1.23456f, 1000, 1, "1.235"},  // unit 1000 shows three
        {1.23456f, 1, 1, "1.2"},
        {1.23456f, 0, 1, "1.2"},
        {1.23456f, 1, 4, "1.2346"},      // the minimum is kept when larger
        {2e-7f, 1, 1, "0.0000002"},      // nine below 1e-6
        {5e-10f, 1, 1, "0.0000000005"},  // twelve below 1e-9
        {4e-13f, 1, 1, "0.0"},
        {-0.00034f, 1, 1, "-0.00034"},
    };
    for (const auto& c : cases) {
        // Old content must be replaced, not appended to.
        CString text("stale");
        FormatFloatAuto(text, c.value, c.unit, c.minDecimals);
        EXPECT_EQ(text, c.expected) << c.value << " unit " << c.unit << " d " << c.minDecimals;
    }
}

// The value is always in unit 1, whatever unit comes in: 500 with unit 1000 gives "500.0" and unit
// 1. Exactly 1000 already belongs to the larger unit.
TEST(FormatQuantity, SwitchesUnitAtOneThousand) {
    struct Case {
        float value;
        WORD unit;
        const char* expected;
        WORD expectedUnit;
    };
    const Case cases[] =
        {
            {2500.0f, 1, "2.5", 1000},   {500.0f, 1000, "500.0", 1}, {2500.0f, 1000, "2.5", 1000},
            {999.5f, 1, "999.5", 1},     {1000.0f, 1, "1.0", 1000},  {0.3f, 1000, "0.3", 1},
            {1234.5f, 1, "1.235", 1000},  // three decimals in unit 1000
        };
    for (const auto& c : cases) {
        CString text;
        // A copy, because the function writes the chosen unit back through this argument.
        WORD unit = c.unit;
        FormatQuantity(text, c.value, unit);
        EXPECT_EQ(text, c.expected) << c.value << " unit " << c.unit;
        EXPECT_EQ(unit, c.expectedUnit) << c.value << " unit " << c.unit;
    }
}
