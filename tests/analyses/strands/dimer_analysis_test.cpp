/*
 * Runs the dimer and hairpin search on short primers and on the current tarnu and compares
 * complete reports, letter columns included. An analysis is prepared from the pool, computed and
 * then written, in that order. Below that level, diagrams and titles are tested alone with records
 * filled by hand, which reaches cases the search does not easily produce, such as a run with zero
 * energy. The type given to the constructor decides which strands are compared, how titles are
 * worded and whether a hairpin is reported.
 */
#include "analyses/strands/dimer_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// The Upper Primer is the dimer example ACGTTT; the Lower Primer closes on a
// self-complementary CCCGGG.
class DimerAnalysisTest : public testing::Test {
protected:
    DimerAnalysisTest() : m_fixture("GGATCCAAGCTTACGTTTGAATTCCCGGGTTACGTAAGCTTGGATCCTTTTAAAACCCGG") {
        Pool().GetUpper()->SetFromText("ACGTTT", 12, 6);
        Pool().GetLower()->SetFromText("GAATTCCCGGG", 18, 11);
    }
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // Works on the caller's analysis, so a test can go on to inspect it or the pool after the
    // report is written.
    std::string Report(DimerAnalysis& analysis) {
        analysis.Prepare(Pool());
        analysis.Compute(Pool());
        CString out;
        analysis.WriteReport(out, Pool());
        return std::string(out);
    }

    PoolFixture m_fixture;
};

// ACGT is its own reverse complement, which gives the 4 bp run, but the closing TTT finds no
// partner, so there is no 3'-dimer. A block without a dimer is a single title line, with no
// diagram and no blank line after it.
TEST_F(DimerAnalysisTest, UpperPrimerReportShowsTheExampleDiagram) {
    DimerAnalysis analysis(VT_DUPLEX_UPPER);
    EXPECT_EQ(Report(analysis),
              "Upper Primer SEQ1:13U6\n"
              "\n"
              "No 3'-terminal dimer formation\n"
              "The most stable dimer overall: 4 bp, -6.2 kcal/mol\n"
              "  5' ACGTTT 3'\n"
              "     ||||\n"
              "3' TTTGCA 5'\n"
              "\n"
              "No stems longer than 2 bp.");
}

// CCCGGG closes the primer, so the strongest run is also the one at the 3' end, and it is reported
// twice. The run starts at index 5 and strand 2 is indented by the same five columns.
TEST_F(DimerAnalysisTest, LowerPrimerSameRunAtTheEndAndOverall) {
    DimerAnalysis analysis(VT_DUPLEX_LOWER);
    EXPECT_EQ(Report(analysis),
              "Lower Primer SEQ1:19L11\n"
              "\n"
              "The most stable 3'-dimer: 6 bp, -16.0 kcal/mol\n"
              "5' GAATTCCCGGG 3'\n"
              "        ||||||\n"
              "     3' GGGCCCTTAAG 5'\n"
              "\n"
              "The most stable dimer overall: 6 bp, -16.0 kcal/mol\n"
              "5' GAATTCCCGGG 3'\n"
              "        ||||||\n"
              "     3' GGGCCCTTAAG 5'\n"
              "\n"
              "No stems longer than 2 bp.");
}

