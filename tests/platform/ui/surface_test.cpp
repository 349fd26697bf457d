// The retained surface: what paints, when, and what stays.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

// SetUp ends with one paint counted and the pane solid blue, while later paints fill it red. In
// the tests a blue pixel therefore was left alone, a red one was painted, and a white one was
// erased or newly added.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every paint fills the whole client area red; the clip decides what changes.
        m_wnd.m_paint = [](CPaintDC& dc) { dc.FillSolidRect(0, 0, 1000, 1000, RGB(255, 0, 0)); };
        // A child window: its rectangle is its client area, with no frame around it.
        ASSERT_TRUE(CreateProbe(m_host, 200, 100));
        ASSERT_TRUE(m_wnd.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &m_host, 1));
        m_wnd.UpdateWindow();
        m_paintsAfterCreate = m_wnd.m_paints;
        CClientDC dc(&m_wnd);
        // Drawn straight through a client context, not through a paint, so m_paints stays at 1 and
        // nothing is left invalid.
        dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 255));
    }
    void TearDown() override {
        // The child goes before its host, and the flush comes last so that deletes queued by both
        // are run before the next test.
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
        FlushDeferredDeletes();
    }

    // The mask drops the alpha byte. Results read as 0xRRGGBB while COLORREF keeps red in the low
    // byte: RGB(255, 0, 0) is 0x0000FF as a COLORREF but 0xFF0000 here.
    QRgb Pixel(int x, int y) const { return SurfaceOf(m_wnd).pixel(x, y) & 0xFFFFFF; }

    ProbeWnd m_host;
    ProbeWnd m_wnd;
    int m_paintsAfterCreate = 0;
};

TEST_F(SurfaceTest, TheFirstPaintCoversTheWholeClientArea) {
    EXPECT_EQ(m_paintsAfterCreate, 1);
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 60));
    EXPECT_EQ(m_wnd.m_lastSize, CSize(100, 60));
}

TEST_F(SurfaceTest, InvalidatedPartsRepaintOnTheNextPassOrAtUpdateWindow) {
    // The right and bottom edges are exclusive: this covers x 10 to 29 and y 20 to 24, the same
    // area as QRect(10, 20, 20, 5). The blue pixels checked below lie just past its left, right
    // and bottom edges.
    const CRect part(10, 20, 30, 25);
    m_wnd.InvalidateRect(&part);
    EXPECT_EQ(m_wnd.m_paints, 1) << "painted before the loop ran";
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_paints, 2);
    EXPECT_EQ(m_wnd.m_lastPaintRect, part);
    EXPECT_FALSE(m_wnd.m_lastErase);
    // Only the invalid part took the paint; the rest kept what was drawn outside it.
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(10, 20, 20, 5), 0xFF0000), 0);
    EXPECT_EQ(Pixel(9, 20), 0x0000FFu);
    EXPECT_EQ(Pixel(30, 24), 0x0000FFu);
    EXPECT_EQ(Pixel(10, 25), 0x0000FFu);

    // Nothing pending: no paint.
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_paints, 2);

    // This time UpdateWindow is not called: the event loop alone has to deliver the pending paint.
    m_wnd.Invalidate();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_wnd.m_paints, 3);
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 60));
}

TEST_F(SurfaceTest, APaintErasesToWhiteUnlessTheWindowDeclines) {
    // With no paint handler only the erase can change pixels, so white means erased and blue means
    // left alone. The three strips do not overlap, so each still starts out blue.
    m_wnd.m_paint = nullptr;
    m_wnd.InvalidateRect(CRect(0, 0, 10, 10));
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(5, 5), kWhite);
    EXPECT_FALSE(m_wnd.m_lastErase);

    m_wnd.m_declineErase = true;
    m_wnd.InvalidateRect(CRect(20, 0, 30, 10));
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(25, 5), 0x0000FFu);
    // The flag tells the paint that the background is still to be erased: true after the window
    // declined, false above where the erase was done.
    EXPECT_TRUE(m_wnd.m_lastErase);

    // Invalidating without erase leaves the background for the paint.
    m_wnd.m_declineErase = false;
    // Erasing is allowed again here, so it is the FALSE argument alone that keeps this strip blue.
    m_wnd.InvalidateRect(CRect(40, 0, 50, 10), FALSE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(45, 5), 0x0000FFu);
}

TEST_F(SurfaceTest, APaintContextOutsideAPaintDrawsNothing) {
    // No paint is in progress, so the context gets an empty update rectangle and the green fill
    // below is clipped away entirely.
    CPaintDC dc(&m_wnd);
    dc.FillSolidRect(0, 0, 100, 60, RGB(0, 255, 0));
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(0, 0, 100, 60), 0x0000FF), 0);
    EXPECT_TRUE(CRect(dc.m_ps.rcPaint).IsRectEmpty());
}

