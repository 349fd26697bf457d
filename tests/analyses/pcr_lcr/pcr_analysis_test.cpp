/*
 * Checks the PCR analysis from its remarks and report down to its computation. The comment and
 * report tests fill an analysis by hand, starting from QuietPair, and need no pool, so they see
 * only what they set. The computing tests put primers and product counts into a pool, call Prepare
 * and then Compute on it, and compare with values worked out by hand. The last test searches for
 * strands on either side of the end dimer limit and checks the flag that Compute sets for them.
 */
#include "analyses/pcr_lcr/pcr_analysis.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/dimers.h"
#include "tests/support/analysis_pool.h"

namespace {

// A pair with a product and nothing to remark on.
PCRAnalysis QuietPair() {
    // Keeps inside each limit the comment rules test: the stabilities of -8 do not pass -10, the
    // lowest primer Tm of 60 is under 75, and the product lies 80 - 60 = 20 above it, within 23. A
    // new rule needs a quiet value here too, or its remark would turn up in unrelated cases.
    PCRAnalysis analysis;
    analysis.m_noProduct = false;
    analysis.m_productLength = 500;
    // A field of its own that nothing here derives from the two primer temperatures; a test that
    // changes which primer is lower has to set it as well.
    analysis.m_minPrimerTm = 60.0f;
    analysis.m_upperTm = 60.0f;
    analysis.m_lowerTm = 62.0f;
    analysis.m_productTm = 80.0f;
    // These flags let the stabilities count; without them even -20 draws no remark.
    analysis.m_upperStabilityKnown = true;
    analysis.m_lowerStabilityKnown = true;
    analysis.m_upperStability = -8.0f;
    analysis.m_lowerStability = -8.0f;
    return analysis;
}

// Ends each comment with a bar, so one string shows their number and order, and no comments give
// an empty string.
std::string Joined(const std::vector<CString>& comments) {
    std::string text;
    for (const CString& comment : comments)
        text += std::string(comment) + "|";
    return text;
}

struct CommentCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(PCRAnalysis&);
    const char* comments;
};

