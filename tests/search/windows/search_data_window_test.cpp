/*
 * Tests the search data window and its report, mostly against hand-filled results. The Fill
 * functions write a finished or stopped search straight into the document's search expert,
 * OpenWindow opens the viewer on it, and ReportOf writes the viewer's report to a temporary file
 * whose text is compared with an expected body wrapped by ReportText. Other tests change the
 * expert while the window is open and send a notice through Tell, so that the view lays its boxes
 * out again; box heights are checked as text lines plus a few pixels. One test fills the expert by
 * a real search instead.
 */
#include "search/windows/search_data_viewer.h"

#include <string>

#include <gtest/gtest.h>

#include "app/drawing/colors.h"
#include "app/reports/document_report.h"
#include "platform/ui/dc.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "search/engine/search_expert.h"
#include "tests/search/windows/result_window_fixture.h"

namespace {

// Limits that both Fill functions start from. A changed value usually has to be carried into
// kPairsReport and kRelaxedReport; m_homology is printed for a probe search instead, as 70 %.
StrandConditionBlock DefaultBlock() {
    StrandConditionBlock c;
    c.m_seqRepeats = 3;
    c.m_maxOK = 4;
    // The report prints the tarnunucleotide length less this value: 20 - 9 gives the 11
    // nucleotides checked in kPairsReport.
    c.m_from5 = 9;
    c.m_fpEff = 120;
    c.m_consensusEff = 400;
    c.m_consensusHomology = 80;
    c.m_homology = 70;
    c.m_frqThreshold = 5000;
    c.m_limit = -3.0f;
    c.m_dimLim = -7.5f;
    c.m_gcClamp = -9.0f;
    c.m_stabLower = -9.2f;
    c.m_stabUpper = -6.1f;
    c.m_mainLower = -46.0f;
    c.m_mainUpper = -32.5f;
    return c;
}

// Compatible pairs on both strands with the default sub-searches and one condition
// set for both strands.
void FillPairsSearch(CSearchExpert& e) {
    SearchSummary& s = e.m_summary;
    s = SearchSummary();
    s.m_searchType = 0;
    s.m_graphType = 0;
    s.m_tarnuLength = 20;
    // Ranges are stored as zero-based indexes and printed as sequence positions: 0 to 480 reads "1
    // to 481", and 10 to 490 reads "11 to 491".
    s.m_upperStart = 0;
    s.m_upperEnd = 480;
    s.m_lowerStart = 10;
    s.m_lowerEnd = 490;
    s.m_productMin = 150;
    s.m_productMax = 500;
    s.m_maxDegeneracy = 1;
    s.m_adjustLenTm = 1;
    s.m_adjustLenPE = 1;
    // Equal blocks make the report print one section for upper and lower primers together;
    // FillRelaxedSearch makes them differ to get two.
    s.m_upper = s.m_lower = DefaultBlock();
    s.m_pairMaxOK = 5;
    s.m_pairFrom5 = 10;
    s.m_pairDimLim = -8.0f;
    SearchStatistics& t = e.m_statistics;
    t = SearchStatistics();
    t.m_searchType = 0;
    t.m_upperSearched = t.m_lowerSearched = 1;
    // Each bit turns on a sub-search. 0x07A7 lacks 0x0008, 0x0010 and 0x0040, so the consensus row
    // and the other-files row print a dash, while the ambiguous-bases row still prints its 0.
    t.m_searchList = 0x07A7;
    t.m_pairsAccepted = 12;
    t.m_upperLeft = 40;
    t.m_lowerLeft = 35;
    t.m_upperRejected = 441;
    t.m_lowerRejected = 446;
    // One count per result row, in the order of the report's table, so index 2 is the homotarnumer
    // row. The counts add up to the totals above: 100 + 20 + 30 + 40 + 50 + 60 + 70 + 71 = 441 on
    // the + strand.
    t.m_upperRejectedInRow = {100, 0, 20, 30, 40, 50, 60, 70, 0, 71, 0};
    t.m_lowerRejectedInRow = {101, 0, 21, 31, 41, 51, 61, 69, 0, 71, 0};
    e.SetSearchState(SEARCH_COMPLETED);
}

// Sequencing primers stopped by the user, the - strand's conditions relaxed, the main
// graph Tm and false priming searched in one other file.
void FillRelaxedSearch(CSearchExpert& e) {
    SearchSummary& s = e.m_summary;
    s = SearchSummary();
    s.m_searchType = 3;
    s.m_graphType = 1;
    s.m_tarnuLength = 18;
    s.m_upperEnd = s.m_lowerEnd = 482;
    s.m_maxDegeneracy = 4;
    s.m_upper = DefaultBlock();
    s.m_upper.m_from5 = 8;
    s.m_upper.m_mainLower = 55.0f;
    s.m_upper.m_mainUpper = 65.0f;
    // Copied after the upper block got its changes, so both strands share m_from5 = 8, printed as
    // 18 - 8 = 10 nucleotides. The lines below then set the lower strand apart.
    s.m_lower = s.m_upper;
    s.m_lower.m_dimLim = -6.5f;
    s.m_lower.m_maxOK = 5;
    s.m_lower.m_stabLower = -9.7f;
    s.m_lower.m_stabUpper = -5.6f;
    s.m_lower.m_mainLower = 54.0f;
    s.m_lower.m_mainUpper = 66.0f;
    s.m_lower.m_fpEff = 130;
    SearchStatistics& t = e.m_statistics;
    t = SearchStatistics();
    t.m_searchType = 3;
    t.m_upperSearched = t.m_lowerSearched = 1;
    // Compared with the pairs search, 0x03E7 adds 0x0040, the search in other files, and drops
    // 0x0400, so the frequent row prints dashes and the frequency threshold and database lines are
    // left out.
    t.m_searchList = 0x03E7;
    t.m_upperLeft = 6;
    t.m_lowerLeft = 7;
    t.m_upperRejected = 74;
    t.m_lowerRejected = 83;
    t.m_upperRejectedInRow = {10, 1, 3, 5, 7, 0, 9, 11, 0, 13, 15};
    t.m_lowerRejectedInRow = {11, 2, 4, 6, 8, 0, 10, 12, 0, 14, 16};
    // The report prints the file name without its folder. The accepted counts are tested less
    // rejected: 100 - 15 = 85 on the + strand and 200 - 16 = 184 on the - strand.
    auto stat = std::make_unique<CFileStat>("/home/user/sequences/other.seq", FILESTAT_FALSE_PRIMING);
    stat->m_testedPlus = 100;
    stat->m_rejectedPlus = 15;
    stat->m_testedMinus = 200;
    stat->m_rejectedMinus = 16;
    // Each class has its own count, and the - strand twice that of the + strand, so a swapped row,
    // half or column would change the text. Class 12 opens the right half of the table with 12 and
    // 24.
    for (std::size_t i = 0; i < 24; ++i) {
        stat->m_histogramPlus[i] = static_cast<DWORD>(i);
        stat->m_histogramMinus[i] = static_cast<DWORD>(2 * i);
    }
    e.m_otherFileStats.clear();
    e.m_otherFileStats.push_back(std::move(stat));
    e.SetSearchState(SEARCH_STOPPED);
}

// The report file's text: the title block, then the body with CR LF line breaks.
std::string ReportText(const std::string& body) {
    const std::string title = "Primers & Probes Search Data";
    std::string text = "\n\n" + std::string(80, '-') + "\n" + std::string((80 - title.size()) / 2, ' ') + title + "\n" +
                       std::string(80, '-') + "\n\n" + body;
    // Steps on by two because the replacement puts the line feed at at + 1; a step of one would
    // find that same line feed again and the loop would not end.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\r\n");
    return text;
}

// Body expected from FillPairsSearch, with bare line feeds that ReportText turns into CR LF. The
// results table has fixed columns: the + strand's numbers end at column 60 and the - strand's at
// column 70, whatever the length of the label.
const char* const kPairsReport =
    "General Info\n"
    "------------\n"
    "File Name:              sample.seq\n"
    "Search Type:            Compatible Pairs\n"
    "Tarnunucleotide Length: 20\n"
    "Adjust Length to Match: Tm's - Yes     P.E.#'s - No\n"
    "Inverse PCR:            No\n"
    "\n"
    "Search Ranges\n"
    "-------------\n"
    "+ Strand:       1 to 481\n"
    "- Strand:       11 to 491\n"
    "Product Length: 150 to 500\n"
    "\n"
    "Conditions for Upper and Lower Primers\n"
    "--------------------------------------\n"
    "Minimum Acceptable 3' deltaG:                    -7.5 kcal/mol\n"
    "Maximum Length of Acceptable Dimers:             4 base pairs\n"
    "# of 3' Terminal Nucleotides Checked for Dimers: 11 nucleotides\n"
    "3' Terminal Stability Range:                     -9.2 to -6.1 kcal/mol\n"
    "GC Clamp Stability Minimum:                      -9.0 kcal/mol\n"
    "Minimum Acceptable Loop deltaG:                  -3.0 kcal/mol\n"
    "Tarnu deltaG Range:                              -46.0 to -32.5 kcal/mol\n"
    "Maximum Acceptable False Priming Efficiency:     120 points\n"
    "Number of Acceptable Sequence Repeats:           3\n"
    "Frequency Threshold:                             5000\n"
    "Maximum Degeneracy:                              1\n"
    "\n"
    "Conditions for Primer Pairs Selection\n"
    "-------------------------------------\n"
    "Minimum Acceptable 3' deltaG:                    -8.0 kcal/mol\n"
    "Maximum Length of Acceptable Dimers:             5 base pairs\n"
    "# of 3' Terminal Nucleotides Checked for Dimers: 10 nucleotides\n"
    "\n"
    "Search Results\n"
    "----------------------------------------------------------------------\n"
    "                                                       Tarnus Rejected\n"
    "                   Subsearches                    --------------------\n"
    "                                                    + Strand  - Strand\n"
    "----------------------------------------------------------------------\n"
    "Tarnunucleotides within Selected Stability Limits:       100       101\n"
    "Eliminate Ambiguous Bases:                                 0         0\n"
    "Eliminate Homotarnumers:                                  20        21\n"
    "Tarnunucleotides with GC Clamp:                           30        31\n"
    "Highly Specific Tarnus:                                   40        41\n"
    "Frequent Tarnus:                                          50        51\n"
    "Duplex-Free Tarnunucleotides:                             60        61\n"
    "Hairpin-Free Tarnunucleotides:                            70        69\n"
    "Select Consensus Primers:                                  -         -\n"
    "Eliminate False Priming Tarnunucleotides:                 71        71\n"
    "Files Searched for False Priming Tarnunucleotides          -         -\n"
    "----------------------------------------------------------------------\n"
    "Total Tarnus Rejected:                                   441       446\n"
    "Total Tarnus Accepted:                                    40        35\n"
    "----------------------------------------------------------------------\n"
    "Total Pairs Accepted:  12\n"
    "----------------------------------------------------------------------\n"
    "\n"
    "Frequency Database: primate.fr6";

// Body expected from FillRelaxedSearch. A sequencing search prints no product length, length
// adjustment, inverse PCR or pair conditions. The degree sign in the Tm rows must be compiled as
// UTF-8, the form that the graph kind test spells out as bytes.
const char* const kRelaxedReport =
    "General Info\n"
    "------------\n"
    "File Name:              sample.seq\n"
    "Search Type:            Sequencing Primers  (Search interrupted)\n"
    "Tarnunucleotide Length: 18\n"
    "\n"
    "Search Ranges\n"
    "-------------\n"
    "+ Strand:       1 to 483\n"
    "- Strand:       1 to 483\n"
    "\n"
    "Conditions for Upper Primers\n"
    "----------------------------\n"
    "Minimum Acceptable 3' deltaG:                    -7.5 kcal/mol\n"
    "Maximum Length of Acceptable Dimers:             4 base pairs\n"
    "# of 3' Terminal Nucleotides Checked for Dimers: 10 nucleotides\n"
    "3' Terminal Stability Range:                     -9.2 to -6.1 kcal/mol\n"
    "GC Clamp Stability Minimum:                      -9.0 kcal/mol\n"
    "Minimum Acceptable Loop deltaG:                  -3.0 kcal/mol\n"
    "Tarnu Tm Range:                                  55.0 to 65.0 °C\n"
    "Maximum Acceptable False Priming Efficiency:     120 points\n"
    "Number of Acceptable Sequence Repeats:           3\n"
    "Maximum Degeneracy:                              4\n"
    "\n"
    "Conditions for Lower Primers\n"
    "----------------------------\n"
    "Minimum Acceptable 3' deltaG:                    -6.5 kcal/mol\n"
    "Maximum Length of Acceptable Dimers:             5 base pairs\n"
    "# of 3' Terminal Nucleotides Checked for Dimers: 10 nucleotides\n"
    "3' Terminal Stability Range:                     -9.7 to -5.6 kcal/mol\n"
    "GC Clamp Stability Minimum:                      -9.0 kcal/mol\n"
    "Minimum Acceptable Loop deltaG:                  -3.0 kcal/mol\n"
    "Tarnu Tm Range:                                  54.0 to 66.0 °C\n"
    "Maximum Acceptable False Priming Efficiency:     130 points\n"
    "Number of Acceptable Sequence Repeats:           3\n"
    "Maximum Degeneracy:                              4\n"
    "\n"
    "Search Results\n"
    "----------------------------------------------------------------------\n"
    "                                                       Tarnus Rejected\n"
    "                   Subsearches                    --------------------\n"
    "                                                    + Strand  - Strand\n"
    "----------------------------------------------------------------------\n"
    "Tarnunucleotides within Selected Stability Limits:        10        11\n"
    "Eliminate Ambiguous Bases:                                 1         2\n"
    "Eliminate Homotarnumers:                                   3         4\n"
    "Tarnunucleotides with GC Clamp:                            5         6\n"
    "Highly Specific Tarnus:                                    7         8\n"
    "Frequent Tarnus:                                           -         -\n"
    "Duplex-Free Tarnunucleotides:                              9        10\n"
    "Hairpin-Free Tarnunucleotides:                            11        12\n"
    "Select Consensus Primers/Probes:                           -         -\n"
    "Eliminate False Priming Tarnunucleotides:                 13        14\n"
    "Files Searched for False Priming Tarnunucleotides         15        16\n"
    "----------------------------------------------------------------------\n"
    "Total Tarnus Rejected:                                    74        83\n"
    "Total Tarnus Accepted:                                     6         7\n"
    "----------------------------------------------------------------------\n"
    "\n"
    "Files Searched for False Priming Tarnunucleotides\n"
    "============================================================\n"
    "other.seq\n"
    "------------------------------------------------------------\n"
    "     P.E.#  + Strand  - Strand     P.E.#  + Strand  - Strand\n"
    "------------------------------------------------------------\n"
    "    0-  50         0         0  221- 230        12        24\n"
    "   51-  75         1         2  231- 240        13        26\n"
    "   76- 100         2         4  241- 250        14        28\n"
    "  101- 125         3         6  251- 260        15        30\n"
    "  126- 150         4         8  261- 270        16        32\n"
    "  151- 160         5        10  271- 280        17        34\n"
    "  161- 170         6        12  281- 290        18        36\n"
    "  171- 180         7        14  291- 300        19        38\n"
    "  181- 190         8        16  301- 350        20        40\n"
    "  191- 200         9        18  351- 400        21        42\n"
    "  201- 210        10        20  401- 500        22        44\n"
    "  211- 220        11        22  501-1000        23        46\n"
    "------------------------------------------------------------\n"
    "Tarnus Rejected [+ Strand]/[- Strand]:  15 / 16\n"
    "Tarnus Accepted [+ Strand]/[- Strand]:  85 / 184\n"
    "============================================================";

// Keeps the viewer and view that OpenWindow found. Both are null until it runs, and neither is
// owned here, so a test that closes or reloads the window must not use them afterwards.
class SearchDataWindowTest : public ResultWindowFixture {
protected:
    // The cast gives access to the stored summary and statistics. Its result is dereferenced
    // unchecked, so the document's expert has to be a CSearchExpert.
    CSearchExpert& Expert() { return *dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert()); }
    // A failed ASSERT leaves just this function; the test body that called it goes on.
    void OpenWindow() {
        m_viewer = Open<CSearchDataViewer>(ID_SEARCH_DATA, VT_SEARCH_DATA);
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CSearchDataView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    void SetFrequencyDatabase(const char* path) { m_doc->GetParameters()->m_frqDB = path; }
    int BoxHeight(int box) const { return m_view->GetBox(box).Height(); }

    CSearchDataViewer* m_viewer = nullptr;
    CSearchDataView* m_view = nullptr;
};

TEST_F(SearchDataWindowTest, TheCommandOpensTheWindowOnTheDocument) {
    FillPairsSearch(Expert());
    OpenWindow();
    EXPECT_EQ(Title(m_viewer), "sample.seq - Primers & Probes Search Data");
}

TEST_F(SearchDataWindowTest, ReportOfAPairsSearchWithOneConditionSet) {
    FillPairsSearch(Expert());
    SetFrequencyDatabase("/usr/share/tarnu/k-mers/primate.fr6");
    OpenWindow();
    EXPECT_EQ(ReportOf(m_viewer), ReportText(kPairsReport));
}

TEST_F(SearchDataWindowTest, ReportOfAStoppedSearchWithARelaxedStrand) {
    FillRelaxedSearch(Expert());
    OpenWindow();
    EXPECT_EQ(ReportOf(m_viewer), ReportText(kRelaxedReport));
}

// Save Data and printing write the report of the chosen kind with no window open.
TEST_F(SearchDataWindowTest, TheChosenReportIsWrittenWithoutAWindow) {
    FillRelaxedSearch(Expert());
    // With every option cleared but one, the search data report has to come first: the last check
    // wants it at offset 0 and lets other text follow.
    m_global.m_psOptions.fill(0);
    m_global.m_psOptions[33] = 1;
    const std::string path = m_folder.File("data.txt");
    {
        CReportWriter writer(path.c_str(), TRUE);
        WriteDocumentReport(*m_doc, writer, FALSE);
        writer.Close();
    }
    EXPECT_EQ(m_doc->FindViewer(VT_SEARCH_DATA), nullptr);
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
    file.Read(text.data(), static_cast<UINT>(text.size()));
    EXPECT_EQ(text.find(ReportText(kRelaxedReport)), 0u);
}

// The limits stay at -46.0 and -32.5 while the kind changes, so just the row's label and unit may
// differ. No notice is sent between the cases: the report has to use the summary as it stands when
// it is written.
TEST_F(SearchDataWindowTest, TheMainLimitsAreNamedByTheGraphKind) {
    struct Case {
        BYTE kind;
        const char* row;
    };
    // The text for kind 1 is split before the C because a hex escape takes in every hex digit that
    // follows, and C is one.
    const Case cases[] = {
        {0, "Tarnu deltaG Range:                              -46.0 to -32.5 kcal/mol\r\n"},
        {1,
         "Tarnu Tm Range:                                  -46.0 to -32.5 \xC2\xB0"
         "C\r\n"},
        {2, "Tarnu GC% Range:                                 -46.0 to -32.5 %\r\n"},
        {3, "Tarnu Degeneracy Range:                          -46.0 to -32.5\r\n"},
    };
    FillPairsSearch(Expert());
    OpenWindow();
    for (const Case& c : cases) {
        Expert().m_summary.m_graphType = c.kind;
        EXPECT_NE(ReportOf(m_viewer).find(c.row), std::string::npos) << "graph kind " << int(c.kind);
    }
}

TEST_F(SearchDataWindowTest, OnlyTheLowerStrandSearched) {
    FillPairsSearch(Expert());
    Expert().m_statistics.m_upperSearched = 0;
    OpenWindow();
    const std::string report = ReportOf(m_viewer);
    // The trailing blanks pick out the range row; the results table also has a "+ Strand", but
    // with two blanks after it.
    EXPECT_EQ(report.find("+ Strand:       "), std::string::npos);
    EXPECT_NE(report.find("- Strand:       11 to 491\r\nProduct Length: 150 to 500\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nConditions for Lower Primers\r\n"), std::string::npos);
    EXPECT_NE(report.find("Total Tarnus Accepted:                                     -        35\r\n"),
              std::string::npos);
    // The window keeps all three range rows and one conditions box.
    EXPECT_TRUE(m_view->GetBox(CSearchDataView::BOX_UPPER).IsRectEmpty());
    EXPECT_FALSE(m_view->GetBox(CSearchDataView::BOX_LOWER).IsRectEmpty());
    // Four lines are the heading and three rows: the + row stays in the window although the report
    // leaves it out.
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_RANGES), 4 * m_view->GetLineHeight() + 2);
}

