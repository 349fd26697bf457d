/*
 * Checks the conversion between zero-based indices and position numbers in both directions, by a
 * table and by a round trip.
 */
#include "chemistry/sequence/position_numbering.h"

#include <gtest/gtest.h>

namespace {

struct NumberingCase {
    LONG index;
    LONG firstNumber;
    LONG number;
};

// With first number -5, index 4 is -1 and index 5 is 1. First number 0 acts like 1 but still skips
// zero, so index -1 is -1.
const NumberingCase kNumberingCases[] = {
    {0, 1, 1},  {9, 1, 10}, {0, 10, 10}, {-3, 1, -2}, {0, -5, -5}, {4, -5, -1}, {5, -5, 1},
    {6, -5, 2}, {0, 0, 1},  {1, 0, 2},   {-1, 0, -1}, {-2, 0, -2}, {0, -1, -1}, {1, -1, 1},
};

}  // namespace

TEST(PositionNumbering, NumbersSkipZeroWhenTheyStartAtOrBelowIt) {
    for (const auto& c : kNumberingCases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", first " << c.firstNumber);
        EXPECT_EQ(PositionNumber(c.index, c.firstNumber), c.number);
        EXPECT_EQ(PositionIndex(c.number, c.firstNumber), c.index);
    }
}

TEST(PositionNumbering, IndexInvertsNumberAcrossTheSkippedZero) {
    for (const LONG first : {-5, -1, 0, 1, 2, 100}) {
        for (LONG index = -10; index <= 10; ++index) {
            const LONG number = PositionNumber(index, first);
            // A first number above 0 does not skip: index -3 from 1 is -2, the plain sum.
            if (first <= 0) {
                EXPECT_NE(number, 0) << "index " << index << ", first " << first;
            }
            EXPECT_EQ(PositionIndex(number, first), index) << "index " << index << ", first " << first;
        }
    }
}
