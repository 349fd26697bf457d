/*
 * Checks how HairpinAnalysis finds, orders, numbers and prints the stems a single strand can form
 * with itself. Prepare takes the strand from the pool, Compute fills m_stems and m_count using
 * m_minStem, and WriteReport prints the list or a note when it is empty. Short strands set as
 * primer text keep the expected stems easy to work out by hand. One test runs the bare search
 * beside the analysis to check the sorting.
 */
#include "analyses/strands/hairpin_analysis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chemistry/settings/parameters.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// Prepares anew on each call; a test that only changes m_minStem can call Compute again by itself.
std::string ReportOf(HairpinAnalysis& analysis, CSequenceDataPool& pool) {
    analysis.Prepare(pool);
    analysis.Compute(pool);
    CString out;
    analysis.WriteReport(out);
    return std::string(out);
}

TEST(HairpinAnalysisTest, PrimerStemsInEnergyOrderWithArmNumbers) {
    PoolFixture fixture("ACGTACGTACGT");
    fixture.Pool().GetUpper()->SetFromText("GGATCCTTTTGGATCC", 0, 16);
    HairpinAnalysis analysis(VT_HAIRPIN_UPPER);
    // GGATCC is its own reverse complement, so letters 1-6 pair with 16-11 around the four T's.
    // Each run of three or more of those six pairs is listed as a stem of its own: 1 + 2 + 3 + 4 =
    // 10. Pairs left out at the inner end widen the loop: 1-5 with 16-12 leaves letters 6 to 11, a
    // loop of 6. Stems with a positive DG are listed too.
    EXPECT_EQ(ReportOf(analysis, fixture.Pool()),
              "1. Duplex length = 6 bp; DG = -6.4 kcal/mol; loop 4 nucleotides\n"
              "1-6    5' GGATCCTT\n"
              "          ||||||  )\n"
              "16-11  3' CCTAGGTT\n"
              "\n"
              "2. Duplex length = 5 bp; DG = -3.5 kcal/mol; loop 6 nucleotides\n"
              "1-5    5' GGATCCTT\n"
              "          |||||   )\n"
              "16-12  3' CCTAGGTT\n"
              "\n"
              "3. Duplex length = 5 bp; DG = -3.3 kcal/mol; loop 4 nucleotides\n"
              "2-6    5' GGATCCTT\n"
              "           |||||  )\n"
              "15-11  3' CCTAGGTT\n"
              "\n"
              "4. Duplex length = 4 bp; DG = -2.1 kcal/mol; loop 8 nucleotides\n"
              "1-4    5' GGATCCTT\n"
              "          ||||    )\n"
              "16-13  3' CCTAGGTT\n"
              "\n"
              "5. Duplex length = 4 bp; DG = -1.7 kcal/mol; loop 4 nucleotides\n"
              "3-6    5' GGATCCTT\n"
              "            ||||  )\n"
              "14-11  3' CCTAGGTT\n"
              "\n"
              "6. Duplex length = 3 bp; DG = -0.4 kcal/mol; loop 10 nucleotides\n"
              "1-3    5' GGATCCTT\n"
              "          |||     )\n"
              "16-14  3' CCTAGGTT\n"
              "\n"
              "7. Duplex length = 4 bp; DG = -0.4 kcal/mol; loop 6 nucleotides\n"
              "2-5    5' GGATCCTT\n"
              "           ||||   )\n"
              "15-12  3' CCTAGGTT\n"
              "\n"
              "8. Duplex length = 3 bp; DG = -0.2 kcal/mol; loop 4 nucleotides\n"
              "4-6    5' GGATCCTT\n"
              "             |||  )\n"
              "13-11  3' CCTAGGTT\n"
              "\n"
              "9. Duplex length = 3 bp; DG = 1.0 kcal/mol; loop 8 nucleotides\n"
              "2-4    5' GGATCCTT\n"
              "           |||    )\n"
              "15-13  3' CCTAGGTT\n"
              "\n"
              "10. Duplex length = 3 bp; DG = 1.2 kcal/mol; loop 6 nucleotides\n"
              "3-5    5' GGATCCTT\n"
              "            |||   )\n"
              "14-12  3' CCTAGGTT");
}

TEST(HairpinAnalysisTest, CurrentTarnuNumbersFollowTheSequence) {
    // The tarnu from index 10 of a sequence numbered from -5: index 10 is 6.
    PoolFixture fixture("AAAAAAAAAAGGATCCTTTTGGATCCAAAAAAAAAA", "S", -5);
    fixture.Pool().m_currentPosition = 10;
    fixture.Pool().SetTarnuLength(16);
    HairpinAnalysis analysis(VT_HAIRPIN_CURRENT);
    analysis.Prepare(fixture.Pool());
    analysis.Compute(fixture.Pool());
    ASSERT_GT(analysis.m_count, 0);
    // The best stem pairs tarnu letters 0..5 with 10..15.
    EXPECT_EQ(std::string(analysis.TopArmLabel(0)), "6-11");
    // The bottom arm is labelled from its outer end inwards, so tarnu letter 15 (21) comes before
    // letter 10 (16).
    EXPECT_EQ(std::string(analysis.BottomArmLabel(0)), "21-16");
    EXPECT_EQ(analysis.PositionOf(0), 6);
}