// A file from other work may hold a histogram of another kind than the search names:
// its class counts are not shown rather than read past the stored classes.
TEST_F(SearchDataWindowTest, AHistogramOfAnotherKindShowsNoClassCounts) {
    FillRelaxedSearch(Expert());
    auto probes = std::make_unique<CFileStat>("probes.seq", FILESTAT_FALSE_PRIMING_PROBES);
    // Thirteen classes, where the table of this search prints 24. A 7 in a ten-column field after
    // this file's name would mean that the stored counts were printed.
    probes->m_histogramPlus.assign(13, 7);
    Expert().m_otherFileStats.push_back(std::move(probes));
    OpenWindow();
    const std::string report = ReportOf(m_viewer);
    const std::size_t at = report.find("\r\nprobes.seq\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(report.find("    0-  50         -         -  221- 230         -         -", at), std::string::npos)
        << report.substr(at);
    // The search starts at this file's name because the table of other.seq above it holds a true
    // 7, in its class 171- 180.
    EXPECT_EQ(report.find("         7", at), std::string::npos);
    m_view->UpdateWindow();
}

TEST_F(SearchDataWindowTest, FileTablesHoldTheirClassesInTwoHalves) {
    FillPairsSearch(Expert());
    Expert().m_statistics.m_searchList = 0x0018;
    Expert().m_consensusFileStats.push_back(std::make_unique<CFileStat>("a.seq", FILESTAT_CONSENSUS));
    OpenWindow();
    std::string report = ReportOf(m_viewer);
    EXPECT_NE(report.find("Files Searched for Consensus Primers\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n    0- 250         0         0  411- 420         0         0\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n  401- 410         0         0  601-1000         0         0\r\n"), std::string::npos);
    // Besides its class rows a file table has five lines, as in kRelaxedReport: heading, file
    // name, column titles, rejected and accepted. That leaves 22 - 5 = 17 class rows here and 12 -
    // 5 = 7 in the probe table below.
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_CONSENSUS), m_view->GetLineHeight() * 22 + 4);

    // The summary and the statistics each carry the search type, so both are set. Assigning to the
    // slot frees the old entry, and the notice goes out last so that the new layout starts from
    // matching fields.
    Expert().m_statistics.m_searchList = 0x0010;
    Expert().m_summary.m_searchType = Expert().m_statistics.m_searchType = 4;
    Expert().m_consensusFileStats[0] = std::make_unique<CFileStat>("a.seq", FILESTAT_CONSENSUS_PROBES);
    Tell(NOTIFY_TABLE_CHANGED, 0);
    report = ReportOf(m_viewer);
    EXPECT_NE(report.find("Files Searched for Consensus Probes\r\n"), std::string::npos);
    // The line ends after its left half: with an odd number of classes the last row has none on
    // the right.
    EXPECT_NE(report.find("\r\n    61- 70         0         0\r\n------"), std::string::npos);
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_CONSENSUS), m_view->GetLineHeight() * 12 + 4);
}

