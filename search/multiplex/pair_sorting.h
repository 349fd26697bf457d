#pragma once
// The order of a primer pair list: six columns ("#", upper position, lower position,
// product length, annealing temperature, %GC), each with a key byte: k >= 1 makes the
// column the k-th sort key, 0 no key, 0xFF a column that cannot be a key.
#include <array>

#include "chemistry/records/primer_pairs.h"
#include "platform/core/types.h"

using PairSortKeys = std::array<BYTE, 6>;

// The application's default: by upper position, then by lower position.
constexpr PairSortKeys kDefaultPairSortKeys = {0xFF, 1, 2, 0, 0, 0};

// Negative when a comes first, 0 when the keys find no difference. Product length
// sorts descending, every other column ascending; the "#" column is never compared.
int ComparePairRecords(const PrimerPairRecord& a, const PrimerPairRecord& b, const PairSortKeys& keys,
                       LONG sequenceLength);

// Sorts the records in place (not stable); nothing happens below two records.
void SortPairRecords(CPrimerPairArray& pairs, const PairSortKeys& keys, LONG sequenceLength);

// The first record with the two positions; -1 when none.
LONG FindPairRecord(const CPrimerPairArray& pairs, LONG upper, LONG lower);
