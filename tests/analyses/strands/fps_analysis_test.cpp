/*
 * Checks the search for false priming sites from the primer's letters to the printed report. Most
 * cases take a small pool through Prepare, which copies the primer, then Compute, which finds the
 * sites on both strands, then WriteReport. Compute leaves the primer buffer reversed, so an
 * analysis has to be prepared again before it is computed again. The label and alignment tests at
 * the end skip that path and set the fields directly, so they need no pool.
 */
#include "analyses/strands/fps_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// A sequence of A and C only, numbered from -10: each primer finds sites on one
// strand and none on the other.
class FPSAnalysisTest : public testing::Test {
protected:
    // The numbering has no 0: index 0 is -10, index 9 is -1 and index 10 is 1. The Upper Primer at
    // index 20 is therefore 11, and the Lower Primer at index 60 is 51. The TRUE for the Lower
    // Primer makes it the reverse complement of those letters, so it holds only T and G.
    FPSAnalysisTest()
        : m_fixture("CACCAACACCCAACCACACAACCCACAAACCACCCAAACACACCAACCCACAACACCAAACCCACACAACACCCACAACCA", "AC1", -10) {
        Pool().GetUpper()->SetFromSequence(20, 18, FALSE);
        Pool().GetLower()->SetFromSequence(60, 18, TRUE);
    }
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // Runs the whole chain each time, so the same analysis can be reported again after a setting
    // has changed.
    std::string Report(FPSAnalysis& analysis) {
        analysis.Prepare(Pool());
        analysis.Compute();
        CString out;
        analysis.WriteReport(out);
        return std::string(out);
    }

    PoolFixture m_fixture;
};

TEST_F(FPSAnalysisTest, UpperPrimerFiveBestSitesAndNotFound) {
    FPSAnalysis analysis(VT_FPS_UPPER);
    // Asterisks and dashes in the template row are not counted in its numbers. In the second site
    // GTGGTT and GTGGGTT make 13 letters, which run from -10 to -1 and then from 1 to 3. The sites
    // come in falling order of efficiency, and the mark stops between 176 and 135.
    EXPECT_EQ(Report(analysis),
              "Upper Primer - AC1:11U18  (positive strand)\n"
              "Priming efficiency of the perfect match is 400 (above the threshold)\n"
              "\n"
              "Not found\n"
              "\n"
              "Upper Primer - AC1:11U18  (negative strand)\n"
              "Priming efficiency of the perfect match is 400 (above the threshold)\n"
              "\n"
              "Priming efficiency: 400 (above the threshold)\n"
              "5'(11) ACCCACAAACCACCCAAA (28)3'\n"
              "       ||||||||||||||||||\n"
              "3'(11) TGGGTGTTTGGTGGGTTT (28)5'\n"
              "\n"
              "Priming efficiency: 176 (above the threshold)\n"
              " 5'(11) ACCCACAAACCACCCAAA (28)3'\n"
              "           ||| || ||||||| \n"
              "3'(-10) ***GTGGTT-GTGGGTT* (3)5'\n"
              "\n"
              "Priming efficiency: 135\n"
              "5'(11) ACCCACAAACCACCCAAA (28)3'\n"
              "       ||||||| | |||||| |\n"
              "3'(50) TGGGTGTGTTGTGGGTGT (67)5'\n"
              "\n"
              "Priming efficiency: 133\n"
              "5'(11) ACCCACAA-ACC--ACCCAAA (28)3'\n"
              "       |||||||| |||  ||||| |\n"
              "3'(36) TGGGTGTTGTGGTTTGGGTGT (56)5'\n"
              "\n"
              "Priming efficiency: 114\n"
              "5'(11) ACCCACAAACCACCCAAA (28)3'\n"
              "       |||||| |||||      \n"
              "3'(61) TGGGTG-TTGGT****** (71)5'");
    EXPECT_FALSE(analysis.m_engine) << "the engine lives only for one computation";
}

TEST_F(FPSAnalysisTest, LowerPrimerLabelsRunFromItsOtherEnd) {
    FPSAnalysis analysis(VT_FPS_LOWER);
    // The Lower Primer reads 5' to 3' against the numbering, so its labels fall from 68 to 51. The
    // template row falls too: the 20 letters of the second site go from 18 to 1 and on to -1 and
    // -2.
    EXPECT_EQ(Report(analysis),
              "Lower Primer - AC1:51L18  (positive strand)\n"
              "Priming efficiency of the perfect match is 379 (above the threshold)\n"
              "\n"
              "Priming efficiency: 379 (above the threshold)\n"
              "5'(68) TTGTGGGTGTTGTGTGGG (51)3'\n"
              "       ||||||||||||||||||\n"
              "3'(68) AACACCCACAACACACCC (51)5'\n"
              "\n"
              "Priming efficiency: 219 (above the threshold)\n"
              "5'(68) TTGTGGGTGTTGTG--TGGG (51)3'\n"
              "       ||||||||  ||||  ||||\n"
              "3'(18) AACACCCAACACACCAACCC (-2)5'\n"
              "\n"
              "Priming efficiency: 215 (above the threshold)\n"
              "5'(68) TTGTGGGTGTTGTGTGGG (51)3'\n"
              "        | |||||| | ||||||\n"
              "3'(28) *AAACCCACCAAACACCC (12)5'\n"
              "\n"
              "Priming efficiency: 116\n"
              "5'(68) TTGTGGGTGTTGTGTGGG (51)3'\n"
              "          ||||||||| |||  \n"
              " 3'(2) ***ACCCACAAC-CAC** (-10)5'\n"
              "\n"
              "Priming efficiency: 96\n"
              "5'(68) TTGTGGGT-GTTGTGTGGG (51)3'\n"
              "       |||||||| | |||||  |\n"
              "3'(43) AACACCCAACCACACAAAC (25)5'\n"
              "\n"
              "Lower Primer - AC1:51L18  (negative strand)\n"
              "Priming efficiency of the perfect match is 379 (above the threshold)\n"
              "\n"
              "Not found");
}

