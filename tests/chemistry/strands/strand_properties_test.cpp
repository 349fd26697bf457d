/*
 * Checks the numbers derived from a strand's letters: composition, the region between two primers,
 * molar mass, extinction, absorbance ratio and mass per OD. CountComposition fills a
 * CompositionCounts, which the mass and ratio functions then read, while the region functions work
 * directly on a sequence that may wrap past its end. Expected values are mostly written as sums of
 * their parts, so a failure can be traced to one table value.
 */
#include "chemistry/strands/strand_properties.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Fixed(float value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

TEST(CountComposition, FillsLettersAndSums) {
    CompositionCounts counts;
    // Index 28 lies just past Z, which sits at 2 + 25 = 27. The stale 7 must be gone after
    // counting, so a CompositionCounts can be reused without clearing it first.
    counts.m_count[28] = 7;
    CountComposition(&counts, "GGCATUNSZ", 9);
    EXPECT_EQ(counts.m_count[CompositionCounts::kGC], 3u);
    // U counts together with A and T. N, S and Z raise only their own slots and the total, which
    // is why 3 + 3 falls short of 9.
    EXPECT_EQ(counts.m_count[CompositionCounts::kAT], 3u);
    EXPECT_EQ(counts.m_count[CompositionCounts::kTotal], 9u);
    EXPECT_EQ(counts.m_count[28], 0u);
    EXPECT_EQ(counts.m_count[2], 1u);              // A
    EXPECT_EQ(counts.m_count[2 + 'G' - 'A'], 2u);  // G
    EXPECT_EQ(counts.OfLetter('Z'), 1u);
    EXPECT_EQ(counts.OfLetter('S'), 1u);
    CountComposition(&counts, "ACGT", 0);
    EXPECT_EQ(counts.m_count[CompositionCounts::kTotal], 0u);
}

// 40 letters; G+C of 0..34 is 18 of 35, of 10..18 4 of 9, of 30..39 with 0..9 10 of 20.
constexpr const char* kSequence = "ATGCGTACGTTAGCCGATAGCTAGGCTAACGTTGCAATGC";

struct RegionCase {
    const char* name;
    LONG upperPosition;
    WORD upperLength;
    LONG lowerPosition;
    WORD lowerLength;
    DWORD compositionTotal;
    LONG productLength;
    float gcPercent;
};

TEST(ProductRegion, OrdinaryWrappedAndOverlapping) {
    // A region runs from the start of the upper primer to the end of the lower one. Wrapped,
    // 30..39 plus 0..9 gives 20 letters. With the upper start inside the lower primer the count is
    // 40 + 3, yet length and %GC are 0. With one shared base the count and length are 0, yet %GC
    // still covers 10..18, so the three functions can't stand in for each other.
    const RegionCase cases[] = {
        {"ordinary", 0, 5, 30, 5, 35, 35, 18.0f * 100.0f / 35.0f},
        {"wrapped", 30, 5, 5, 5, 20, 20, 50.0f},
        {"upper inside lower", 12, 5, 10, 5, 43, 0, 0.0f},
        {"one shared base", 10, 5, 14, 5, 0, 0, 4.0f * 100.0f / 9.0f},
    };
    for (const RegionCase& c : cases) {
        CompositionCounts counts;
        CountCompositionRegion(&counts, kSequence, 40, c.upperPosition, c.upperLength, c.lowerPosition, c.lowerLength);
        EXPECT_EQ(counts.m_count[CompositionCounts::kTotal], c.compositionTotal) << c.name;
        EXPECT_EQ(ProductLength(40, c.upperPosition, c.upperLength, c.lowerPosition, c.lowerLength), c.productLength)
            << c.name;
        EXPECT_FLOAT_EQ(
            RegionGCPercent(kSequence, 40, c.upperPosition, c.upperLength, c.lowerPosition, c.lowerLength, 0, 0),
            c.gcPercent)
            << c.name;
    }
}

TEST(ProductRegion, UpperInsideLowerCountsTheCircleAndTheOverlap) {
    CompositionCounts whole;
    CountComposition(&whole, kSequence, 40);
    CompositionCounts overlap;
    // The upper primer starts at 12 and the lower one covers 10..14, so the letters at 12..14 are
    // counted a second time on top of the full circle.
    CountComposition(&overlap, kSequence + 12, 3);
    CompositionCounts region;
    CountCompositionRegion(&region, kSequence, 40, 12, 5, 10, 5);
    for (int i = 0; i < CompositionCounts::kSize; ++i)
        EXPECT_EQ(region.m_count[i], whole.m_count[i] + overlap.m_count[i]) << "index " << i;
}

TEST(ProductRegion, RangesClampToTheSequence) {
    CompositionCounts counts;
    // The lower primer runs past the end: only 30..39 exist.
    CountCompositionRegion(&counts, kSequence, 40, 30, 5, 36, 8);
    EXPECT_EQ(counts.m_count[CompositionCounts::kTotal], 10u);
    EXPECT_FLOAT_EQ(RegionGCPercent(kSequence, 40, 30, 5, 36, 8, 0, 0), 50.0f);
}

