/*
 * Draws the dimer window and a single diagram into a real window and reads pixels back at
 * positions worked out from font measurements. Distances are built up from measured heights and
 * widths, because fonts differ between systems, with fixed gaps added. The window and the computed
 * analysis are made before each test and the window is destroyed after it.
 */
#include "analyses/strands/dimer_drawing.h"

#include <QCoreApplication>
#include <string>

#include <gtest/gtest.h>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/dimer_analysis.h"
#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

constexpr int kWidth = 700;
constexpr int kHeight = 500;

// The Upper Primer ACGTTT: no 3'-dimer, the example overall dimer and no stem.
class DimerDrawingTest : public testing::Test {
protected:
    DimerDrawingTest() : m_fixture("GGATCCAAGCTTACGTTTGAATTCCCGGGTTACGTAAGCTTGGATCCTTTTAAAACCCGG") {
        m_fixture.Pool().GetUpper()->SetFromText("ACGTTT", 12, 6);
    }
    void SetUp() override {
        ASSERT_TRUE(m_wnd.Create(nullptr, "dimers", 0, CRect(0, 0, kWidth, kHeight), nullptr, 0));
        m_analysis.Prepare(m_fixture.Pool());
        m_analysis.Compute(m_fixture.Pool());
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        // Qt's deferred deletions wait for an event loop, which is not running here, so they are
        // carried out by hand before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    COLORREF Pixel(int x, int y) {
        CClientDC dc(&m_wnd);
        return dc.GetPixel(x, y);
    }

    PoolFixture m_fixture;
    DimerAnalysis m_analysis{VT_DUPLEX_UPPER};
    CWnd m_wnd;
};

TEST_F(DimerDrawingTest, BoxesStackAsTheExtentSays) {
    CClientDC dc(&m_wnd);
    const ListingFontHeights h = MeasureListingFonts(&dc);
    const int boxHeight = h.m_title + 2 * h.m_letters + 10;
    const int emptyHeight = h.m_title + 4;
    // No 3'-dimer (short box), the overall dimer (full box), then the no-stems box 26 below.
    const int firstTop = h.m_title + 13;
    // From top to bottom the parts add up to four title heights, two letter lines and 13 + 4 + 8 +
    // 10 + 26 + 4 = 65 pixels, which is the extent checked below.
    const int secondTop = firstTop + emptyHeight + 8;
    const int lastBottom = secondTop + boxHeight;
    const int hairpinTop = lastBottom + 26;
    const CSize extent = MeasureDimerWindow(&dc, m_analysis, m_fixture.Pool());
    EXPECT_EQ(extent.cy, hairpinTop + emptyHeight);

    DrawDimerWindow(&dc, m_analysis, m_fixture.Pool(), CRect(0, 0, kWidth, kHeight));
    const COLORREF white = ColorByIndex(7);
    const COLORREF background = ColorByIndex(8);
    // A column near the left edge. The probes stay two or three pixels away from each box edge, so
    // a border line does not decide the result.
    const int x = 12;
    EXPECT_EQ(Pixel(x, firstTop + emptyHeight - 2), white);
    EXPECT_EQ(Pixel(x, firstTop + emptyHeight + 3), background);
    // The overall box has its light blue title strip.
    EXPECT_EQ(Pixel(x, secondTop + 2), ColorByIndex(19));
    EXPECT_EQ(Pixel(x, lastBottom - 2), white);
    EXPECT_EQ(Pixel(x, hairpinTop - 3), background);
    EXPECT_EQ(Pixel(x, hairpinTop + 2), white);
    EXPECT_EQ(Pixel(x, hairpinTop + emptyHeight + 3), background);
    // The boxes stop 8 pixels short of the client's right edge.
    EXPECT_EQ(Pixel(kWidth - 10, secondTop + boxHeight / 2), white);
    EXPECT_EQ(Pixel(kWidth - 6, secondTop + boxHeight / 2), background);
}

TEST_F(DimerDrawingTest, RunMarksAreBlueAndOtherPairsGrey) {
    CClientDC dc(&m_wnd);
    // The diagram does not go through DrawDimerWindow here, so the ground is filled white first.
    // The check on letter 4 relies on it.
    dc.FillSolidRect(0, 0, kWidth, kHeight, ColorByIndex(7));
    DimerSearchResult result;
    result.m_strand1 = result.m_strand2 = "ACGTTT";
    result.m_length1 = result.m_length2 = 6;
    result.m_overall = {1, 2, 2, 30};  // run C G; A and T outside it pair too
    const int x = 20, y = 30;
    DrawDimerDiagram(&dc, result, kDimerOverall, FALSE, x, y);

    CFontSelector fonts(&dc);
    // The end labels and the strand letters use different fonts, so each has to be selected before
    // its text is measured.
    fonts.Select(2, 400);
    const int width5 = dc.GetTextExtent("5'", 2).cx;
    const int width3 = dc.GetTextExtent("3'", 2).cx;
    fonts.Select(0, 400);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int c = dc.GetTextExtent("A", 1).cx;
    const int a = tm.tmAscent;
    // Offset -2: strand 1 starts two cells in.
    auto centre = [&](int i) { return x + 2 * c + width5 + 3 + c * i + c / 2; };
    // A pair outside the run is probed 10 pixels below the ascent and a pair of the run 5 below
    // it, because the two marks have different shapes.
    EXPECT_EQ(Pixel(centre(0), y + a + 10), ColorByIndex(0));
    EXPECT_EQ(Pixel(centre(1), y + a + 5), ColorByIndex(2));
    EXPECT_EQ(Pixel(centre(2), y + a + 5), ColorByIndex(2));
    EXPECT_EQ(Pixel(centre(3), y + a + 10), ColorByIndex(0));
    EXPECT_EQ(Pixel(centre(4), y + a + 5), ColorByIndex(7)) << "no partner faces letter 4";
    // Six letters plus the offset of two make 8 cells; the 6 pixels are the gaps of 3 beside the
    // two labels.
    EXPECT_EQ(MeasureDimerDiagram(&dc, result, kDimerOverall), width5 + width3 + 6 + c * 8);
}

}  // namespace
