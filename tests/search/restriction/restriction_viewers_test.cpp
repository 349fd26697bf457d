/*
 * Checks what the restriction viewers and their layout helpers compute, with no window shown. The
 * fixture points a table viewer at hand-made sites and positions; a test fills the list with
 * SetList, picks circular or linear and compares the report text or the rows. The remaining tests
 * take file names from paths, place ruler ticks, turn positions into pixels and count table lines.
 */
#include "search/restriction/restriction_viewers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chemistry/files/enzyme_list.h"
#include "chemistry/records/restriction_results.h"
#include "search/restriction/restriction_map_view.h"
#include "search/restriction/restriction_table_view.h"

namespace {

constexpr LONG M = kSiteMarker;
const std::string kRule(80, '-');

// A report viewer (no window) over a list: enzyme 0 "Xx" GATC, 1 "Yy" (ordinal 2) and
// 2 "Zz" (ordinal 1) with their sites.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_sites.Add("Xx", "GATC", 0);
        m_sites.Add("Yy", "GGTCTC(1/5)", 2);
        m_sites.Add("Zz", "gaNTC", 1);
        m_viewer.m_databasePath = "/x/list.enz";
        m_viewer.m_pSites = &m_sites;
        m_viewer.m_pPositions = &m_list;
        m_viewer.m_sequenceLength = 100;
        m_viewer.m_firstPosition = 1;
        m_viewer.m_rangeStart = 0;
        m_viewer.m_rangeEnd = 99;
    }
    void SetList(std::initializer_list<LONG> entries) {
        std::copy(entries.begin(), entries.end(), m_list.begin());
        m_viewer.m_entriesUsed = static_cast<LONG>(entries.size());
    }
    std::string Body() { return std::string(m_viewer.ReportBody().c_str()); }
    std::string Head() {
        // Fits only reports in which "Yy" cuts: its site text of 11 characters makes the site
        // column 11 + 2 = 13 wide. With "Xx" alone it is 4 + 2 = 6.
        return "Restriction Enzyme Database: /x/list.enz\nSearch Range: 1 to 100\n\n" + kRule + "\n" +
               "Enzyme  Site         # Cuts  Positions & (Fragment Sizes)\n" + kRule + "\n";
    }

    CSites m_sites;
    PositionList m_list{};
    CRestrTableViewer m_viewer{VT_RESTR_TABLE, 2, nullptr};
};

TEST_F(ReportFixture, ALinearRowStartsWithTheLeadingFragment) {
    // Index 10 shows as 11. The fragments add up to the 100 letters: 10 before the first cut, 40 -
    // 10 = 30 and 100 - 40 = 60. "Zz" has no marker here, so it isn't named among the non-cutting
    // enzymes.
    SetList({M + 0, 10, 40, M + 1, M, kListEnd});
    m_viewer.m_circular = 0;
    // Site width: the widest site of the cutting enzymes or "Site", plus 2.
    const std::string head = "Restriction Enzyme Database: /x/list.enz\nSearch Range: 1 to 100\n\n" + kRule + "\n" +
                             "Enzyme  Site  # Cuts  Positions & (Fragment Sizes)\n" + kRule + "\n";
    EXPECT_EQ(Body(), head + "Xx      GATC  2         (10)    11  (30)    41  (60)\n" + kRule +
                          "\n\nNon-cutting enzymes:\nYy(2) ");
}

TEST_F(ReportFixture, ACircularRowEndsWithTheFragmentRoundTheEnd) {
    // Round the end, the last fragment of "Xx" is 100 - 40 + 10 = 70; the single cut of "Yy"
    // leaves one fragment of 100.
    SetList({M + 0, 10, 40, M + 1, 20, M, kListEnd});
    m_viewer.m_circular = 1;
    EXPECT_EQ(Body(), Head() + "Xx      GATC         2           11  (30)    41  (70)\n" +
                          "Yy(2)   GGTCTC(1/5)  1           21 (100)\n" + kRule + "\n\nNon-cutting enzymes:<none>");
}

TEST_F(ReportFixture, LongRowsContinueUnderThePositions) {
    // These show as 2 to 7, so the fifth, 6, opens the second line. The 22 columns are 8 for the
    // name, 6 for the site and 8 for the count; a leading fragment adds 6.
    SetList({M + 0, 1, 2, 3, 4, 5, 6, M, kListEnd});
    for (const BYTE circular : {BYTE{1}, BYTE{0}}) {
        m_viewer.m_circular = circular;
        const std::string body = Body();
        const std::size_t row = body.find("Xx ");
        ASSERT_NE(row, std::string::npos);
        const std::size_t next = body.find('\n', row) + 1;
        // Four pairs of 6 columns fit from column 22 (circular) or from 28 after the
        // leading fragment (linear), whose column the next line also keeps free.
        const std::string indent(circular ? 22 : 28, ' ');
        EXPECT_EQ(body.substr(next, indent.size() + 6), indent + "     6") << (circular ? "circular" : "linear");
    }
}