TEST_F(SearchDataWindowTest, ANewSearchLaysTheBoxesOutAgain) {
    FillPairsSearch(Expert());
    OpenWindow();
    const int h = m_view->GetLineHeight();
    ASSERT_GT(h, 1);
    // Six lines are the heading, file name, type, length, length adjustment and inverse PCR.
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_GENERAL), 6 * h + 2);
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_RESULTS), 17 * h + 5);
    EXPECT_FALSE(m_view->GetBox(CSearchDataView::BOX_PAIRS).IsRectEmpty());
    EXPECT_FALSE(m_view->GetBox(CSearchDataView::BOX_FREQUENCY).IsRectEmpty());

    // A probe search stopped by the user, then the search's own notice of its tables.
    FillRelaxedSearch(Expert());
    Expert().m_summary.m_searchType = Expert().m_statistics.m_searchType = 4;
    Tell(NOTIFY_TABLE_CHANGED, 0);
    // The heading, file name, type, length and the remark on the interrupted search make five
    // lines. The results box loses the row for total pairs, so 17 lines become 16. The
    // false-priming box further down needs 7 rows for 13 classes and five more lines, 12 in all;
    // the 24 stored classes would take 17.
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_GENERAL), 5 * h + 2);
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_RESULTS), 16 * h + 5);
    EXPECT_TRUE(m_view->GetBox(CSearchDataView::BOX_PAIRS).IsRectEmpty());
    EXPECT_TRUE(m_view->GetBox(CSearchDataView::BOX_FREQUENCY).IsRectEmpty());
    EXPECT_FALSE(m_view->GetBox(CSearchDataView::BOX_UPPER).IsRectEmpty());
    EXPECT_FALSE(m_view->GetBox(CSearchDataView::BOX_LOWER).IsRectEmpty());
    // The stored file holds false-priming classes, the probe table names 13.
    EXPECT_EQ(BoxHeight(CSearchDataView::BOX_FALSE_PRIMING), h * 12 + 4);
    const CRect& last = m_view->GetBox(CSearchDataView::BOX_FALSE_PRIMING);
    EXPECT_EQ(m_view->GetExtent(), CSize(last.right + 8, last.bottom + 8));
    const std::string report = ReportOf(m_viewer);
    EXPECT_NE(report.find("Hybridization Probes  (Search interrupted)"), std::string::npos);
    EXPECT_NE(report.find("Maximum Acceptable Homology:                     70 %\r\n"), std::string::npos);
}