TEST_F(FPSAnalysisTest, BufferHoldsTheReverseComplementAfterCompute) {
    FPSAnalysis analysis(VT_FPS_UPPER);
    analysis.Prepare(Pool());
    // The letters are copied out here because Compute overwrites m_primer with their reverse
    // complement.
    const std::string primer = analysis.m_primer;
    EXPECT_EQ(primer, Pool().GetUpper()->GetCurrent().m_letters);
    analysis.Compute();
    std::string reversed(primer.size(), ' ');
    ReverseComplement(primer.c_str(), reversed.data(), static_cast<LONG>(primer.size()), FALSE);
    EXPECT_EQ(std::string(analysis.m_primer), reversed);
    // The header reads the stored length and position, not the buffer.
    EXPECT_EQ(std::string(analysis.PrimerTitle()), "Upper Primer - AC1:11U18");
}

TEST_F(FPSAnalysisTest, ARecordLengthBeyondTheBufferIsHeldToIt) {
    // A record that claims more letters than a primer holds (as forged saved work
    // could) copies no more than the buffer takes.
    auto& record = const_cast<TarnuRecord&>(Pool().GetUpper()->GetCurrent());
    // A length of 900 is cut to 200, a negative one becomes 0 and a fitting one is kept. The
    // terminator must stand at the held length, so the buffer needs room for one character more
    // than 200.
    for (const auto& [claimed, held] : {std::pair<short, short>{900, 200}, {-5, 0}, {18, 18}}) {
        record.m_length = claimed;
        FPSAnalysis analysis(VT_FPS_UPPER);
        analysis.Prepare(Pool());
        EXPECT_EQ(analysis.m_length, held) << claimed;
        EXPECT_EQ(analysis.m_primer[held], '\0') << claimed;
    }
}

TEST_F(FPSAnalysisTest, ThresholdMarksOnlyEfficienciesAboveIt) {
    // The comparison is strict: an efficiency of 400 is not above a threshold of 400, but it is
    // above 399. The line break in the searched texts shows that nothing follows the number.
    Pool().GetParameters()->m_fpEff = 400;
    FPSAnalysis analysis(VT_FPS_UPPER);
    const std::string report = Report(analysis);
    EXPECT_NE(report.find("perfect match is 400\n"), std::string::npos);
    EXPECT_NE(report.find("Priming efficiency: 400\n"), std::string::npos);
    EXPECT_EQ(report.find("(above the threshold)"), std::string::npos);
    Pool().GetParameters()->m_fpEff = 399;
    EXPECT_NE(Report(analysis).find("perfect match is 400 (above the threshold)\n"), std::string::npos);
}

TEST(FPSLabelTest, PrimerEndsSkipPositionZero) {
    // The far end is position + length - 1, plus one more when the primer runs from a negative
    // number up to 0 or beyond. From -17, 18 letters would end at 0 and so end at 1; from -20 they
    // end at -3 and need no correction. An Upper Primer starts at its low number and a Lower
    // Primer at its high one.
    const struct {
        ViewerType type;
        LONG position;
        short length;
        const char* start;
        const char* end;
    } cases[] = {
        {VT_FPS_UPPER, 101, 20, "(101)", "(120)"}, {VT_FPS_LOWER, 101, 20, "(120)", "(101)"},
        {VT_FPS_LOWER, -5, 18, "(13)", "(-5)"},  // -5 + 17 = 12, one more for the missing 0
        {VT_FPS_LOWER, -20, 18, "(-3)", "(-20)"},  {VT_FPS_LOWER, -17, 18, "(1)", "(-17)"},
        {VT_FPS_UPPER, -5, 18, "(-5)", "(13)"},
    };
    for (const auto& c : cases) {
        FPSAnalysis analysis(c.type);
        analysis.m_position = c.position;
        analysis.m_length = c.length;
        EXPECT_EQ(std::string(analysis.PrimerStartLabel()), c.start) << c.position;
        EXPECT_EQ(std::string(analysis.PrimerEndLabel()), c.end) << c.position;
    }
}

TEST(FPSAlignmentTest, MarksCompareThePrimerWithTheComplementOfTheStrand) {
    FPSAnalysis analysis(VT_FPS_UPPER);
    analysis.m_position = 7;
    analysis.m_length = 6;
    PrimingSiteRecord site;
    // The marks compare column by column and ignore case: A-t, C-g, G-c and T-a are pairs, while
    // the dash and the asterisk leave blanks. The dash is no primer letter, so the primer's end
    // label is 7 + 6 - 1 = 12.
    site.m_primerText = "ACG-TA";
    site.m_templateText = "tgcaa*";
    site.m_efficiency = 50;
    site.m_firstNumber = 1234;
    site.m_lastNumber = 1229;
    CString out;
    analysis.WriteSiteAlignment(out, site);
    // The shorter left label is padded by three spaces, so that both strands start in the same
    // column.
    EXPECT_EQ(std::string(out),
              "   5'(7) ACG-TA (12)3'\n"
              "         ||| | \n"
              "3'(1234) tgcaa* (1229)5'");
}

}  // namespace