// Three dimer blocks are expected: the 3' end of each strand, then the best run overall for the
// plus strand. In the hairpin, CAA at 5 to 7 pairs with TTG at 16 to 18, leaving the 8 letters
// between them as the loop. Its diagram puts 12 letters on the upper line and the other 9 on the
// lower, together the 21 of the tarnu.
TEST_F(DimerAnalysisTest, CurrentTarnuBothStrandsAndItsHairpin) {
    DimerAnalysis analysis(VT_DUPLEX_CURRENT);
    const std::string report = Report(analysis);
    EXPECT_EQ(report,
              "Current Tarnu 21-mer [1]\n"
              "\n"
              "Current+ Tarnu: the most stable 3'-dimer: 2 bp, -1.9 kcal/mol\n"
              "5' GGATCCAAGCTTACGTTTGAA 3'\n"
              "             ::       ||\n"
              "          3' AAGTTTGCATTCGAACCTAGG 5'\n"
              "\n"
              "Current- Tarnu: the most stable 3'-dimer: 6 bp, -10.9 kcal/mol\n"
              "5' TTCAAACGTAAGCTTGGATCC 3'\n"
              "                  ||||||\n"
              "               3' CCTAGGTTCGAATGCAAACTT 5'\n"
              "\n"
              "Current+ Tarnu: the most stable dimer overall: 6 bp, -10.9 kcal/mol\n"
              "               5' GGATCCAAGCTTACGTTTGAA 3'\n"
              "                  ||||||\n"
              "3' AAGTTTGCATTCGAACCTAGG 5'\n"
              "\n"
              "Hairpin: DG = 0.30 kcal/mol, Loop = 8 nt, Tm = 20 \xC2\xB0"
              "C\n"
              "5' GGATCCAAGCTT\n"
              "        |||    )\n"
              "   3' AAGTTTGCA");
    // The minus strand was filled from the current tarnu.
    EXPECT_STREQ(Pool().GetMinusStrand(), "TTCAAACGTAAGCTTGGATCC");
}

// Both 3' ends get a block: the Upper Primer's has 2 bp, the Lower Primer's has none. The last
// mark row ends in three blanks because it covers the whole overlap of the strands and not just
// the run. With no hairpin section, the text ends on the last diagram.
TEST_F(DimerAnalysisTest, UpperLowerPairHasNoHairpinAndNoTrailingBreaks) {
    DimerAnalysis analysis(VT_DUPLEX_UPPER_LOWER);
    EXPECT_EQ(Report(analysis),
              "Primers:  SEQ1:13U6     SEQ1:19L11\n"
              "\n"
              "The most stable 3'-dimer: 2 bp, -1.9 kcal/mol\n"
              "    5' ACGTTT 3'\n"
              "           ||\n"
              "3' GGGCCCTTAAG 5'\n"
              "\n"
              "No 3'-terminal dimer formation\n"
              "The most stable dimer overall: 2 bp, -3.6 kcal/mol\n"
              " 5' ACGTTT 3'\n"
              "     ||   \n"
              "3' GGGCCCTTAAG 5'");
}

TEST_F(DimerAnalysisTest, CheckBoxMinimumFindsTwoPairStems) {
    // GC ... GC around a loop of three: the only stem has two pairs.
    Pool().GetUpper()->SetFromText("GCAAAGC", 0, 7);
    DimerAnalysis analysis(VT_DUPLEX_UPPER);
    analysis.Prepare(Pool());
    analysis.Compute(Pool());
    EXPECT_FALSE(analysis.HasStem());
    // The minimum is inclusive, so 2 accepts the stem that the default rejected. Computing again
    // is enough; the strands prepared before are still valid.
    analysis.m_minStem = 2;
    analysis.Compute(Pool());
    ASSERT_TRUE(analysis.HasStem());
    EXPECT_EQ(analysis.m_stems[0].m_length, 2);
    EXPECT_EQ(analysis.m_loop, 3);
    CString out;
    analysis.WriteReport(out, Pool());
    EXPECT_NE(std::string(out).find("Hairpin: DG = "), std::string::npos);
}