TEST_F(SurfaceTest, ResizingKeepsThePictureAndRepaintsAll) {
    m_wnd.m_paint = nullptr;
    m_wnd.m_declineErase = true;
    // The width grows from 100 to 140 and the height shrinks from 60 to 50, so the 100 x 50
    // overlap is kept. (99, 49) is its last pixel and (100, 10) lies in the first new column,
    // which starts out white.
    m_wnd.MoveWindow(0, 0, 140, 50, FALSE);
    EXPECT_EQ(m_wnd.m_lastSize, CSize(140, 50));
    EXPECT_EQ(SurfaceOf(m_wnd).size(), QSize(140, 50));
    EXPECT_EQ(Pixel(99, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(100, 10), kWhite);
    // The whole new client area is pending although MoveWindow was told not to repaint.
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 140, 50));
}

TEST_F(SurfaceTest, AWindowComingIntoViewIsPaintedAfresh) {
    m_wnd.ShowWindow(SW_HIDE);
    m_wnd.ShowWindow(SW_SHOW);
    m_wnd.UpdateWindow();
    // One paint came from SetUp and one from the return to view. The blue picture is replaced by
    // red, so the old contents are not simply shown again.
    EXPECT_EQ(m_wnd.m_paints, 2);
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 60));
    EXPECT_EQ(Pixel(50, 30), 0xFF0000u);
}

TEST_F(SurfaceTest, AHiddenWindowHearsOfItsSizeAtOnce) {
    m_wnd.ShowWindow(SW_HIDE);
    m_wnd.MoveWindow(0, 0, 70, 30);
    // Checked without running the event loop or showing the window: the size message must arrive
    // during MoveWindow itself.
    EXPECT_EQ(m_wnd.m_lastSize, CSize(70, 30));
    CRect client;
    m_wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 70, 30));
}

TEST_F(SurfaceTest, ScrollWindowMovesThePictureAndRepaintsTheUncoveredStrip) {
    {
        CClientDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 10, 60, RGB(0, 255, 0));
        dc.FillSolidRect(90, 0, 10, 60, RGB(255, 255, 0));
    }
    // Yellow moves from x 90-99 to 80-89, green leaves on the left, and the blue from x 10 arrives
    // at x 0. The strip 90-99 has no source pixels and becomes invalid.
    m_wnd.ScrollWindow(-10, 0);
    EXPECT_EQ(Pixel(80, 30), 0xFFFF00u);
    EXPECT_EQ(Pixel(0, 30), 0x0000FFu);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(90, 0, 100, 60));
    EXPECT_EQ(Pixel(95, 30), 0xFF0000u);

    // A part still to repaint moves with the picture.
    m_wnd.InvalidateRect(CRect(50, 0, 60, 10));
    // The pending part (50, 0, 60, 10) moves down to (50, 20, 60, 30) and the scroll uncovers (0,
    // 0, 100, 20). The paint rectangle is the box around both, (0, 0, 100, 30). The yellow column
    // at x 80 only moves down, so it is still there at y 40.
    m_wnd.ScrollWindow(0, 20);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 30));
    EXPECT_EQ(Pixel(55, 25), 0xFF0000u);
    EXPECT_EQ(Pixel(80, 40), 0xFFFF00u);
}

TEST_F(SurfaceTest, AWindowTooLargeForASurfaceDrawsAndScrollsNothing) {
    // 10000 x 10000 pixels are more than one surface holds: no image is made.
    m_wnd.MoveWindow(0, 0, 10000, 10000, FALSE);
    EXPECT_TRUE(SurfaceOf(m_wnd).isNull());
    // Nothing is compared after these calls; they have to cope with the null image, both for a
    // whole scroll and for one limited by a scroll and a clip rectangle.
    m_wnd.ScrollWindow(-10, 20);
    m_wnd.ScrollWindow(0, -5, CRect(0, 0, 50, 50), CRect(0, 0, 40, 40));
    m_wnd.UpdateWindow();
    // Back to a size a surface holds: drawing works again.
    m_wnd.MoveWindow(0, 0, 100, 60, FALSE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(SurfaceOf(m_wnd).size(), QSize(100, 60));
    EXPECT_EQ(Pixel(50, 30), 0xFF0000u);
}

}  // namespace