TEST(RegionGCPercent, UnknownPartJoinsTheCount) {
    // 18 of 35 known, plus 5 unknown letters of which 4 are G or C.
    EXPECT_FLOAT_EQ(RegionGCPercent(kSequence, 40, 0, 5, 30, 5, 5, 4), 22.0f * 100.0f / 40.0f);
    // Upper position at the lower end: every position once.
    EXPECT_FLOAT_EQ(RegionGCPercent(kSequence, 40, 9, 5, 5, 5, 0, 0), 20.0f * 100.0f / 40.0f);
    // An empty region with no unknown part has no %GC to divide.
    EXPECT_EQ(RegionGCPercent(kSequence, 0, 0, 5, 30, 5, 0, 0), 0.0f);
}

TEST(MolarMass, StretchAndComposition) {
    EXPECT_NEAR(MrOfStretch("ACGT", 0, 4, 0), 1253.83f, 1e-3);
    EXPECT_NEAR(MrOfStretch("ACGU", 0, 4, 1), 1303.80f, 1e-3);
    EXPECT_NEAR(MrOfStretch("xxNI", 2, 2, 0), 18.02f + 309.0f + 314.2f, 1e-3);
    EXPECT_FLOAT_EQ(MrOfStretch("ACGT", 0, 0, 0), 18.02f);
    CompositionCounts counts;
    CountComposition(&counts, "ACGTI", 5);
    EXPECT_NEAR(MrFromComposition(&counts, 1), 18.02f + 329.21f + 305.19f + 345.21f + 304.2f + 330.2f, 1e-3);
}

// Each neighbouring pair counts twice and each inner letter is subtracted once. For RNA ACG the
// table values are in tenths: 2 × (105 + 89) - 72 = 316, giving 31.6. Fewer than two letters form
// no pair and give 0.
TEST(ExtinctionCoefficientNN, PairsTwiceMinusInnerLetters) {
    EXPECT_EQ(Fixed(ExtinctionCoefficientNN("ACG", 0, 3, 0), 1), "31.8");
    EXPECT_FLOAT_EQ(ExtinctionCoefficientNN("ACG", 0, 3, 0), 31.8f);
    // RNA: AC 105, CG 89, inner C 72.
    EXPECT_FLOAT_EQ(ExtinctionCoefficientNN("ACG", 0, 3, 1), 31.6f);
    // Two letters: no inner letter.
    EXPECT_FLOAT_EQ(ExtinctionCoefficientNN("xIU", 1, 2, 0), 16.8f);
    EXPECT_EQ(ExtinctionCoefficientNN("ACG", 0, 1, 0), 0.0f);
    EXPECT_EQ(ExtinctionCoefficientNN("ACG", 0, 0, 0), 0.0f);
    // MonoExtinctionSum returns the plain sum in table units, without the division by ten. Of
    // these seven letters only C and N change with the RNA flag.
    EXPECT_EQ(MonoExtinctionSum("ACGTUIN", 0, 7, 0), 154 + 74 + 115 + 87 + 99 + 72 + 107);
    EXPECT_EQ(MonoExtinctionSum("ACGTUIN", 0, 7, 1), 154 + 72 + 115 + 87 + 99 + 72 + 110);
}

TEST(A260A280Ratio, WeightsByComposition) {
    CompositionCounts counts;
    CountComposition(&counts, "AACGTUN", 7);
    // Six weights are summed but the divisor is 7, the full letter count, so a letter without a
    // weight still lowers the ratio.
    EXPECT_NEAR(A260A280Ratio(&counts), (3.17f * 2 + 1.14f + 1.63f + 1.45f + 2.8f) / 7.0f, 1e-5);
}

TEST(MicrogramsPerOD, DivisorByATPercent) {
    struct Case {
        float atPercent;
        float divisor;
    };
    const Case cases[] = {{50.0f, 6.52f}, {0.0f, 7.55f},  {5.0f, 7.55f}, {80.0f, 6.3f},
                          {10.0f, 7.3f},  {60.0f, 6.42f}, {65.0f, 6.3f}};
    for (const Case& c : cases) {
        // The factor 0.005 combines the division by 100 for the percentage with the halving that
        // averages the two letters of each pair. At 50 % AT the mean is 308.9525, and dividing by
        // 6.52 gives about 47.39. The divisor is level at both ends: 0 and 5 share 7.55, 65 and 80
        // share 6.3.
        const float mean = ((313.21f + 304.2f) * c.atPercent + (329.21f + 289.19f) * (100.0f - c.atPercent)) * 0.005f;
        EXPECT_FLOAT_EQ(MeanResidueMass(c.atPercent, 0), mean) << c.atPercent;
        EXPECT_FLOAT_EQ(MicrogramsPerOD(c.atPercent, 0), mean / c.divisor) << c.atPercent;
    }
    EXPECT_NEAR(MeanResidueMass(50.0f, 0), 308.9525f, 1e-3);
    // RNA masses of A, G, C; T is the same in both.
    EXPECT_NEAR(MeanResidueMass(50.0f, 1), ((329.21f + 304.2f) + (345.21f + 305.19f)) * 0.25f, 1e-3);
}

}  // namespace