// What the view drew into its surface: the stopped search's remark in red on a row of
// its own inside the General Info box, the heading band in the band colour.
TEST_F(SearchDataWindowTest, TheStateRemarkIsARedRowInsideTheBox) {
    FillRelaxedSearch(Expert());
    OpenWindow();
    // Makes the window large enough to show the whole General Info box, so that its pixels are
    // drawn before they are read back.
    m_viewer->GetFrame()->MoveWindow(0, 0, 700, 600);
    m_view->Invalidate();
    m_view->UpdateWindow();
    QCoreApplication::processEvents();
    const CRect box = m_view->GetBox(CSearchDataView::BOX_GENERAL);
    const int h = m_view->GetLineHeight();
    ASSERT_EQ(box.Height(), 5 * h + 2);
    CClientDC dc(m_view);
    auto redPixels = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += dc.GetPixel(x, y) == ColorByIndex(6);
        return n;
    };
    // The remark is the fifth line, below 1 pixel and four lines: with a line height of 15 it
    // starts at box.top + 61. The next check finds no red above that point.
    EXPECT_GT(redPixels(box.top + 1 + 4 * h, box.bottom), 0);
    EXPECT_EQ(redPixels(box.top, box.top + 1 + 4 * h), 0);
    // Three samples near the left edge tell the heading band, the body just below it and the
    // background outside the box apart.
    EXPECT_EQ(dc.GetPixel(box.left + 3, box.top + 3), ColorByIndex(19));
    EXPECT_EQ(dc.GetPixel(box.left + 3, box.top + h + 4), ColorByIndex(7));
    EXPECT_EQ(dc.GetPixel(box.left - 4, box.top + 3), ColorByIndex(8));
}