TEST(PCRAnalysis, EachCommentRuleFiresAtItsBoundary) {
    // The rows stand on both sides of each limit, and the limit itself is still quiet: -10.0 for
    // stability, 75.0 for the lowest Tm, 65 for hairpins. The difference between product and
    // primer counts without its sign: 83.5 - 60 = 23.5 and 36.5 - 60 = -23.5 both draw the remark,
    // 83 - 60 = 23 does not.
    const CommentCase cases[] = {
        {"quiet", [](PCRAnalysis&) {}, ""},
        {"stability -10.0", [](PCRAnalysis& a) { a.m_upperStability = -10.0f; }, ""},
        {"upper -10.1", [](PCRAnalysis& a) { a.m_upperStability = -10.1f; },
         "Terminal stability of the Upper Primer is too high.|"},
        {"lower -10.1", [](PCRAnalysis& a) { a.m_lowerStability = -10.1f; },
         "Terminal stability of the Lower Primer is too high.|"},
        {"both -10.1",
         [](PCRAnalysis& a) {
             // Both values pass the limit, and one joint sentence replaces the two separate ones.
             a.m_upperStability = -10.1f;
             a.m_lowerStability = -12.0f;
         },
         "Terminal stability of the Upper and Lower Primers is too high.|"},
        {"short primer has no stability",
         [](PCRAnalysis& a) {
             a.m_upperStability = -20.0f;
             a.m_upperStabilityKnown = false;
         },
         ""},
        {"Tmin 75.0",
         [](PCRAnalysis& a) {
             // Raising the product to 90 keeps the difference at 15, so only the two-temperature
             // rule is in play.
             a.m_minPrimerTm = 75.0f;
             a.m_productTm = 90.0f;
         },
         ""},
        {"Tmin 75.1, 500",
         [](PCRAnalysis& a) {
             a.m_minPrimerTm = 75.1f;
             a.m_productTm = 90.0f;
         },
         "Two-temperature PCR recommended: (68\xC2\xB0/94\xC2\xB0).|"},
        {"Tmin 80.0, 500",
         [](PCRAnalysis& a) {
             // A higher lowest Tm raises the first temperature of the advice, from 68 at 75.1 to
             // 70 at 80.0.
             a.m_minPrimerTm = 80.0f;
             a.m_productTm = 90.0f;
         },
         "Two-temperature PCR recommended: (70\xC2\xB0/94\xC2\xB0).|"},
        {"Tmin 80.0, 7000",
         [](PCRAnalysis& a) {
             // Same temperatures as the case before, but the length of 7000 brings the advice back
             // from 70 to 68, so the product length has a say in it.
             a.m_minPrimerTm = 80.0f;
             a.m_productTm = 90.0f;
             a.m_productLength = 7000;
         },
         "Two-temperature PCR recommended: (68\xC2\xB0/94\xC2\xB0).|"},
        {"difference 23.0", [](PCRAnalysis& a) { a.m_productTm = 83.0f; }, ""},
        {"difference 23.5", [](PCRAnalysis& a) { a.m_productTm = 83.5f; },
         "Excessive difference between product and primer melting temperatures.|"},
        {"difference -23.5", [](PCRAnalysis& a) { a.m_productTm = 36.5f; },
         "Excessive difference between product and primer melting temperatures.|"},
        {"hairpins 65", [](PCRAnalysis& a) { a.m_upperHairpinTm = a.m_lowerHairpinTm = 65; }, ""},
        {"hairpins 66 and 70",
         [](PCRAnalysis& a) {
             // 66 is the first whole degree past the limit. Hairpins get a comment for each
             // primer, unlike stabilities and end dimers, which are merged.
             a.m_upperHairpinTm = 66;
             a.m_lowerHairpinTm = 70;
         },
         "Hairpin loop in the Upper Primer (66\xC2\xB0).|Hairpin loop in the Lower Primer (70\xC2\xB0).|"},
        {"upper dimer", [](PCRAnalysis& a) { a.m_upperDimer = true; }, "3'-end Upper Primer dimer.|"},
        {"lower dimer", [](PCRAnalysis& a) { a.m_lowerDimer = true; }, "3'-end Lower Primer dimer.|"},
        {"both dimers",
         [](PCRAnalysis& a) {
             a.m_upperDimer = true;
             a.m_lowerDimer = true;
         },
         "3'-end dimer in both primers.|"},
        {"pair dimer", [](PCRAnalysis& a) { a.m_pairDimer = true; }, "3'-end dimer between the primers.|"},
        {"all at once",
         [](PCRAnalysis& a) {
             // Fixes the order of the comments: stability, two temperatures, difference, hairpins,
             // end dimers, pair dimer. The difference is 100 - 76 = 24, just past its limit.
             a.m_upperStability = -11.0f;
             a.m_minPrimerTm = 76.0f;
             a.m_productTm = 100.0f;
             a.m_upperHairpinTm = 70;
             a.m_upperDimer = a.m_lowerDimer = a.m_pairDimer = true;
         },
         "Terminal stability of the Upper Primer is too high.|Two-temperature PCR recommended: "
         "(68\xC2\xB0/94\xC2\xB0).|"
         "Excessive difference between product and primer melting temperatures.|"
         "Hairpin loop in the Upper Primer (70\xC2\xB0).|3'-end dimer in both primers.|"
         "3'-end dimer between the primers.|"},
        {"no product hides the rest",
         [](PCRAnalysis& a) {
             // The stability and the pair dimer would each draw a remark by themselves; without a
             // product only the overlap is mentioned.
             a.m_noProduct = true;
             a.m_upperStability = -11.0f;
             a.m_pairDimer = true;
         },
         "Overlapping primers.|"},
    };
    for (const CommentCase& entry : cases) {
        // A fresh pair for each row, so that changes do not add up from one case to the next.
        PCRAnalysis analysis = QuietPair();
        entry.change(analysis);
        EXPECT_EQ(Joined(analysis.Comments()), entry.comments) << entry.name;
    }
}

