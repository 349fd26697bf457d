#include "chemistry/strands/thermodynamics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Fixed(float value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

struct PairEnergyCase {
    const char* pair;
    BOOL rna;
    float kelvin;
    short expected;
};

TEST(NNPairFreeEnergy, TruncatesTowardZero) {
    const PairEnergyCase cases[] = {
        {"AA", 0, 310.15f, 17},
        {"GC", 0, 310.15f, 28},
        {"CG", 0, 310.15f, 33},
        {"GG", 0, 298.15f, 31},
        {"GC", 1, 298.15f, 38},
        // 60.46 − 373.15 × 0.169 = −2.60: toward zero, not down.
        {"TA", 0, 373.15f, -2},
        // The flag alone chooses the set; every other letter counts as T or U.
        {"AT", 1, 298.15f, 11},  // RNA AU: 57.46 − 46.21
        {"AU", 0, 298.15f, 15},  // DNA AT: 86.46 − 71.26
        {"NA", 0, 298.15f, 10},  // DNA TA
        {"AR", 1, 298.15f, 11},  // RNA AU
    };
    for (const PairEnergyCase& c : cases)
        EXPECT_EQ(NNPairFreeEnergy(c.pair[0], c.pair[1], c.rna, c.kelvin), c.expected) << c.pair << " rna " << c.rna;
}

struct PairTableCase {
    const char* pair;
    BOOL rna;
    WORD enthalpy;
    WORD entropy;
};

TEST(NNPairEnthalpyEntropy, TAndUChooseTheirOwnSet) {
    const PairTableCase cases[] = {
        {"AC", 0, 65, 173},
        {"AC", 1, 102, 262},
        {"GG", 0, 110, 266},
        {"GG", 1, 122, 297},
        // A second U always takes RNA, a second T (or anything else) DNA.
        {"AU", 0, 57, 155},
        {"CU", 0, 76, 192},
        {"GU", 0, 102, 262},
        {"AT", 1, 86, 239},
        {"CN", 1, 78, 208},
        {"GR", 1, 65, 173},
        // Row U is RNA, any other first letter the DNA row T.
        {"UA", 0, 81, 226},
        {"UC", 0, 133, 355},
        {"UG", 0, 105, 278},
        {"UX", 0, 66, 184},
        {"TA", 1, 60, 169},
        {"TC", 1, 56, 135},
        {"NG", 1, 58, 129},
        {"NN", 1, 91, 240},
        {"TT", 0, 91, 240},
        {"UU", 1, 66, 184},
    };
    for (const PairTableCase& c : cases) {
        WORD h = 0;
        WORD s = 0;
        NNPairEnthalpyEntropy(c.pair, 0, h, s, c.rna);
        EXPECT_EQ(h, c.enthalpy) << c.pair << " rna " << c.rna;
        EXPECT_EQ(s, c.entropy) << c.pair << " rna " << c.rna;
    }
}

struct StretchCase {
    const char* strand;
    int start;
    WORD length;
    BOOL rna;
    short expected;
};

TEST(StretchFreeEnergy, SumsThePairs) {
    const StretchCase cases[] = {
        {"CGCGC", 0, 5, 0, 134},
        {"ATATA", 0, 5, 0, 50},
        {"GCGCG", 0, 5, 1, 120},
        {"AAAAA", 0, 5, 1, 44},
        {"CGCGCATATA", 5, 5, 0, 50},
        {"CGCGCATATA", 4, 1, 0, 0},
        {"CGCGCATATA", 4, 0, 0, 0},
        // N counts as T: CG 36, GT 13, TG 19, GC 31.
        {"CGNGC", 0, 5, 0, 99},
        {"CGTGC", 0, 5, 0, 99},
    };
    for (const StretchCase& c : cases)
        EXPECT_EQ(StretchFreeEnergy(c.strand, c.start, c.length, c.rna, kStabilityTemperature), c.expected)
            << c.strand << " from " << c.start;
}

TEST(StretchFreeEnergy, KeepsTheLow16Bits) {
    // 1100 GG pairs of 31 each: 34100 wraps to 34100 − 65536.
    const std::string strand(1101, 'G');
    EXPECT_EQ(StretchFreeEnergy(strand.c_str(), 0, 1101, 0, kStabilityTemperature), static_cast<short>(34100 - 65536));
}

TEST(NNMeltingTemp, ReferenceDecamer) {
    EXPECT_EQ(Fixed(NNMeltingTemp("CGCGCATATA", 0, 10, -10.0f, 0.0f, 0), 2), "95.70");
    // The start index selects the letters.
    EXPECT_EQ(NNMeltingTemp("TTCGCGCATATA", 2, 10, -10.0f, 0.0f, 0),
              NNMeltingTemp("CGCGCATATA", 0, 10, -10.0f, 0.0f, 0));
}