TEST(HairpinAnalysisTest, EquallyStableStemsKeepTheSearchOrder) {
    PoolFixture fixture("ACGTACGTACGT");
    // Three equal GCGC blocks with equal spacers: the first and second can form the same stems as
    // the second and third, with the same loops, which gives the ties this test needs.
    const char* strand = "GCGCAAAAGCGCAAAAGCGC";
    fixture.Pool().GetUpper()->SetFromText(strand, 0, 20);
    HairpinAnalysis analysis(VT_HAIRPIN_UPPER);
    analysis.Prepare(fixture.Pool());
    analysis.Compute(fixture.Pool());

    HairpinStemRecord found[kMaxHairpinStems];
    // The direct search takes the same temperature, strand and minimum as the analysis, so that
    // both lists hold the same stems and differ only in order.
    const float kelvin = static_cast<float>(fixture.Settings().m_degrC) + 273.15f;
    const short count = FindHairpins(found, strand, 20, 3, kHairpinListAll, FALSE, kelvin);
    ASSERT_EQ(analysis.m_count, count);
    // Gives a stem's place in the unsorted search result. Its two arm positions and its length
    // identify it, and -1 means it was not found.
    auto rank = [&](const HairpinStemRecord& stem) {
        for (int i = 0; i < count; ++i)
            if (found[i].m_first == stem.m_first && found[i].m_second == stem.m_second &&
                found[i].m_length == stem.m_length)
                return i;
        return -1;
    };
    int ties = 0;
    for (int i = 1; i < analysis.m_count; ++i) {
        const HairpinStemRecord& a = analysis.m_stems[i - 1];
        const HairpinStemRecord& b = analysis.m_stems[i];
        // A larger m_stability comes first. Where two neighbours are equal, the one found earlier
        // must stay ahead, so the sort has to be stable.
        ASSERT_GE(a.m_stability, b.m_stability);
        if (a.m_stability == b.m_stability) {
            ++ties;
            EXPECT_LT(rank(a), rank(b)) << "stems " << i << " and " << i + 1;
        }
    }
    EXPECT_GT(ties, 0) << "the strand should give equally stable stems";
}

TEST(HairpinAnalysisTest, TwoPairStemsOnlyWithTheLowerMinimum) {
    PoolFixture fixture("ACGTACGTACGT");
    // Only the outer GC can pair with the GC at the other end, a stem of two pairs around a loop
    // of three A's. The default minimum of 3 leaves it out, and the note names the length just
    // below that minimum.
    fixture.Pool().GetLower()->SetFromText("GCAAAGC", 0, 7);
    HairpinAnalysis analysis(VT_HAIRPIN_LOWER);
    EXPECT_EQ(ReportOf(analysis, fixture.Pool()), "No stems longer than 2 bp.");
    analysis.m_minStem = 2;
    analysis.Compute(fixture.Pool());
    ASSERT_EQ(analysis.m_count, 1);
    CString out;
    analysis.WriteReport(out);
    // Searching backwards from position 0 tests only whether the text starts this way, so the
    // energy value itself is left open.
    EXPECT_EQ(std::string(out).rfind("1. Duplex length = 2 bp; DG = ", 0), 0u) << out;
}

TEST(HairpinAnalysisTest, NoStemNoteForAnyMinimum) {
    PoolFixture fixture("ACGTACGTACGT");
    fixture.Pool().GetUpper()->SetFromText("AAAAAAAAAA", 0, 10);
    HairpinAnalysis analysis(VT_HAIRPIN_UPPER);
    analysis.m_minStem = 2;
    EXPECT_EQ(ReportOf(analysis, fixture.Pool()), "No stems found.");
}

TEST(HeldMinimumStemTest, SavedWorkGivesTwoOrThree) {
    // Values below 2 become 2 and values above 3 become 3. The parameter must be wide enough to
    // take 65535 as a large positive number; narrowed to a signed short first, it would be -1 and
    // give 2.
    const struct {
        long stored;
        short held;
    } cases[] = {{2, 2}, {3, 3}, {0, 2}, {-7, 2}, {1, 2}, {4, 3}, {65535, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(HeldMinimumStem(c.stored), c.held) << c.stored;
}

}  // namespace
