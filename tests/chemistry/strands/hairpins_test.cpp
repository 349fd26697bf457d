#include "chemistry/strands/hairpins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

struct Stem {
    LONG first;
    LONG second;
    short length;
    short stability;
    friend bool operator==(const Stem&, const Stem&) = default;
};

std::ostream& operator<<(std::ostream& out, const Stem& stem) {
    return out << "(" << stem.first << "," << stem.second << "," << stem.length << ") " << stem.stability;
}

std::vector<Stem> ListStems(const char* strand, short minimumStem, BOOL rna = 0) {
    std::array<HairpinStemRecord, kMaxHairpinStems> records;
    const short count = FindHairpins(records.data(), strand, static_cast<short>(std::strlen(strand)), minimumStem,
                                     kHairpinListAll, rna, kStabilityTemperature);
    std::vector<Stem> stems;
    for (int i = 0; i < count; ++i)
        stems.push_back({records[i].m_first, records[i].m_second, records[i].m_length, records[i].m_stability});
    for (int i = count; i < kMaxHairpinStems; ++i)
        EXPECT_EQ(records[i].m_length, 0) << "entry " << i << " past the count";
    return stems;
}

TEST(FindHairpins, ListsStemsInTheOrderFound) {
    const std::vector<Stem> expected = {
        {2, 10, 3, 21}, {2, 11, 3, 21}, {3, 10, 4, 50}, {3, 10, 3, 19},
        {4, 9, 5, 79},  {4, 9, 4, 48},  {4, 9, 3, 17},  {13, 1, 3, 21},
    };
    EXPECT_EQ(ListStems("GGGGCTTTTGCCCC", 3), expected);
}

TEST(FindHairpins, KeepBestUsesThreeEntries) {
    // Filled with garbage first: nothing of it may survive in the three entries.
    std::array<HairpinStemRecord, 3> records;
    records.fill(HairpinStemRecord{7, 7, 7, 7});
    EXPECT_EQ(FindHairpins(records.data(), "GGGGCTTTTGCCCC", 14, 3, kHairpinKeepBest, 0, kStabilityTemperature), 1);
    EXPECT_EQ(records[0].m_first, 4);
    EXPECT_EQ(records[0].m_second, 9);
    EXPECT_EQ(records[0].m_length, 5);
    EXPECT_EQ(records[0].m_stability, 79);

    // (7,11,4) and the last stem found, (16,6,4), are equally stable: the latest one wins.
    EXPECT_EQ(FindHairpins(records.data(), "GGGTCGTACGCTACGTATAA", 20, 3, kHairpinKeepBest, 0, kStabilityTemperature),
              1);
    EXPECT_EQ(records[0].m_first, 16);
    EXPECT_EQ(records[0].m_second, 6);
    EXPECT_EQ(records[0].m_length, 4);
    EXPECT_EQ(records[0].m_stability, 7);
    const std::vector<Stem> listed = ListStems("GGGTCGTACGCTACGTATAA", 3);
    // Listed in the order found, with the shorter stems after each longer one.
    const std::vector<Stem> expected = {
        {6, 12, 3, 5}, {7, 11, 4, 7}, {7, 11, 3, -29}, {16, 6, 3, -21}, {16, 6, 4, 7}, {15, 7, 3, -3},
    };
    EXPECT_EQ(listed, expected);

    records.fill(HairpinStemRecord{7, 7, 7, 7});
    EXPECT_EQ(FindHairpins(records.data(), "AAAAAAAAAAAA", 12, 3, kHairpinKeepBest, 0, kStabilityTemperature), 0);
    for (const HairpinStemRecord& record : records)
        EXPECT_EQ(record.m_length, 0);
}

