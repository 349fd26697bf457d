#include "analyses/strands/fps_drawing.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/fps_analysis.h"
#include "app/drawing/colors.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// The Upper Primer of an A/C sequence: no site on the positive strand, five on the
// negative one.
class FPSDrawingTest : public testing::Test {
protected:
    FPSDrawingTest()
        : m_fixture("CACCAACACCCAACCACACAACCCACAAACCACCCAAACACACCAACCCACAACACCAAACCCACACAACACCCACAACCA", "AC1", -10) {
        m_fixture.Pool().GetUpper()->SetFromSequence(20, 18, FALSE);
    }
    void SetUp() override {
        ASSERT_TRUE(m_wnd.Create(nullptr, "sites", 0, CRect(0, 0, 600, 900), nullptr, 0));
        m_analysis.Prepare(m_fixture.Pool());
        m_analysis.Compute();
        ASSERT_EQ(m_analysis.SiteCount(0), 0);
        ASSERT_EQ(m_analysis.SiteCount(1), 5);
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    COLORREF Pixel(int x, int y) {
        CClientDC dc(&m_wnd);
        return dc.GetPixel(x, y);
    }

    PoolFixture m_fixture;
    FPSAnalysis m_analysis{VT_FPS_UPPER};
    CWnd m_wnd;
};

TEST_F(FPSDrawingTest, NotFoundBoxThenTheSiteBoxes) {
    CClientDC dc(&m_wnd);
    const ListingFontHeights h = MeasureListingFonts(&dc);
    const int lh = h.m_title + 2;
    const int box = h.m_title + 2 * h.m_letters + 10;
    EXPECT_EQ(MeasureSiteListHeight(&dc, m_analysis, 0), h.m_title + 4);
    EXPECT_EQ(MeasureSiteListHeight(&dc, m_analysis, 1), 5 * box + 4 * 8);
    const CSize extent = MeasureFPSWindow(&dc, m_analysis);
    EXPECT_EQ(extent.cy, 2 * (2 * lh + 10) + (h.m_title + 4) + 5 * box + 4 * 8 + 24);

    EXPECT_EQ(DrawFPSWindow(&dc, m_analysis, CRect(0, 0, 600, 900)), 5);
    // The short "Not found" box below the first header.
    const int emptyTop = 2 + 2 * lh + 10;
    EXPECT_EQ(Pixel(12, emptyTop + 2), ColorByIndex(7));
    EXPECT_EQ(Pixel(12, emptyTop + h.m_title + 4 + 2), ColorByIndex(8));
    // The first site box of the negative strand with its light blue strip.
    const int firstSite = emptyTop + h.m_title + 4 + 4 + 2 * lh + 10;
    EXPECT_EQ(Pixel(12, firstSite + 2), ColorByIndex(19));
    EXPECT_EQ(Pixel(12, firstSite + box - 2), ColorByIndex(7));
}

TEST_F(FPSDrawingTest, OnlyBoxesInTheVisibleRowsAreDrawn) {
    CClientDC dc(&m_wnd);
    const ListingFontHeights h = MeasureListingFonts(&dc);
    const int lh = h.m_title + 2;
    const int box = h.m_title + 2 * h.m_letters + 10;
    const int firstSite = 2 + 2 * lh + 10 + h.m_title + 4 + 4 + 2 * lh + 10;
    // Rows from the middle of the second box to the middle of the third.
    const int top = firstSite + (box + 8) + box / 2;
    EXPECT_EQ(DrawFPSWindow(&dc, m_analysis, CRect(0, top, 600, top + box + 8)), 2);
    // Rows that end above the first site box draw none of them.
    EXPECT_EQ(DrawFPSWindow(&dc, m_analysis, CRect(0, 0, 600, firstSite - 1)), 0);
}

}  // namespace