TEST(NNMeltingTemp, DegenerateLetterReadsAsT) {
    EXPECT_EQ(NNMeltingTemp("ACGNACGT", 0, 8, -466.86f, -218.45f, 0),
              NNMeltingTemp("ACGTACGT", 0, 8, -466.86f, -218.45f, 0));
}

TEST(NNMeltingTemp, RnaStrandWithTKeepsDnaValuesForT) {
    // In RNA mode AT takes the DNA pair, AU the RNA pair; the free energy reads T as U.
    EXPECT_NE(NNMeltingTemp("GCATGC", 0, 6, -466.86f, 0.0f, 1), NNMeltingTemp("GCAUGC", 0, 6, -466.86f, 0.0f, 1));
    EXPECT_EQ(StretchFreeEnergy("GCATGC", 0, 6, 1, kStabilityTemperature),
              StretchFreeEnergy("GCAUGC", 0, 6, 1, kStabilityTemperature));
}

TEST(NNMeltingTemp, SingleLetterGivesTheEmptySum) {
    EXPECT_FLOAT_EQ(NNMeltingTemp("A", 0, 1, -466.86f, -38.25f, 0), -273.15f + 0.1f * -38.25f);
}

TEST(SaltAndConcentration, Terms) {
    EXPECT_NEAR(RLnConcentration(250.0f), -466.8626f, 1e-3);
    EXPECT_NEAR(RLnConcentration(4e12f), 0.0f, 1e-4);
    EXPECT_NEAR(SaltCorrection(50.0f), -218.4511f, 1e-3);
    // At 1 M the correction is the −3.83 °C of the %GC formula.
    EXPECT_NEAR(SaltCorrection(1000.0f), -38.2545f, 1e-3);
    EXPECT_NEAR(EffectiveMonovalentSalt(50.0f, 1.5f), 204.9193f, 1e-3);
    EXPECT_FLOAT_EQ(EffectiveMonovalentSalt(50.0f, 0.0f), 50.0f);
}

TEST(GCMeltingTemp, DnaAndRnaFormulas) {
    EXPECT_NEAR(GCMeltingTemp(50.0f, 20, 0), 73.17f, 1e-4);
    EXPECT_NEAR(GCMeltingTemp(50.0f, 20, 1), 84.17f, 1e-4);
    EXPECT_NEAR(GCMeltingTempOfString("GGCCAATT", 8, 0), 35.67f, 1e-4);
    // S is not counted as G+C.
    EXPECT_NEAR(GCMeltingTempOfString("GSAT", 4, 0), 0.41f * 25.0f + 81.5f - 125.0f - 3.83f, 1e-4);
}

TEST(OptimalAnnealingTemp, CapDependsOnProductLength) {
    // Uncapped: 0.7 × 105.6 + 0.3 × 80 − 25 = 72.92 for N = 1000.
    EXPECT_EQ(OptimalAnnealingTemp(80.0f, 0.0f, 60.0f, 1000), 72.0f);
    EXPECT_EQ(OptimalAnnealingTemp(80.0f, 0.0f, 60.0f, 1001), 68.0f);
    EXPECT_NEAR(OptimalAnnealingTemp(50.0f, -3.83f, 50.0f, 500), 58.019f, 1e-3);
}

TEST(PCRAnnealingTemp, TakesTheLowerPrimerTmAndTheProduct) {
    // Upper 0/12 (Tm 26.79 at 250 pM), lower 28/12 (35.87 at 500 pM), product 40 letters, 50 % GC.
    const char* sequence = "ATGCGTACGTTAGCCGATAGCTAGGCTAACGTTGCAATGC";
    EXPECT_NEAR(PCRAnnealingTemp(sequence, 40, 0, 12, 28, 12, 50.0f, 1.5f, 250.0f, 500.0f, 0), 37.0115f, 2e-3);
}

TEST(PentamerStabilityRange, ReferencePentamers) {
    struct Case {
        BOOL rna;
        float maximum;
        float minimum;
    };
    const Case cases[] = {{0, -5.0f, -13.4f}, {1, -4.4f, -12.0f}};
    for (const Case& c : cases) {
        float maximum = -100.0f;
        float minimum = 100.0f;
        PentamerStabilityRange(c.rna, maximum, minimum);
        EXPECT_FLOAT_EQ(maximum, c.maximum) << "rna " << c.rna;
        EXPECT_FLOAT_EQ(minimum, c.minimum) << "rna " << c.rna;
        // A range that is already wider stays.
        maximum = 1.0f;
        minimum = -20.0f;
        PentamerStabilityRange(c.rna, maximum, minimum);
        EXPECT_EQ(maximum, 1.0f);
        EXPECT_EQ(minimum, -20.0f);
    }
}

}  // namespace