// The starting values of 5000 show which fields were changed: the widest, smallest and largest
// tracking widths must all become the same, while the maximum height keeps its 5000.
TEST_F(SearchDataWindowTest, TheFrameWidthIsFixed) {
    FillPairsSearch(Expert());
    OpenWindow();
    MINMAXINFO info{};
    info.ptMaxSize = {5000, 5000};
    info.ptMaxTrackSize = {5000, 5000};
    NotifyRecord note;
    note.m_first = &info;
    // The record carries a pointer to the local info, which the handler fills in. SendMessage
    // returns after the handler has run, so the limits can be read at once.
    m_view->SendMessage(WM_VIEWER_NOTIFY, NOTIFY_MIN_SIZE, reinterpret_cast<LPARAM>(&note));
    const LONG width = m_view->GetExtent().cx + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) + 4;
    EXPECT_EQ(info.ptMaxSize.x, width);
    EXPECT_EQ(info.ptMinTrackSize.x, width);
    EXPECT_EQ(info.ptMaxTrackSize.x, width);
    EXPECT_EQ(info.ptMaxSize.y, 5000);
}

TEST_F(SearchDataWindowTest, RenumberingReachesTheRanges) {
    FillPairsSearch(Expert());
    OpenWindow();
    Pool().m_firstNumber = -10;
    Tell(NOTIFY_NUMBERING_CHANGED, 0);
    EXPECT_EQ(m_viewer->GetFirstNumber(), -10);
    // Index 15 is 6: there is no position 0.
    Expert().m_summary.m_upperEnd = 15;
    // Indexes 0 to 9 print as -10 to -1 and index 10 as 1, so index 15 prints as -10 + 15 + 1 = 6.
    EXPECT_NE(ReportOf(m_viewer).find("+ Strand:       -10 to 6\r\n"), std::string::npos);
}