TEST_F(ReportFixture, PositionsFollowTheNumbering) {
    m_viewer.m_firstPosition = -5;
    // A numbering without a position 0: index 5 shows as 1.
    EXPECT_EQ(m_viewer.ShownNumber(5), 1);
    // -5 + 4 gives -1, the last number below the gap; from index 5 on, one more is added.
    EXPECT_EQ(m_viewer.ShownNumber(4), -1);
}

TEST_F(ReportFixture, TheMarkerOfEnzymeZeroIsNoEndEntry) {
    // The first entry has the same value as the closing marker. Were it taken for the end, the cut
    // of "Yy" at 7 would be lost.
    SetList({M + 0, M + 1, 7, M, kListEnd});
    const auto cutting = m_viewer.CuttingRows();
    const auto none = m_viewer.NonCuttingRows();
    ASSERT_EQ(cutting.size(), 1u);
    EXPECT_EQ(cutting[0].name, "Yy");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].name, "Xx");
}

TEST(RestrViewerTitle, TheFileNameAfterAnySeparator) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"/data/TABLES/NICE6&UP.ENZ", "NICE6&UP.ENZ"},
                          {"C:\\TARNU\\TABLES\\x.enz", "x.enz"},
                          {"disk:x.enz", "x.enz"},
                          {"x.enz", "x.enz"}};
    for (const Case& c : cases) {
        CRestrMapViewer viewer(VT_RESTR_MAP, 2, nullptr);
        viewer.m_databasePath = c.path;
        EXPECT_EQ(std::string(viewer.EnzymeFileName().c_str()), c.name) << c.path;
    }
}

TEST(MapScale, TheRulerOfAThousandPositions) {
    const MapScale scale = ComputeMapScale(0, 999, 1, 34, 600);
    // With 600 pixels for 1000 positions, a step of 100 spans about 60 pixels and clears a label
    // of 34, while 50 would give only 30. Five divisions make the minor step 20.
    EXPECT_EQ(scale.majorStep, 100);
    EXPECT_EQ(scale.minorStep, 20);
    EXPECT_EQ(scale.divisions, 5);
    ASSERT_GE(scale.minorTicks.size(), 3u);
    // Position numbers 1, 20, 40 ...
    EXPECT_EQ(scale.minorTicks[0], 0);
    EXPECT_EQ(scale.minorTicks[1], 19);
    EXPECT_EQ(scale.minorTicks[2], 39);
    // Ticks are indexes, so 99 stands for number 100. The range's last index gets no tick, though
    // 999 would be number 1000.
    const std::vector<LONG> major = {0, 99, 199, 299, 399, 499, 599, 699, 799, 899};
    EXPECT_EQ(scale.majorTicks, major);
}

TEST(MapScale, NarrowAndSinglePositionRanges) {
    MapScale narrow = ComputeMapScale(0, 5, 1, 34, 600);
    EXPECT_EQ(narrow.majorStep, 1);
    EXPECT_TRUE(narrow.minorTicks.empty());
    EXPECT_EQ(narrow.majorTicks, (std::vector<LONG>{0, 1, 2, 3, 4}));
    const MapScale single = ComputeMapScale(7, 7, 1, 34, 600);
    EXPECT_TRUE(single.majorTicks.empty());
    // A plot narrower than one label.
    const MapScale tiny = ComputeMapScale(0, 999, 1, 34, 5);
    EXPECT_FALSE(tiny.majorTicks.empty());
    // A range of one position has no span to divide by; the result is the left edge.
    EXPECT_EQ(MapX(7, 7, 7, 50, 300), 50);
}

TEST(MapScale, TheRangeEndsLieOnThePlotsEnds) {
    EXPECT_EQ(MapX(100, 100, 900, 80, 500), 80);
    EXPECT_EQ(MapX(900, 100, 900, 80, 500), 580);
    // (500 - 100) * 500 / 800 = 250, plus the left edge of 80.
    EXPECT_EQ(MapX(500, 100, 900, 80, 500), 330);
}

TEST(TableLayout, LinesOfPositions) {
    struct Case {
        std::size_t positions;
        bool linear;
        int available;
        int lines;
    };
    // Cells 10 wide; 60 pixels hold six cells.
    const Case cases[] = {{50, false, 60, 17}, {50, true, 60, 25}, {0, false, 60, 1},
                          {3, false, 60, 1},   {4, false, 60, 2},  {5, false, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(PositionLines(c.positions, c.linear, 10, c.available), c.lines)
            << c.positions << (c.linear ? " linear" : " circular") << " in " << c.available;
}

}  // namespace