TEST(PCRAnalysis, ReportWithoutProductShowsDashesAndOnlyTheOverlapComment) {
    PCRAnalysis analysis = QuietPair();
    // QuietPair's product length and temperature are still set, so the dashes in the product row
    // come from this flag and not from empty fields.
    analysis.m_noProduct = true;
    // Positions are stored from 0 and printed from 1: 100 appears as 101, and 110 as 111.
    analysis.m_upperPosition = 100;
    analysis.m_lowerPosition = 110;
    analysis.m_upperLength = 20;
    analysis.m_lowerLength = 20;
    analysis.m_upperGC = 50.0f;
    analysis.m_lowerGC = 45.0f;
    analysis.m_upperPE = 300;
    analysis.m_upperSitePE = 300;
    analysis.m_lowerPE = 280;
    analysis.m_lowerSitePE = 280;
    analysis.m_primersTmDifference = 2.0f;
    // Held in pM and printed in the unit that suits the size: 200000 becomes 200.0 nM, 2000000
    // becomes 2.0 µM.
    analysis.m_upperConc = 200000.0f;
    analysis.m_lowerConc = 2000000.0f;
    analysis.m_monovalent = 50.0f;
    analysis.m_mg = 0.7f;
    // Given by hand, as Compute is not called here; the report prints the field as it stands.
    analysis.m_naEquivalent = 83.5f;
    CString out;
    analysis.WriteReport(out);
    const std::string rule(68, '-');
    // Compared as a whole below, so each space and line break counts, and the text ends without a
    // line break after the last comment. The heading's literal is split after the degree sign
    // because the C that follows would be read as another hex digit of the escape.
    const std::string expected = "Optimal Annealing Temperature: -----\n\n" + rule + "\n" + std::string(13, ' ') +
                                 "   Position     Length    Tm [\xC2\xB0"
                                 "C]     GC [%]      P.E.#\n" +
                                 rule +
                                 "\n"
                                 "Product            -----      -----      -----      -----      -----\n"
                                 "Upper Primer         101         20       60.0       50.0    300/300\n"
                                 "Lower Primer         111         20       62.0       45.0    280/280\n" +
                                 rule +
                                 "\n\n"
                                 "Primers Tm difference: 2.0\n\n"
                                 "----------------------------------\n"
                                 "                     Concentration\n"
                                 "----------------------------------\n"
                                 "Upper Primer              200.0 nM\n"
                                 "Lower Primer                2.0 \xC2\xB5M\n"
                                 "Monovalent Cation          50.0 mM\n"
                                 "Free Mg[2+]                 0.7 mM\n"
                                 "----------------------------------\n\n"
                                 "Total Na[+] Equivalent: 83.5\n\nComments:\nOverlapping primers.";
    EXPECT_EQ(std::string(out), expected);
    // Writing the report changes neither display unit.
    EXPECT_EQ(analysis.m_upperUnit, 1);
    EXPECT_EQ(analysis.m_lowerUnit, 1);
}