TEST_F(SearchDataWindowTest, AReplacedSequenceClosesTheWindow) {
    FillPairsSearch(Expert());
    OpenWindow();
    Tell(NOTIFY_SEQUENCE_REPLACED, 0);
    // The window goes away through a deferred delete, so the lookup is made after those have been
    // carried out. m_viewer and m_view must not be used from here on.
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_SEARCH_DATA), nullptr);
}

TEST_F(SearchDataWindowTest, ComesBackFromSavedWorkWithItsScrollPosition) {
    FillRelaxedSearch(Expert());
    OpenWindow();
    m_viewer->GetFrame()->MoveWindow(0, 0, 500, 200);
    QCoreApplication::processEvents();
    m_view->ScrollToPosition(0, 120);
    RoundTrip();
    // Looked up again because the pointers from OpenWindow belong to the window before the round
    // trip. The equal report below shows that the summary, statistics, file counts and stopped
    // state came through as well.
    auto* viewer = dynamic_cast<CSearchDataViewer*>(m_doc->FindViewer(VT_SEARCH_DATA));
    ASSERT_NE(viewer, nullptr);
    auto* view = ViewOf<CSearchDataView>(viewer);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPosition().y, 120);
    EXPECT_EQ(ReportOf(viewer), ReportText(kRelaxedReport));
}

