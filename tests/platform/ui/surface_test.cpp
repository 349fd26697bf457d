// The retained surface: what paints, when, and what stays.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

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
        dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 255));
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
        FlushDeferredDeletes();
    }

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

    m_wnd.Invalidate();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_wnd.m_paints, 3);
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 60));
}

TEST_F(SurfaceTest, APaintErasesToWhiteUnlessTheWindowDeclines) {
    m_wnd.m_paint = nullptr;
    m_wnd.InvalidateRect(CRect(0, 0, 10, 10));
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(5, 5), kWhite);
    EXPECT_FALSE(m_wnd.m_lastErase);

    m_wnd.m_declineErase = true;
    m_wnd.InvalidateRect(CRect(20, 0, 30, 10));
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(25, 5), 0x0000FFu);
    EXPECT_TRUE(m_wnd.m_lastErase);

    // Invalidating without erase leaves the background for the paint.
    m_wnd.m_declineErase = false;
    m_wnd.InvalidateRect(CRect(40, 0, 50, 10), FALSE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(Pixel(45, 5), 0x0000FFu);
}

TEST_F(SurfaceTest, APaintContextOutsideAPaintDrawsNothing) {
    CPaintDC dc(&m_wnd);
    dc.FillSolidRect(0, 0, 100, 60, RGB(0, 255, 0));
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(0, 0, 100, 60), 0x0000FF), 0);
    EXPECT_TRUE(CRect(dc.m_ps.rcPaint).IsRectEmpty());
}

TEST_F(SurfaceTest, ResizingKeepsThePictureAndRepaintsAll) {
    m_wnd.m_paint = nullptr;
    m_wnd.m_declineErase = true;
    m_wnd.MoveWindow(0, 0, 140, 50, FALSE);
    EXPECT_EQ(m_wnd.m_lastSize, CSize(140, 50));
    EXPECT_EQ(SurfaceOf(m_wnd).size(), QSize(140, 50));
    EXPECT_EQ(Pixel(99, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(100, 10), kWhite);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 140, 50));
}

TEST_F(SurfaceTest, AHiddenWindowHearsOfItsSizeAtOnce) {
    m_wnd.ShowWindow(SW_HIDE);
    m_wnd.MoveWindow(0, 0, 70, 30);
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
    m_wnd.ScrollWindow(-10, 0);
    EXPECT_EQ(Pixel(80, 30), 0xFFFF00u);
    EXPECT_EQ(Pixel(0, 30), 0x0000FFu);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(90, 0, 100, 60));
    EXPECT_EQ(Pixel(95, 30), 0xFF0000u);

    // A part still to repaint moves with the picture.
    m_wnd.InvalidateRect(CRect(50, 0, 60, 10));
    m_wnd.ScrollWindow(0, 20);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_lastPaintRect, CRect(0, 0, 100, 30));
    EXPECT_EQ(Pixel(55, 25), 0xFF0000u);
    EXPECT_EQ(Pixel(80, 40), 0xFFFF00u);
}

}  // namespace