TEST(FindHairpins, UnstableStemsAreListedToo) {
    const std::vector<Stem> stems = ListStems("ATATGCGCAAAAGCGCATAT", 3);
    ASSERT_EQ(stems.size(), 21u);
    EXPECT_EQ(stems[0], (Stem{2, 17, 3, -31}));
    EXPECT_EQ(stems[5], (Stem{4, 15, 3, -9}));
    EXPECT_EQ(stems[15], (Stem{7, 12, 8, 112}));
}

TEST(FindHairpins, ShortLoopsFromTheThreePrimeEndAreStronglyNegative) {
    // GGG (4..6) over CCC (9..11) around a loop of two: 62 − 461.
    const std::vector<Stem> stems = ListStems("AAAAGGGAACCC", 2);
    const std::vector<Stem> expected = {
        {10, 4, 2, -21}, {11, 4, 2, -14}, {11, 4, 3, -399}, {10, 5, 2, -430}, {11, 5, 2, -21},
    };
    EXPECT_EQ(stems, expected);
}

TEST(FindHairpins, OverfullListingRaisesTheMinimumStem) {
    std::string strand;
    for (int i = 0; i < 20; ++i)
        strand += "GC";
    const std::vector<Stem> stems = ListStems(strand.c_str(), 3);
    ASSERT_FALSE(stems.empty());
    EXPECT_LE(stems.size(), static_cast<size_t>(kMaxHairpinStems));
    short shortest = stems.front().length;
    for (const Stem& stem : stems)
        shortest = std::min(shortest, stem.length);
    EXPECT_EQ(shortest, 10);
}

// A first pass that ends with exactly 199 records starts again with the minimum stem
// one longer; 198 records, or a full list of 200, are kept as they are.
TEST(FindHairpins, ListingOfExactly199RecordsRestartsWithALongerMinimum) {
    struct Case {
        const char* strand;
        std::size_t firstPass;  // records the pass with minimum 3 ends with
    };
    const Case cases[] = {
        {"GCGGGCGCCGCGGCGCGGGGGGGCGGGCGGCCGGCGCGGGCCGGCCCGGCCGGGGCGGGC", 198},
        {"GGGCCCCCCCCCCGCGCGGGGCGGCGGGGCCGGGCGCCCCCGGCCGGGGG", 200},
        {"GGGCGGGGCGCCCCCGCCCGGGGCGGCCGGCCCGCGCGGGGGCGCGGCGC", 199},
        {"CCGGCGGCGCGCCCCGCCGGGCCCCGGGCGGGGGGCCGCCCCCCCGCGC", 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strand);
        const std::vector<Stem> stems = ListStems(c.strand, 3);
        ASSERT_FALSE(stems.empty());
        short shortest = stems.front().length;
        for (const Stem& stem : stems)
            shortest = std::min(shortest, stem.length);
        if (c.firstPass == 199) {
            EXPECT_EQ(stems, ListStems(c.strand, 4));
            EXPECT_GE(shortest, 4);
        } else {
            EXPECT_EQ(stems.size(), c.firstPass);
            EXPECT_EQ(shortest, 3);
        }
    }
}