TEST_F(SearchDataWindowTest, OpensAfterARealSearchOfTheSample) {
    CSearchExpert& e = Expert();
    e.m_autoAdjust = 0;
    e.m_searchType = 3;
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    // Just the repeats sub-search, on the + strand, so the rejections to look for stand in row 2.
    e.m_searchList = 0x0200;
    e.m_mark = 1;
    e.m_upperStart = 0;
    e.m_upperEnd = 200;
    e.m_statusRunner = nullptr;  // headless: no Search Status dialog
    e.StartSearch();
    ASSERT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    OpenWindow();
    // The counts of the search, the - strand not searched.
    const std::string report = ReportOf(m_viewer);
    CString row;
    // The label has 24 characters and the field 36, which ends the number at column 60 as in the
    // expected bodies; the totals row has 22 + 38. A strand that was not searched fills its ten
    // columns with a dash.
    row.Format("Eliminate Homotarnumers:%36ld         -\r\n",
               static_cast<long>(e.m_statistics.m_upperRejectedInRow[2]));
    EXPECT_NE(report.find(row.c_str()), std::string::npos) << report;
    row.Format("Total Tarnus Accepted:%38ld         -\r\n", static_cast<long>(e.GetTable(0).GetCount()));
    EXPECT_NE(report.find(row.c_str()), std::string::npos) << report;
    // Without this, the row check above would also pass for a search that rejected nothing.
    EXPECT_GT(e.m_statistics.m_upperRejectedInRow[2], 0u);
    EXPECT_EQ(Title(m_viewer), "sample.seq - Primers & Probes Search Data");
}

}  // namespace
