/*
 * Orders primer pair records by several columns in turn and finds a pair by its two positions.
 * SortPairRecords relies on ComparePairRecords, which asks CompareColumn about one column after
 * another until two records differ.
 */
#include "search/multiplex/pair_sorting.h"

#include <algorithm>
#include <vector>

#include "chemistry/strands/strand_properties.h"

namespace {

// Compares instead of subtracting, since a difference could overflow.
int Order(long a, long b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareColumn(int column, const PrimerPairRecord& a, const PrimerPairRecord& b, LONG sequenceLength) {
    switch (column) {
        case 1: return Order(a.m_upperPosition, b.m_upperPosition);
        case 2: return Order(a.m_lowerPosition, b.m_lowerPosition);
        case 3:
            // The operands are swapped so that longer products come first: 500 sorts before 300.
            return Order(
                ProductLength(sequenceLength, b.m_upperPosition, b.m_upperLength, b.m_lowerPosition, b.m_lowerLength),
                ProductLength(sequenceLength, a.m_upperPosition, a.m_upperLength, a.m_lowerPosition, a.m_lowerLength));
        case 4:
            // The casts make the order signed: a stored 0xFFFF counts as -1 and sorts before 0.
            return Order(static_cast<std::int16_t>(a.m_annealingTemp), static_cast<std::int16_t>(b.m_annealingTemp));
        case 5: return Order(static_cast<std::int16_t>(a.m_productGC), static_cast<std::int16_t>(b.m_productGC));
        default: return 0;
    }
}

}  // namespace

int ComparePairRecords(const PrimerPairRecord& a, const PrimerPairRecord& b, const PairSortKeys& keys,
                       LONG sequenceLength) {
    for (int priority = 1; priority <= static_cast<int>(keys.size()); ++priority) {
        // The index in keys is the column, the value its priority: {0, 2, 1} compares column 2
        // first, then column 1. The first missing priority ends the comparison, and of two columns
        // sharing one only the first counts.
        const auto column = std::find(keys.begin(), keys.end(), BYTE(priority));
        if (column == keys.end())
            return 0;
        const int result = CompareColumn(static_cast<int>(column - keys.begin()), a, b, sequenceLength);
        if (result != 0)
            return result;
    }
    return 0;
}

void SortPairRecords(CPrimerPairArray& pairs, const PairSortKeys& keys, LONG sequenceLength) {
    const LONG count = pairs.GetSize();
    if (count < 2)
        return;
    std::vector<PrimerPairRecord> records(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i)
        records[static_cast<std::size_t>(i)] = pairs[i];
    // The sort is not stable, so records equal in every chosen column may change places.
    std::sort(records.begin(), records.end(), [&](const PrimerPairRecord& a, const PrimerPairRecord& b) {
        return ComparePairRecords(a, b, keys, sequenceLength) < 0;
    });
    for (LONG i = 0; i < count; ++i)
        pairs[i] = records[static_cast<std::size_t>(i)];
}

LONG FindPairRecord(const CPrimerPairArray& pairs, LONG upper, LONG lower) {
    for (LONG i = 0; i < pairs.GetSize(); ++i)
        if (pairs[i].m_upperPosition == upper && pairs[i].m_lowerPosition == lower)
            return i;
    return -1;
}