// Every listed stem is a real one: its arms pair, and its stability is its own.
TEST(FindHairpins, EveryListedStemPairs) {
    std::mt19937 random(99);
    const char* letters[2] = {"ACGT", "ACGU"};
    for (int round = 0; round < 200; ++round) {
        const BOOL rna = round % 2;
        const int length = 8 + static_cast<int>(random() % 90);
        std::string strand;
        for (int k = 0; k < length; ++k)
            strand += letters[rna][random() % 4];
        // Repeats make crowded listings that exercise the limit.
        if (round % 5 == 0)
            strand = strand.substr(0, 6) + strand.substr(0, 6) + strand.substr(0, 6) + strand.substr(0, 6);
        std::array<HairpinStemRecord, kMaxHairpinStems> records;
        const short count = FindHairpins(records.data(), strand.c_str(), static_cast<short>(strand.size()), 2,
                                         kHairpinListAll, rna, kStabilityTemperature);
        ASSERT_LE(count, kMaxHairpinStems);
        for (int r = 0; r < count; ++r) {
            const HairpinStemRecord& stem = records[r];
            const int form = stem.m_first < stem.m_second ? kHairpinInnerForm : kHairpinOuterForm;
            const LONG start5 = form == kHairpinInnerForm ? stem.m_first - stem.m_length + 1 : stem.m_second;
            const LONG outer3 = form == kHairpinInnerForm ? stem.m_second + stem.m_length - 1 : stem.m_first;
            ASSERT_GE(start5, 0);
            ASSERT_LT(outer3, static_cast<LONG>(strand.size()));
            ASSERT_LT(start5 + stem.m_length - 1, outer3 - stem.m_length + 1) << strand;
            for (int k = 0; k < stem.m_length; ++k)
                EXPECT_NE(BasesPair(strand[start5 + k], ComplementBase(strand[outer3 - k], rna), 0, rna), 0)
                    << strand << " record " << r;
            EXPECT_EQ(stem.m_stability, HairpinFreeEnergy(strand.c_str(), stem, form, rna, kStabilityTemperature));
        }
    }
}

TEST(HairpinLoopPenalty, ByLoopSizeInBothForms) {
    const std::pair<int, int> cases[] = {
        {-1, 0},   {0, 0},    {1, 461},  {2, 461},   {3, 52},    {4, 45},    {5, 44},   {6, 43},   {7, 41},   {8, 41},
        {9, 42},   {10, 43},  {11, 45},  {12, 49},   {13, 52},   {14, 56},   {15, 58},  {16, 61},  {17, 64},  {18, 67},
        {19, 69},  {20, 71},  {21, 73},  {22, 75},   {23, 77},   {24, 79},   {25, 81},  {26, 83},  {27, 84},  {28, 86},
        {29, 88},  {30, 89},  {31, 91},  {35, 91},   {36, 97},   {40, 97},   {41, 102}, {45, 102}, {46, 106}, {50, 106},
        {51, 110}, {55, 110}, {56, 113}, {60, 113},  {61, 115},  {65, 115},  {66, 117}, {70, 117}, {71, 119}, {80, 119},
        {81, 121}, {90, 121}, {91, 122}, {100, 122}, {101, 123}, {900, 123},
    };
    for (const auto& [loop, penalty] : cases) {
        // Inner form: 5' arm 8..10, 3' arm 11+loop ..
        EXPECT_EQ(HairpinLoopPenalty(10, 11 + loop, 3, 100), 100 - penalty) << "inner, loop " << loop;
        // Outer form: 5' arm 20..22, loop, then the 3' arm of three.
        if (loop >= 0) {
            EXPECT_EQ(HairpinLoopPenalty(20 + 6 + loop - 1, 20, 3, 0), -penalty) << "outer, loop " << loop;
        }
    }
}

