/*
 * Checks the composition report of a strand: melting temperatures, masses, letter counts, and the
 * salt and mismatch tables. A pool fixture holds the letters; a test selects a strand in it, and
 * Analyse runs Prepare and then Compute on a new analysis, whose fields or report text are
 * examined. The first tests pin the exact text and the lengths at which parts of it disappear. The
 * later ones recompute the figures from their formulas, so a changed constant shows up apart from
 * a changed layout.
 */
#include "analyses/strand_info/composition_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "analyses/strand_info/key_info_analysis.h"
#include "app/viewers/viewer_types.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/sequence/strand_td.h"
#include "chemistry/strands/thermodynamics.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// A 20-mer of five of each letter: 10 G+C and 10 A+T.
constexpr const char* kBalanced = "ACGTACGTACGTACGTACGT";
// Long enough for every strand length below.
const std::string kLong = std::string(kBalanced) + "GGATCCAAGCTTACGTTTGAATTCCCGGGTTACGTAAGCTTGGATCC";

// Formats one number for an expected text. The format must take exactly one double; output longer
// than the buffer is cut, not written past its end.
std::string Text(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Owns the pool that the tests work on. The default argument gives the class the default
// constructor TEST_F needs, while a derived fixture can pass other letters.
class CompositionTest : public testing::Test {
protected:
    explicit CompositionTest(const std::string& letters = kLong) : m_fixture(letters) {}
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // Builds a new analysis on each call, so changes made to the pool in between are picked up.
    // Prepare must come before Compute. Its result is checked with EXPECT because the ASSERT
    // macros cannot be used in a function that returns a value.
    CompositionAnalysis Analyse(short type) {
        CompositionAnalysis analysis;
        analysis.m_key = CompositionAnalysis::KeyOfType(type);
        EXPECT_TRUE(analysis.Prepare(Pool()));
        analysis.Compute(Pool());
        return analysis;
    }
    std::string Report(short type) {
        CString out;
        Analyse(type).WriteReport(out, Pool());
        return std::string(out);
    }
    PoolFixture m_fixture;
};

// Compares the whole report, spaces included. By hand: the %GC line is 0.41 * 50 + 81.5 - 500 / 20
// - 3.83 = 73.17, the 2 and 4 degree rule gives 2 * 10 + 4 * 10 = 60, and the mass is 6197.07,
// shown as 6.2K. Td and A260/A280 are taken from the code under test, so for these two only the
// layout is checked here.
TEST_F(CompositionTest, BalancedTwentyMerReport) {
    Pool().GetUpper()->SetFromText(kBalanced, 0, 20);
    const CompositionAnalysis values = Analyse(VT_COMP_UPPER);
    const float td = TdOfStrand('U', &Pool());
    ASSERT_LT(td, 1000.0f);
    std::string expected = "Upper Primer SEQ1:1U20\n\n";
    expected += "Td" + Text(" = %.1f\xC2\xB0", td) + " [nearest neighbor method]\n";
    expected +=
        "Tm = 73.2\xC2\xB0 [%GC method]\n"
        "Tm = 60\xC2\xB0   [2(A+T)\xC2\xB0 + 4(G+C)\xC2\xB0 method]\n"
        "Tm(RNA)[1M Na]     = 84.2\xC2\xB0 [%GC method]\n"
        "Tm(DNA:RNA)[1M Na] = 78.2\xC2\xB0 [%GC method]\n";
    expected += "A260/A280" + Text(" = %.2f", values.m_a260a280) + "  [single strand]\n";
    // The literal is split before "C]" because a hex escape takes all the hex digits that follow,
    // and C is one. In the table, xSSC is the concentration divided by 165 mM, so 10 mM gives
    // 0.06. Each percent of formamide lowers the DNA value by 0.65 degrees: 73.2 becomes 66.7 at
    // 10% and 40.7 at 50%.
    expected +=
        "Mr        = 6.2K  [one strand]\n"
        "Mr        = 12.4K [two strands]\n"
        "\xC2\xB5g/OD     = 47.4  [dsDNA]\n"
        "\n"
        "------------------------\n"
        " Base         Number & %\n"
        "------------------------\n"
        "   A           5 [25.0%]\n"
        "   C           5 [25.0%]\n"
        "   G           5 [25.0%]\n"
        "   T           5 [25.0%]\n"
        " A + T        10 [50.0%]\n"
        " G + C        10 [50.0%]\n"
        "------------------------\n"
        "\n"
        "--------------------------------------\n"
        "DNA Melting Temperature in Various\n"
        "Salt and Formamide Concentrations [\xC2\xB0"
        "C]\n"
        "--------------------------------------\n"
        "   [mM]   xSSC     0%    10%    50%\n"
        "--------------------------------------\n"
        "      1  0.006   27.2   20.7   -5.3\n"
        "     10   0.06   43.8   37.2   11.2\n"
        // In single precision 73.17 - 18.02 lies below 55.15.
        "     50    0.3   55.1   48.6   22.6\n"
        "    165      1   63.2   56.7   30.7\n"
        "    330      2   67.5   61.0   35.0\n"
        "    500      3   69.8   63.3   37.3\n"
        "   1000      6   73.2   66.7   40.7\n"
        "--------------------------------------\n"
        "\n"
        "--------------------------------------\n"
        "Approximate Tm of the mismatched tarnu\n"
        "Mismatch Tm = Td - 1.2(% mismatch)\xC2\xB0\n"
        "--------------------------------------\n"
        " mism. #     Tm     mism. #     Tm\n"
        "--------------------------------------\n";
    // 1.2 degrees per percent: 6 degrees per letter of 20.
    for (int i = 0; i < 3; ++i) {
        // Each row pairs i mismatches with i + 3, and one letter of 20 is 5 percent.
        const std::string left = Text("%.1f", td - 6.0f * static_cast<float>(i));
        const std::string right = Text("%.1f", td - 6.0f * static_cast<float>(i + 3));
        // Centres the values in ten columns, with an odd space going to the right: five characters
        // get two spaces before and three after. The last value has no padding behind it. A text
        // longer than ten characters would make the unsigned subtraction wrap.
        expected += "    " + std::to_string(i) + "    " + std::string((10 - left.size()) / 2, ' ') + left +
                    std::string(10 - left.size() - (10 - left.size()) / 2, ' ') + "    " + std::to_string(i + 3) +
                    "    " + std::string((10 - right.size()) / 2, ' ') + right + "\n";
    }
    expected += "--------------------------------------";
    EXPECT_EQ(Report(VT_COMP_UPPER), expected);
}

// Tests both sides of two limits: the 2 and 4 degree line ends with 49 letters, and the Td with
// 59. The mismatch table depends on the Td and disappears with it.
TEST_F(CompositionTest, LengthsDecideTheWallaceLineAndTheTd) {
    struct Case {
        short length;
        bool wallace;
        bool td;
    };
    for (const Case c : {Case{49, true, true}, Case{50, false, true}, Case{59, false, true}, Case{60, false, false}}) {
        Pool().SetTarnuLength(c.length);
        const std::string report = Report(VT_COMP_CURRENT);
        SCOPED_TRACE(c.length);
        // The line is recognised by what precedes it, since "Tm = " also starts the %GC line.
        EXPECT_EQ(report.find("[%GC method]\nTm = ") != std::string::npos, c.wallace) << report;
        EXPECT_EQ(report.find("\nTd = ") != std::string::npos, c.td);
        EXPECT_EQ(report.find("Approximate Tm") != std::string::npos, c.td);
        // Without a Td the report ends with the salt table: its last row, then its rule.
        if (!c.td) {
            // Counts the tail exactly: a newline, a row of 35 characters, a newline and a rule of
            // 38. Anything written after the salt table would make it longer.
            EXPECT_EQ(report.substr(report.rfind("\n   1000")).size(), 1u + 35u + 1u + 38u);
        }
    }
    // Without the Wallace line the %GC line is followed by the other nucleic acid's.
    Pool().SetTarnuLength(50);
    EXPECT_NE(Report(VT_COMP_CURRENT).find("[%GC method]\nTm(RNA)[1M Na]"), std::string::npos);
}

// The unit is chosen before rounding: 999.9 is below the limit and prints as 1000 without a K,
// while 1000.0 prints as 1.0K. The fields are overwritten after Compute, and the section is
// written directly so that nothing recalculates them.
TEST_F(CompositionTest, MassesBelowAThousandHaveNoDecimals) {
    CompositionAnalysis values = Analyse(VT_COMP_CURRENT);
    for (const auto& [mass, text] : std::map<float, std::string>{{999.9f, "Mr        = 1000  [one strand]"},
                                                                 {1000.0f, "Mr        = 1.0K  [one strand]"}}) {
        values.m_mr = mass;
        values.m_mrDouble = 12.4f;
        CString out;
        values.WriteTmSection(out);
        EXPECT_NE(std::string(out).find(text), std::string::npos) << out;
    }
}

// A strand of ten A has no rows for C, G and T, but the G + C sum stays with 0.0%. The second
// strand has eleven different letters and so needs eleven rows.
TEST_F(CompositionTest, LettersWithoutCountAreLeftOutAndTheSumsStay) {
    Pool().GetUpper()->SetFromText("AAAAAAAAAA", 0, 10);
    CString out;
    Analyse(VT_COMP_UPPER).WriteCompositionTable(out);
    EXPECT_EQ(std::string(out),
              "------------------------\n"
              " Base         Number & %\n"
              "------------------------\n"
              "   A          10 [100.0%]\n"
              " A + T        10 [100.0%]\n"
              " G + C         0 [0.0%]\n"
              "------------------------");
    Pool().GetUpper()->SetFromText("ACGTRYKMSWN", 0, 11);
    EXPECT_EQ(Analyse(VT_COMP_UPPER).LetterRows(), 11);
}

TEST_F(CompositionTest, SscStrengthsKeepTheirDecimals) {
    CString out;
    Analyse(VT_COMP_CURRENT).WriteSaltFormamideTable(out);
    const std::string table(out);
    // The surrounding spaces are part of the match, so 0.06 has to stand in its column with
    // exactly these digits.
    for (const char* strength : {"  0.006 ", "   0.06 ", "    0.3 ", "      1 ", "      2 ", "      3 ", "      6 "})
        EXPECT_NE(table.find(strength), std::string::npos) << strength;
}

// Same fixture with U in place of T, which makes the pool treat the sequence as RNA.
class RnaCompositionTest : public CompositionTest {
protected:
    RnaCompositionTest() : CompositionTest("ACGUACGUACGUACGUACGUGGAUCCAAGCUUACGUUUGAAUUCCCGGG") {}
};

// The labels swap sides for RNA: the other type is now DNA, and the lines for two strands and
// dsDNA are absent. Formamide costs 0.35 degrees per percent here, so 10% takes 3.5 and 50% takes
// 17.5.
TEST_F(RnaCompositionTest, RnaTitlesLabelsAndFormamideSteps) {
    ASSERT_TRUE(Pool().GetRna());
    Pool().SetTarnuLength(20);
    const CompositionAnalysis values = Analyse(VT_COMP_CURRENT);
    for (const SaltFormamideRow& row : values.m_saltTable) {
        EXPECT_FLOAT_EQ(row.m_tm0 - row.m_tm10, 3.5f);
        EXPECT_NEAR(row.m_tm0 - row.m_tm50, 17.5f, 1e-4f);
    }
    const std::string report = Report(VT_COMP_CURRENT);
    EXPECT_NE(report.find("\nRNA Melting Temperature in Various\n"), std::string::npos);
    EXPECT_NE(report.find("Tm(DNA)[1M Na]     = "), std::string::npos);
    EXPECT_NE(report.find("[2(A+U)\xC2\xB0 + 4(G+C)\xC2\xB0 method]"), std::string::npos);
    EXPECT_NE(report.find(" A + U        10 [50.0%]\n"), std::string::npos);
    EXPECT_EQ(report.find("[two strands]"), std::string::npos);
    EXPECT_EQ(report.find("[dsDNA]"), std::string::npos);
    EXPECT_NE(report.find("[one strand]\n\n---"), std::string::npos) << "the section ends with the Mr line";
    // 20-mer, 50 % GC: the DNA formula for the other type.
    EXPECT_NEAR(values.m_tmOtherType, 0.41f * 50 + 81.5f - 25 - 3.83f, 1e-4f);
}

// No primers are set, so the product has no letters. The key is set by hand and the result of
// Prepare is not checked, whereas Analyse would expect it to be true. The sums carry no
// percentage, as there is no total to divide by; a zero count in a strand with letters prints
// 0.0%.
TEST_F(CompositionTest, EmptyProductShowsNoValues) {
    CompositionAnalysis values;
    values.m_key = 'P';
    values.Prepare(Pool());
    values.Compute(Pool());
    EXPECT_FALSE(values.HasValues());
    EXPECT_FALSE(values.HasTd());
    CString out;
    values.WriteReport(out, Pool());
    EXPECT_EQ(std::string(out),
              "Amplified Product [0 bp]\n\n"
              "------------------------\n"
              " Base         Number & %\n"
              "------------------------\n"
              " A + T         0\n"
              " G + C         0\n"
              "------------------------");
}

TEST(CompositionOfLongSequences, GcTmTakesTheWholeLetterTotal) {
    // More letters than a 16-bit length holds.
    std::string letters;
    while (letters.size() < 70000)
        letters += "GATTACA";
    PoolFixture fixture(letters);
    CompositionAnalysis values;
    values.m_key = 'S';
    ASSERT_TRUE(values.Prepare(fixture.Pool()));
    values.Compute(fixture.Pool());
    const float n = static_cast<float>(letters.size());
    const float gc = 2.0f * 100.0f / 7.0f;
    EXPECT_NEAR(values.m_tm, 0.41f * gc + 81.5f - 500.0f / n - 3.83f, 1e-3f);
}

// The figures other tools compute, against the formulas that define them.
class StandardFormulas : public CompositionTest {};

// Counts the letters independently of the analysis. ACGTNACGTA has five A or T, four G or C and
// one other letter: 10 + 16 + 2 = 28.
TEST_F(StandardFormulas, WallaceRuleCountsTwoDegreesPerAtAndFourPerGc) {
    for (const char* strand : {"ACGTACGTACGTACGTACGT", "GGGGCCCCAT", "ATATATATATATATAT", "ACGTNACGTA"}) {
        Pool().GetUpper()->SetFromText(strand, 0, static_cast<std::int16_t>(std::strlen(strand)));
        int at = 0;
        int gc = 0;
        int other = 0;
        for (const char* p = strand; *p; ++p)
            (*p == 'A' || *p == 'T') ? ++at : (*p == 'G' || *p == 'C') ? ++gc : ++other;
        SCOPED_TRACE(strand);
        // A letter that is neither counts like A or T in the window (2 degrees).
        EXPECT_EQ(Analyse(VT_COMP_UPPER).m_wallaceTm, 2 * at + 4 * gc + 2 * other);
    }
}

// The tolerance of 0.005 is just wide enough for the rounded salt term, which is off by about
// 0.0045. The three formulas share the salt and length terms and differ in base value and %GC
// factor: 81.5 and 0.41 for DNA, 78 and 0.7 for RNA, 67 and 0.8 for the hybrid.
TEST_F(StandardFormulas, GcTmIsTheSaltCorrectedFormulaAtOneMolar) {
    // Tm = 81.5 + 16.6 log10([Na+] / (1 + 0.7 [Na+])) + 0.41 %GC - 500 / N; the window's
    // 3.83 is the salt term at 1 M, 3.8255, rounded.
    const double saltTerm = 16.6 * std::log10(1.0 / (1.0 + 0.7));
    for (const char* strand : {"ACGTACGTACGTACGTACGT", "GGGGCCCCATGC", "ATATATATATATGCATATAT"}) {
        const auto length = static_cast<std::int16_t>(std::strlen(strand));
        Pool().GetUpper()->SetFromText(strand, 0, length);
        const CompositionAnalysis values = Analyse(VT_COMP_UPPER);
        const double gc = 100.0 * values.m_counts.m_count[CompositionCounts::kGC] / length;
        SCOPED_TRACE(strand);
        EXPECT_NEAR(values.m_tm, 81.5 + saltTerm + 0.41 * gc - 500.0 / length, 0.005);
        EXPECT_NEAR(values.m_tmOtherType, 78.0 + saltTerm + 0.7 * gc - 500.0 / length, 0.005);
        EXPECT_NEAR(values.m_tmHybrid, 67.0 + saltTerm + 0.8 * gc - 500.0 / length, 0.005);
    }
}

// GATTACA gives 2166.42 - 61.96 = 2104.46, and the phosphate and one C bring it to 2184.45. The
// term for C is needed because ten of them add 0.1, ten times the tolerance.
TEST_F(StandardFormulas, MolarMassIsTheAnhydrousSumWithAFivePrimePhosphate) {
    // 313.21 A + 289.18 C + 329.21 G + 304.2 T - 61.96 for a 5'-OH oligonucleotide,
    // plus 79.98 for a 5' phosphate; the window takes C as 289.19.
    for (const char* strand : {"ACGTACGTACGTACGTACGT", "CCCCCCCCCC", "GATTACA"}) {
        std::map<char, int> n;
        for (const char* p = strand; *p; ++p)
            ++n[*p];
        // Letters missing from the strand count as zero, since the map's operator[] creates them
        // with that value.
        const double oligo = 313.21 * n['A'] + 289.18 * n['C'] + 329.21 * n['G'] + 304.2 * n['T'] - 61.96;
        const auto length = static_cast<std::int16_t>(std::strlen(strand));
        Pool().GetUpper()->SetFromText(strand, 0, length);
        SCOPED_TRACE(strand);
        EXPECT_NEAR(Analyse(VT_COMP_UPPER).m_mr, oligo + 79.98 + 0.01 * n['C'], 0.01);
    }
}

// GATTACA has pairs worth 130.6 and inner letters worth 55.6, so epsilon is 75.0 and one OD holds
// 1000 / 75 = 13.33 nmol.
TEST_F(StandardFormulas, ExtinctionIsTheNearestNeighbourSum) {
    // epsilon260 = sum of the nearest-neighbour pair values - sum of the inner
    // letters' values, mM-1 cm-1 (single-stranded DNA at neutral pH).
    const std::map<std::string, double> pairs = {
        {"AA", 27.4}, {"AC", 21.2}, {"AG", 25.0}, {"AT", 22.8}, {"CA", 21.2}, {"CC", 14.6}, {"CG", 18.0}, {"CT", 15.2},
        {"GA", 25.2}, {"GC", 17.6}, {"GG", 21.6}, {"GT", 20.0}, {"TA", 23.4}, {"TC", 16.2}, {"TG", 19.0}, {"TT", 16.8}};
    const std::map<char, double> single = {{'A', 15.4}, {'C', 7.4}, {'G', 11.5}, {'T', 8.7}};
    for (const char* strand : {"ACGTACGTACGTACGTACGT", "GGGGCCCCAT", "TTTTTTTTTT", "GATTACA"}) {
        const std::string s(strand);
        double epsilon = 0;
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            epsilon += pairs.at(s.substr(i, 2));
        // The first and last letters are skipped because each belongs to one pair, while an inner
        // letter is counted in two. Writing i + 1 < size avoids the unsigned wrap that size - 1
        // would give on an empty string.
        for (std::size_t i = 1; i + 1 < s.size(); ++i)
            epsilon -= single.at(s[i]);
        SCOPED_TRACE(strand);
        const auto length = static_cast<short>(s.size());
        EXPECT_NEAR(ExtinctionCoefficientNN(strand, 0, static_cast<WORD>(length), FALSE), epsilon, 1e-3);
        float nmol = 0;
        float micrograms = 0;
        ASSERT_TRUE(ComputePerOD(strand, length, FALSE, nmol, micrograms));
        EXPECT_NEAR(nmol, 1000.0 / epsilon, 1e-3);
    }
}

}  // namespace
