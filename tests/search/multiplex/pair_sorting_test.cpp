/*
 * Checks how primer pair records are ordered, compared and looked up by position. Each ordering
 * case builds the same small list, sorts it in place and turns it into plain numbers to set
 * against the expected order. In a key set the numbers after the first entry are ranks: 1 marks
 * the column compared first, 2 the tie-breaker, 0 a column left out.
 */
#include "search/multiplex/pair_sorting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sequence length, needed for the product length when the lower position lies before the upper
// one.
constexpr LONG kLetters = 1000;

PrimerPairRecord Pair(LONG upper, LONG lower, WORD ta, WORD gc) {
    PrimerPairRecord r;
    r.m_upperPosition = upper;
    r.m_lowerPosition = lower;
    r.m_upperLength = r.m_lowerLength = 20;
    r.m_annealingTemp = ta;
    r.m_productGC = gc;
    return r;
}

// Four pairs whose columns disagree: every key gives its own order.
CPrimerPairArray Pairs() {
    // 0xFFF6 is -10 as a signed 16-bit value, so the %GC case can tell a signed comparison from an
    // unsigned one.
    CPrimerPairArray pairs;
    for (const PrimerPairRecord& r :
         {Pair(300, 500, 600, 450), Pair(100, 900, 550, 520), Pair(100, 400, 580, 0xFFF6), Pair(700, 50, 620, 480)})
        pairs.Add(r);
    return pairs;
}

// Packs both positions into one number: 700 and 50 give 7000050. Pairs stay distinct while lower
// positions are below 10000.
std::vector<LONG> Uppers(const CPrimerPairArray& pairs) {
    std::vector<LONG> order;
    for (LONG i = 0; i < pairs.GetSize(); ++i)
        order.push_back(pairs[i].m_upperPosition * 10000 + pairs[i].m_lowerPosition);
    return order;
}

struct SortCase {
    const char* what;
    PairSortKeys keys;
    std::vector<LONG> order;  // upper * 10000 + lower
};

TEST(PairSorting, EveryKeyOrdersItsColumn) {
    const std::vector<SortCase> cases = {
        {"upper, then lower", kDefaultPairSortKeys, {1000400, 1000900, 3000500, 7000050}},
        {"lower", {0xFF, 0, 1, 0, 0, 0}, {7000050, 1000400, 3000500, 1000900}},
        // 700 -> 50 goes around the sequence: 1000 - 650 + 20 = 370.
        {"product length, longest first", {0xFF, 0, 0, 1, 0, 0}, {1000900, 7000050, 1000400, 3000500}},
        {"annealing temperature", {0xFF, 0, 0, 0, 1, 0}, {1000900, 1000400, 3000500, 7000050}},
        // A negative %GC in tenths sorts below the others, read as signed.
        {"%GC, signed", {0xFF, 0, 0, 0, 0, 1}, {1000400, 3000500, 7000050, 1000900}},
        {"upper, then the annealing temperature", {0xFF, 1, 0, 0, 2, 0}, {1000900, 1000400, 3000500, 7000050}},
    };
    for (const SortCase& c : cases) {
        // A fresh list, so that no case starts from the order the previous one left.
        CPrimerPairArray pairs = Pairs();
        SortPairRecords(pairs, c.keys, kLetters);
        EXPECT_EQ(Uppers(pairs), c.order) << c.what;
    }
}

TEST(PairSorting, NoKeysOrAGapMakeRecordsEqual) {
    const PrimerPairRecord a = Pair(100, 400, 1, 1), b = Pair(300, 500, 2, 2);
    EXPECT_EQ(ComparePairRecords(a, b, {0xFF, 0, 0, 0, 0, 0}, kLetters), 0);
    EXPECT_EQ(ComparePairRecords(a, b, {0xFF, 2, 0, 0, 0, 0}, kLetters), 0);  // no first key
    EXPECT_LT(ComparePairRecords(a, b, {0xFF, 1, 0, 0, 0, 0}, kLetters), 0);
}

TEST(PairSorting, FewerThanTwoRecordsAreLeftAlone) {
    CPrimerPairArray none;
    SortPairRecords(none, kDefaultPairSortKeys, kLetters);
    // Zero capacity shows that sorting an empty array allocates nothing.
    EXPECT_EQ(none.GetCapacity(), 0);
    CPrimerPairArray one;
    one.Add(Pair(5, 50, 1, 1));
    SortPairRecords(one, kDefaultPairSortKeys, kLetters);
    EXPECT_EQ(one[0], Pair(5, 50, 1, 1));
}

TEST(PairSorting, FindGivesTheFirstRecordWithBothPositions) {
    CPrimerPairArray pairs = Pairs();
    // A duplicate at index 4; the search must still stop at index 2.
    pairs.Add(Pair(100, 400, 9, 9));
    EXPECT_EQ(FindPairRecord(pairs, 100, 400), 2);
    // Both positions occur, but in different records.
    EXPECT_EQ(FindPairRecord(pairs, 100, 500), -1);
}

}  // namespace