TEST(HairpinFreeEnergy, RnaWobbleCorrections) {
    // Stem of two: a (0) b (1), loop of four, d (6) c (7); b·d is the wobble.
    struct Case {
        const char* strand;
        int correction;
    };
    const Case cases[] = {
        // b·d = G·U
        {"AGAAAAUU", 12},
        {"CGAAAAUG", 5},
        {"GGAAAAUC", 16},
        {"GGAAAAUU", 24},
        {"GGAAAAUA", 0},
        {"UGAAAAUA", 11},
        {"UGAAAAUG", 12},
        {"UGAAAAUC", 0},
        {"NGAAAAUA", 15},
        // b·d = U·G
        {"AUAAAAGU", 2},
        {"CUAAAAGG", 2},
        {"GUAAAAGC", 2},
        {"GUAAAAGU", 16},
        {"GUAAAAGG", 0},
        {"UUAAAAGA", 4},
        {"UUAAAAGG", 4},
        {"UUAAAAGU", 0},
        {"IUAAAAGA", 6},
        // No wobble at the step.
        {"AGAAAACU", 0},
        {"ACAAAAGU", 0},
    };
    for (const Case& c : cases) {
        const HairpinStemRecord inner{1, 6, 2, 0};
        const HairpinStemRecord outer{7, 0, 2, 0};
        const int base = StretchFreeEnergy(c.strand, 0, 2, 1, kStabilityTemperature) - 45;
        EXPECT_EQ(HairpinFreeEnergy(c.strand, inner, kHairpinInnerForm, 1, kStabilityTemperature), base - c.correction)
            << c.strand;
        EXPECT_EQ(HairpinFreeEnergy(c.strand, outer, kHairpinOuterForm, 1, kStabilityTemperature), base - c.correction)
            << c.strand;
        // DNA takes no correction.
        EXPECT_EQ(HairpinFreeEnergy(c.strand, inner, kHairpinInnerForm, 0, kStabilityTemperature),
                  StretchFreeEnergy(c.strand, 0, 2, 0, kStabilityTemperature) - 45)
            << c.strand;
    }
    // Every step of a longer stem counts: G·U twice, after A and after G with c = U.
    const HairpinStemRecord stem{2, 6, 3, 0};
    EXPECT_EQ(HairpinFreeEnergy("AGGAAAUUU", stem, kHairpinInnerForm, 1, kStabilityTemperature),
              StretchFreeEnergy("AGG", 0, 3, 1, kStabilityTemperature) - 12 - 24 - 52);
}

TEST(HairpinTm, StepsToTheLoopPenalty) {
    struct Case {
        HairpinStemRecord stem;
        const char* arm;
        short startCelsius;
        float salt;
        short expected;
    };
    const Case cases[] = {
        // GCCCC against a loop of four (45): 124 at 25 °C, first at or below 45 at 98 °C.
        {{4, 9, 5, 0}, "GCCCC", 25, 1000.0f, 98},
        // 4 × 2.1 × (log10 50 − 3) = −10.93.
        {{4, 9, 5, 0}, "GCCCC", 25, 50.0f, 87},
        // AT (15 at 25 °C) against a loop of three (52): down to −129 °C.
        {{1, 5, 2, 0}, "AT", 25, 1000.0f, -129},
        // Already balanced at the start.
        {{1, 5, 2, 0}, "AT", -129, 1000.0f, -129},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HairpinTm(c.stem, c.arm, c.stem.m_length, 0, c.startCelsius, c.salt), c.expected)
            << c.arm << " from " << c.startCelsius << " at " << c.salt;
    // A single letter has no free energy to balance against: the start comes back.
    EXPECT_EQ(HairpinTm(HairpinStemRecord{1, 5, 1, 0}, "A", 1, 0, 25, 1000.0f), 25);
    // Without salt the term is -infinity: the lowest Tm, never a converted infinity;
    // a single pair has no salt term.
    EXPECT_EQ(HairpinTm(HairpinStemRecord{4, 9, 5, 0}, "GCCCC", 5, 0, 25, 0.0f), SHRT_MIN);
    EXPECT_EQ(HairpinTm(HairpinStemRecord{1, 5, 1, 0}, "A", 1, 0, 25, 0.0f), 25);
}

TEST(CompareStemsByEnergy, SortsMostStableFirst) {
    HairpinStemRecord stems[] = {{0, 0, 3, 21}, {1, 0, 3, -31}, {2, 0, 3, 79}, {3, 0, 3, 50}};
    std::qsort(stems, 4, sizeof stems[0], CompareStemsByEnergy);
    EXPECT_EQ(stems[0].m_stability, 79);
    EXPECT_EQ(stems[1].m_stability, 50);
    EXPECT_EQ(stems[2].m_stability, 21);
    EXPECT_EQ(stems[3].m_stability, -31);
    EXPECT_EQ(CompareStemsByEnergy(&stems[1], &stems[0]), 79 - 50);
}

}  // namespace