namespace {

// Two panes side by side under a transparent overlay, and a bar above it.
class TransparentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ASSERT_TRUE(CreateProbe(m_host, 200, 100));
        ASSERT_TRUE(m_left.Create(nullptr, "left", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 40), &m_host, 111));
        ASSERT_TRUE(m_right.Create(nullptr, "right", WS_CHILD | WS_VISIBLE, CRect(50, 0, 100, 40), &m_host, 112));
        // Creation order is all that stacks the siblings here: the panes first, the overlay over
        // them, the bar last and on top. Reordering these calls would change what the cross may
        // touch.
        ASSERT_TRUE(m_overlay.CreateEx(WS_EX_TRANSPARENT, nullptr, "overlay", WS_CHILD | WS_VISIBLE,
                                       CRect(0, 0, 120, 60), &m_host, 113));
        ASSERT_TRUE(m_bar.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 50, 120, 60), &m_host, 100));
        // Pending paints run before the fills, since a paint delivered later would erase the
        // colours the tests compare.
        for (ProbeWnd* wnd : {&m_host, &m_left, &m_right, &m_bar})
            wnd->UpdateWindow();
        Fill(m_host, RGB(0, 0, 255));
        Fill(m_left, RGB(255, 0, 0));
        Fill(m_right, RGB(0, 255, 0));
        Fill(m_bar, RGB(255, 255, 0));
    }
    void TearDown() override {
        m_host.DestroyWindow();
        FlushDeferredDeletes();
    }

    static void Fill(CWnd& wnd, COLORREF color) {
        CClientDC dc(&wnd);
        // Larger than any of the windows; the clip cuts the fill to the client area.
        dc.FillSolidRect(0, 0, 1000, 1000, color);
    }
    // A cross through all of them, drawn by XOR on the overlay.
    void DrawCross() {
        CClientDC dc(&m_overlay);
        // The vertical line runs at x 10 and the horizontal one at y 20, in overlay coordinates,
        // which match the host's because the overlay sits at its origin.
        DrawXorCross(dc, 10, 20, CRect(0, 0, 120, 60));
    }
    static QRgb At(const CWnd& wnd, int x, int y) { return SurfaceOf(wnd).pixel(x, y) & 0xFFFFFF; }

    ProbeWnd m_host;
    ProbeWnd m_left;
    ProbeWnd m_right;
    ProbeWnd m_overlay;
    ProbeWnd m_bar;
};

TEST_F(TransparentTest, ItsDrawingLandsOnWhatLiesBeneathItAndNotOnWhatIsAbove) {
    const QImage host = SurfaceOf(m_host).copy();
    const QImage left = SurfaceOf(m_left).copy();
    const QImage right = SurfaceOf(m_right).copy();
    const QImage bar = SurfaceOf(m_bar).copy();
    DrawCross();
    // Red, green and blue each XOR grey.
    EXPECT_EQ(At(m_left, 30, 20), 0x7F8080u);
    EXPECT_EQ(At(m_right, 10, 20), 0x807F80u);
    EXPECT_EQ(At(m_host, 110, 20), 0x80807Fu);
    EXPECT_EQ(At(m_left, 10, 5), 0x7F8080u);
    EXPECT_EQ(At(m_host, 10, 45), 0x80807Fu);
    // The host beneath the panes and the bar above the overlay stay untouched.
    EXPECT_EQ(At(m_host, 30, 20), 0x0000FFu);
    EXPECT_EQ(At(m_host, 10, 55), 0x0000FFu);
    EXPECT_EQ(SurfaceOf(m_bar), bar);
    // The screen shows it.
    QCoreApplication::processEvents();
    const QImage shown = m_host.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(60, 20) & 0xFFFFFF, 0x807F80u);
    EXPECT_EQ(shown.pixel(60, 30) & 0xFFFFFF, 0x00FF00u);

    // XOR with the same grey twice gives back the first value, so a second cross must restore the
    // three surfaces exactly.
    DrawCross();
    EXPECT_EQ(SurfaceOf(m_host), host);
    EXPECT_EQ(SurfaceOf(m_left), left);
    EXPECT_EQ(SurfaceOf(m_right), right);
}

TEST_F(TransparentTest, AHiddenPaneIsNotDrawnOn) {
    m_right.ShowWindow(SW_HIDE);
    const QImage right = SurfaceOf(m_right).copy();
    DrawCross();
    EXPECT_EQ(SurfaceOf(m_right), right);
    // With the pane hidden the host is what lies beneath the overlay at x 60, so its blue takes
    // the XOR instead.
    EXPECT_EQ(At(m_host, 60, 20), 0x80807Fu);
}

}  // namespace
