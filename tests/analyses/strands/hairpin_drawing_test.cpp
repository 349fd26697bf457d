/*
 * Checks the layout and painting of the hairpin window. The first test covers the pure arithmetic
 * that turns visible rows into a range of blocks. The others prepare and compute an analysis,
 * measure and draw it on a real window, and read single pixels back to see where strips, rules and
 * gaps fell. Expected positions are built from the measured block height, so they do not depend on
 * the font size.
 */
#include "analyses/strands/hairpin_drawing.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/hairpin_analysis.h"
#include "app/drawing/colors.h"
#include "app/viewers/analysis_header.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

TEST(VisibleHairpinBlocksTest, OnlyTheRowsShown) {
    // Blocks of 50 pixels every 58, the first at 8.
    const struct {
        // Block n starts at 8 + 58 * n. For rows 116 to 216, block 1 ends at 116 and still counts,
        // block 3 starts at 182, and the range runs one further to 4. With no blocks the last
        // index is -1, below the first, so a loop over the range does nothing.
        int count, top, bottom, first, last;
    } cases[] = {
        {10, 0, 100, 0, 2},    // rows 0..99 show blocks 0 and 1, one more below
        {10, 116, 216, 1, 4},  // block 1 ends at 116; block 2 starts at 124
        {10, 500, 700, 8, 9},  // limited to the last block
        {200, 5800, 5900, 99, 102}, {0, 0, 100, 0, -1},
    };
    for (const auto& c : cases) {
        const HairpinBlockRange range = VisibleHairpinBlocks(c.count, 50, c.top, c.bottom);
        EXPECT_EQ(range.m_first, c.first) << c.top;
        EXPECT_EQ(range.m_last, c.last) << c.top;
    }
}

class HairpinDrawingTest : public testing::Test {
protected:
    HairpinDrawingTest() : m_fixture("ACGTACGTACGT") {
        m_fixture.Pool().GetUpper()->SetFromText("GGATCCTTTTGGATCC", 0, 16);
    }
    void SetUp() override {
        ASSERT_TRUE(m_wnd.Create(nullptr, "hairpins", 0, CRect(0, 0, 500, 300), nullptr, 0));
        m_analysis.Prepare(m_fixture.Pool());
        m_analysis.Compute(m_fixture.Pool());
        ASSERT_EQ(m_analysis.m_count, 10);
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        // Qt deletes such objects only when the event loop handles the deferred delete, and no
        // loop runs here, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    COLORREF Pixel(int x, int y) {
        CClientDC dc(&m_wnd);
        return dc.GetPixel(x, y);
    }

    PoolFixture m_fixture;
    HairpinAnalysis m_analysis{VT_HAIRPIN_UPPER};
    CWnd m_wnd;
};

TEST_F(HairpinDrawingTest, ExtentCoversEveryBlockAndPaintDrawsTheVisibleOnes) {
    CClientDC dc(&m_wnd);
    const int h = HairpinBlockHeight(&dc);
    const CSize extent = MeasureHairpinWindow(&dc, m_analysis);
    EXPECT_EQ(extent.cy, 8 + 10 * (h + 8));
    EXPECT_GT(extent.cx, 2 * 8);

    const HairpinBlockRange range = DrawHairpinWindow(&dc, m_analysis, CRect(0, 0, 500, 300));
    EXPECT_EQ(range.m_first, 0);
    // The same rule as for the block range: the block at the bottom edge plus one more, limited to
    // the last index, 9.
    EXPECT_EQ(range.m_last, std::min(9, (300 - 8) / (h + 8) + 1));
    // The first block: light blue header strip, the rule below it, white below that.
    const COLORREF strip = ColorByIndex(19);
    EXPECT_EQ(Pixel(12, 8 + 2), strip);
    EXPECT_EQ(Pixel(12, 8 + h - 3), ColorByIndex(7));
    EXPECT_EQ(Pixel(12, 8 + h + 4), ColorByIndex(8)) << "8 pixels between blocks";
    // The position column's rule stands at its offset inside the picture part.
    const int column = HairpinPositionColumn(&dc, m_analysis);
    EXPECT_EQ(Pixel(8 + column, 8 + h - 4), ColorByIndex(1));
    EXPECT_NE(Pixel(8 + column + 2, 8 + h - 4), ColorByIndex(1));
}

TEST_F(HairpinDrawingTest, NoStemsShowsTheNoteSizedExtent) {
    // Clearing the count after Compute gives the empty case without a second strand. The extent is
    // then the note with a margin of 8 on each side.
    m_analysis.m_count = 0;
    CClientDC dc(&m_wnd);
    const CSize note = MeasureNoStemsNote(&dc, 3);
    EXPECT_EQ(MeasureHairpinWindow(&dc, m_analysis), CSize(note.cx + 16, note.cy + 16));
    const HairpinBlockRange range = DrawHairpinWindow(&dc, m_analysis, CRect(0, 0, 500, 300));
    EXPECT_LT(range.m_last, range.m_first);
}

}  // namespace
