/*
 * Converts between 0-based indices and display numbers, stepping over 0 when the numbering starts
 * at or below it.
 */
#include "chemistry/sequence/position_numbering.h"

#include <algorithm>
#include <limits>

LONG PositionNumber(LONG index, LONG firstNumber) {
    LONG number = index + firstNumber;
    if (firstNumber <= 0 && number >= 0)
        ++number;
    return number;
}

// With a first number of -2, number 1 gives 3, less the skipped 0: index 2.
LONG PositionIndex(LONG number, LONG firstNumber) {
    LONG index = number - firstNumber;
    if (firstNumber < 1 && number >= 0)
        --index;
    return index;
}

LONG BoundFirstNumber(LONG firstNumber, LONG length) {
    const LONG highest = std::numeric_limits<LONG>::max() - std::max<LONG>(length, 0);
    return std::min(firstNumber, highest);
}