TEST(DimerDiagramTest, ExampleColumnsAndMarks) {
    // The example: ACGTTT with itself, run start 0, index 3, length 4 (offset -2).
    DimerSearchResult result;
    result.m_strand1 = result.m_strand2 = "ACGTTT";
    result.m_length1 = result.m_length2 = 6;
    // The fields are the run's start in strand 1, the index in strand 2 that faces it, the length
    // and the stability. Strand 2 is read backwards from that index: T3, G2, C1 and A0 face A, C,
    // G and T. The offset is 0 + 3 - 6 + 1 = -2, so strand 1 is indented by two.
    result.m_overall = {0, 3, 4, 60};
    CString out;
    WriteDimerDiagram(out, result, kDimerOverall, FALSE);
    EXPECT_EQ(std::string(out),
              "  5' ACGTTT 3'\n"
              "     ||||\n"
              "3' TTTGCA 5'");
    // A shorter run on the same alignment marks the other pairs with ':'.
    result.m_overall = {1, 2, 2, 30};
    out = "";
    WriteDimerDiagram(out, result, kDimerOverall, FALSE);
    EXPECT_EQ(std::string(out),
              "  5' ACGTTT 3'\n"
              "     :||:\n"
              "3' TTTGCA 5'");
    // Positive offset: strand 2 is indented, the marks start at the offset.
    result.m_strand2 = "AAAC";
    result.m_length2 = 4;
    result.m_end1 = {3, 3, 3, 20};  // T3 T4 T5 against A3 A2 A1: o = 3 + 3 - 4 + 1 = 3
    // Emptied before each call, so that the comparison sees one diagram alone.
    out = "";
    WriteDimerDiagram(out, result, kDimerAtEnd1, FALSE);
    EXPECT_EQ(std::string(out),
              "5' ACGTTT 3'\n"
              "      |||\n"
              "   3' CAAA 5'");
}

TEST(DimerTitleTest, WordingByTypeAndKind) {
    DimerAnalysis pair(VT_DUPLEX_UPPER_LOWER);
    DimerAnalysis current(VT_DUPLEX_CURRENT);
    // Stability is kept in tenths of a kcal/mol with the sign turned: 73 is written as -7.3.
    const DuplexRecord run{0, 0, 5, 73};
    const DuplexRecord none{};
    // Has a length but no energy. It must still be titled as a dimer, since a length of 0 is what
    // means none, and its energy is written 0.0 without a minus sign.
    const DuplexRecord zero{0, 0, 2, 0};
    const struct {
        const DimerAnalysis* analysis;
        int kind;
        const DuplexRecord* record;
        const char* title;
    } cases[] = {
        {&pair, kDimerAtEnd1, &run, "The most stable 3'-dimer: 5 bp, -7.3 kcal/mol"},
        {&pair, kDimerOverall, &run, "The most stable dimer overall: 5 bp, -7.3 kcal/mol"},
        {&pair, kDimerAtEnd2, &none, "No 3'-terminal dimer formation"},
        {&pair, kDimerOverall, &none, "No dimer formation"},
        {&pair, kDimerOverall, &zero, "The most stable dimer overall: 2 bp, 0.0 kcal/mol"},
        {&current, kDimerAtEnd1, &run, "Current+ Tarnu: the most stable 3'-dimer: 5 bp, -7.3 kcal/mol"},
        {&current, kDimerAtEnd2, &none, "Current- Tarnu: no 3'-terminal dimer formation"},
        {&current, kDimerOverall, &none, "Current+ Tarnu: no dimer formation"},
    };
    for (const auto& c : cases) {
        // The title is made from the kind and the record. For the current tarnu the kind also
        // selects the strand: the second end is the minus strand's, the other two are the plus
        // strand's.
        DimerAnalysis::Block block{c.kind, c.record, nullptr, c.kind};
        EXPECT_EQ(std::string(c.analysis->BlockTitle(block)), c.title);
    }
}

TEST(DimerTitleTest, HairpinTitleDropsANegativeTm) {
    DimerAnalysis analysis(VT_DUPLEX_UPPER);
    analysis.m_hairpinDG = -1.25f;
    analysis.m_loop = 4;
    analysis.m_hairpinTm = 0;
    EXPECT_EQ(std::string(analysis.HairpinTitle()),
              "Hairpin: DG = -1.25 kcal/mol, Loop = 4 nt, Tm = 0 \xC2\xB0"
              "C");
    analysis.m_hairpinTm = -3;
    EXPECT_EQ(std::string(analysis.HairpinTitle()), "Hairpin: DG = -1.25 kcal/mol, Loop = 4 nt");
}

}  // namespace