TEST(PCRAnalysis, ReportWithProductNamesThePrimerOfTheLowerTm) {
    PCRAnalysis analysis = QuietPair();
    analysis.m_productPrimerDifference = 20.0f;
    analysis.m_annealingTemp = 55.0f;
    analysis.m_annealingMax = 63.0f;
    // 48.25 is exact in binary, a true tie at one decimal, and the report is expected to show it
    // as 48.2, not 48.3.
    analysis.m_productGC = 48.25f;
    CString out;
    analysis.WriteReport(out);
    const std::string text(out);
    // Searching backwards from position 0 can match only there, which makes this a test for how
    // the text starts.
    EXPECT_EQ(text.rfind("Optimal Annealing Temperature: 55.0\xC2\xB0 (Max: 63.0\xC2\xB0)\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("Product            -----        500       80.0       48.2      -----\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Product Tm - Upper Primer Tm: 20.0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Comments:"), std::string::npos) << "no comment, no heading";
    // Now the lower primer has the lower Tm, 62 against 64, and the line has to name it. The
    // difference still reads 20.0, because that field is set by hand and not worked out again.
    analysis.m_upperTm = 64.0f;
    analysis.m_minPrimerTm = 62.0f;
    // Emptied so that the search below cannot find text from the first report.
    out = "";
    analysis.WriteReport(out);
    EXPECT_NE(std::string(out).find("Product Tm - Lower Primer Tm: 20.0\n"), std::string::npos);
}

// The computation on a pool at the default PCR settings (200000 pM of each primer,
// 50 mM monovalent, 0.7 mM Mg, 25 degrees). Worked out from the formulas by hand:
// Na+ equivalent 50 + 4000 sqrt(0.0007) = 155.830 mM; salt term
// 166 (log10(155.830 / 1.10908) - 3) = -141.484; R ln C = 19.87 ln(4 x 200000e-12 / 4)
// = -306.494. CAGT x 5: H 1229, S 151 + 3090 = 3241, Tm 59.143; ACGTTGCAACGTAGCTAGCA:
// H 1541, S 4029, Tm 68.140. GCGGCGCGCCGGCGCGGCCG: H 2160, S 5296, Tm 98.244;
// (GGCC) x 5: H 2131, S 5258, Tm 95.665.
struct ComputeCase {
    const char* name;
    const char* upper;
    const char* lower;
    // Counts for the product, set directly because the pool's sequence is nothing but A. Their
    // ratio is the GC share: 100 of 200 is 50 %, 800 of 1000 is 80 %. The second product is longer
    // than the 200-letter pool, which works only because the counts do not come from the sequence.
    DWORD productLetters;
    DWORD productGC;
    // The table below gives its values in this order, so moving a member here would silently swap
    // expectations.
    float upperTm, lowerTm, annealingMax, productTm, annealing;
};

class PCRComputeTest : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(PCRComputeTest, TmsProductTmAndAnnealingTemperature) {
    const ComputeCase& c = GetParam();
    analysis_test::PoolFixture fixture(std::string(200, 'A'));
    CSequenceDataPool& pool = fixture.Pool();
    pool.GetUpper()->SetFromText(c.upper, 0, 20);
    // The lower primer covers 180 to 199, the last 20 letters of the pool, far from the upper one
    // at 0 to 19, so there is a product.
    pool.GetLower()->SetFromText(c.lower, 180, 20);
    pool.m_productComposition.m_count[CompositionCounts::kTotal] = c.productLetters;
    pool.m_productComposition.m_count[CompositionCounts::kGC] = c.productGC;
    PCRAnalysis analysis;
    analysis.Prepare(pool);
    analysis.Compute(pool);
    ASSERT_FALSE(analysis.m_noProduct);
    EXPECT_NEAR(analysis.m_naEquivalent, 155.830f, 0.001f);
    // The expected values are rounded to three decimals, and the tolerance leaves room for that
    // and for float arithmetic.
    EXPECT_NEAR(analysis.m_upperTm, c.upperTm, 0.002f);
    EXPECT_NEAR(analysis.m_lowerTm, c.lowerTm, 0.002f);
    EXPECT_NEAR(analysis.m_annealingMax, c.annealingMax, 0.002f);
    EXPECT_NEAR(analysis.m_productTm, c.productTm, 0.002f);
    EXPECT_NEAR(analysis.m_annealingTemp, c.annealing, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PCRComputeTest,
                         ::testing::Values(
                             // Tmin 59.143, cap 62.143; product 50 % GC of 200: 20.5 - 14.148 + 81.5 - 2.5 = 85.352;
                             // Ta 0.3 x 59.143 + 0.7 x 85.352 - 25 = 52.489.
                             ComputeCase{"BelowTheCap", "CAGTCAGTCAGTCAGTCAGT", "ACGTTGCAACGTAGCTAGCA", 200, 100,
                                         59.143f, 68.140f, 62.143f, 85.352f, 52.489f},
                             // Tmin 95.665: Tmin + 3 is capped at 72; product 80 % GC of 1000: 99.652;
                             // Ta 0.3 x 95.665 + 0.7 x 99.652 - 25 = 73.456, held to the cap.
                             ComputeCase{"AtTheCap", "GCGGCGCGCCGGCGCGGCCG", "GGCCGGCCGGCCGGCCGGCC", 1000, 800, 98.244f,
                                         95.665f, 72.0f, 99.652f, 72.0f}),
                         [](const ::testing::TestParamInfo<ComputeCase>& info) {
                             // Becomes part of the test's name, so each case needs a different
                             // name made of letters and digits only.
                             return std::string(info.param.name);
                         });

// The 3'-end dimer flag holds from a stability of 50 (5.0 kcal/mol) up. Strands are
// taken from a fixed series until one of each stability is found.
TEST(PCRAnalysis, TheEndDimerFlagStartsAtAStabilityOfExactly50) {
    // 25 degrees in kelvin, the temperature of the pool's default settings. The search has to use
    // the same one as Compute, or the stability found here would not be the one behind the flag.
    const float kelvin = 298.15f;
    // Keyed by stability, with the first strand found for each value kept. Only 49, 50 and 51 are
    // let in, so three entries mean that the search is done.
    std::map<int, std::string> found;
    // A fixed start gives the same strands on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (int tries = 0; tries < 200000 && found.size() < 3; ++tries) {
        std::string strand(12, 'A');
        for (char& letter : strand) {
            // Unsigned arithmetic wraps on overflow, which this generator relies on. The letter
            // comes from bits 16 and 17, since the lowest bits of such a series repeat after a few
            // steps.
            state = state * 1103515245u + 12345u;
            letter = "ACGT"[(state >> 16) & 3];
        }
        DimerSearchResult result;
        // The strand is set against itself, as two copies of one primer would meet.
        result.m_strand1 = result.m_strand2 = strand.c_str();
        result.m_length1 = result.m_length2 = 12;
        FindDimers(&result, FALSE, kelvin);
        const int stability = result.m_end1.m_stability;
        // The length check leaves out strands for which no end dimer was found.
        if (result.m_end1.m_length > 0 && stability >= 49 && stability <= 51)
            found.emplace(stability, strand);
    }
    // Fails if the tries ran out before all three stabilities turned up, instead of passing with a
    // side of the limit untested.
    ASSERT_EQ(found.size(), 3u);
    for (const auto& [stability, strand] : found) {
        analysis_test::PoolFixture fixture(std::string(100, 'A'));
        CSequenceDataPool& pool = fixture.Pool();
        pool.GetUpper()->SetFromText(strand.c_str(), 0, 12);
        // A strand of A alone cannot pair with itself, and only the upper primer's flag is checked
        // below.
        pool.GetLower()->SetFromText("AAAAAAAAAAAA", 80, 12);
        // From the upper primer's start at 0 to the lower primer's end: 80 + 12 = 92.
        pool.m_productComposition.m_count[CompositionCounts::kTotal] = 92;
        PCRAnalysis analysis;
        analysis.Prepare(pool);
        analysis.Compute(pool);
        // 49 must leave the flag off, while 50 and 51 must set it.
        EXPECT_EQ(analysis.m_upperDimer, stability >= 50) << strand << " " << stability;
    }
}

}  // namespace
