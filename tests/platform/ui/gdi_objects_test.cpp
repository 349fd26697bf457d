// Drawing objects apart from a context: what they are made with is what they
// describe, and what shapes a context draws with them.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

TEST(GdiObjects, AFontMadeFieldByFieldDescribesThoseFields) {
    CFont font;
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Courier New"));
    LOGFONT described{};
    ASSERT_TRUE(font.GetLogFont(&described));
    // The height comes back with its sign, which matters: a negative value asks for a character
    // height, a positive one for a cell height.
    EXPECT_EQ(described.lfHeight, -13);
    EXPECT_EQ(described.lfWeight, FW_BOLD);
    EXPECT_EQ(described.lfItalic, TRUE);
    EXPECT_EQ(described.lfCharSet, SYMBOL_CHARSET);
    EXPECT_STREQ(described.lfFaceName, "Courier New");
    // A second creation of the same object fails, as the framework's does.
    EXPECT_FALSE(font.CreateFont(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, 0, 0, 0, 0, 0, "Arial"));
}

TEST(GdiObjects, RegionsFromARectangleAndMoved) {
    CRgn region;
    const CRect rect(10, 10, 30, 20);
    ASSERT_TRUE(region.CreateRectRgnIndirect(&rect));
    // The left and top edges belong to the region but the right and bottom ones do not, so x runs
    // from 10 to 29 and the point at x = 30 is outside.
    EXPECT_TRUE(region.PtInRegion(10, 10));
    EXPECT_FALSE(region.PtInRegion(30, 10));
    EXPECT_EQ(region.OffsetRgn(5, -10), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(region.GetRgnBox(&box), SIMPLEREGION);
    // Moved by 5 and -10, the edges 10, 10, 30, 20 become 15, 0, 35, 10. The point (10, 10) now
    // lies left of the region.
    EXPECT_EQ(box, CRect(15, 0, 35, 10));
    EXPECT_FALSE(region.PtInRegion(10, 10));
}

TEST(GdiObjects, StockObjectsAreKnownAsSuch) {
    EXPECT_TRUE(GetStockObject(WHITE_BRUSH)->IsStockObject());
    CBrush own(RGB(1, 2, 3));
    EXPECT_FALSE(own.IsStockObject());
}

// Gives each test an 80 by 60 window and reads its drawing surface back pixel by pixel.
class DCShapesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateProbe(m_wnd, 80, 60)); }
    void TearDown() override {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
    }
    // The mask drops the alpha byte. The result has red in the high byte, unlike an RGB() value,
    // so RGB(255, 0, 0) reads back as 0xFF0000.
    QRgb Pixel(int x, int y) const { return SurfaceOf(m_wnd).pixel(x, y) & 0xFFFFFF; }
    ProbeWnd m_wnd;
};

TEST_F(DCShapesTest, EllipsesAndPolygonsFillInsideTheirOutline) {
    {
        // The inner block ends the context before any pixel is read back.
        CClientDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 80, 60, RGB(255, 255, 255));
        CBrush red(RGB(255, 0, 0));
        CBrush* old = dc.SelectObject(&red);
        dc.Ellipse(CRect(0, 0, 40, 30));
        const POINT triangle[] = {{50, 10}, {78, 10}, {64, 50}};
        dc.Polygon(triangle, 3);
        // The brush is declared after the context and so is destroyed before it; putting the old
        // one back keeps the context from holding a dead brush.
        dc.SelectObject(old);
    }
    EXPECT_EQ(Pixel(20, 15), 0xFF0000u);  // the ellipse's middle
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFu);    // its bounding box's corner stays
    EXPECT_EQ(Pixel(64, 20), 0xFF0000u);  // inside the triangle
    // This point lies within the triangle's bounding box, but at y = 45 the left edge has already
    // moved in to about x = 62, so a fill of the whole box would be caught.
    EXPECT_EQ(Pixel(52, 45), 0xFFFFFFu);  // beside it
}

TEST_F(DCShapesTest, AMemoryContextDrawsOnItsBitmapUntilDeleted) {
    CClientDC screen(&m_wnd);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 10, 10));
    memory.SelectObject(&bitmap);
    EXPECT_EQ(memory.GetCurrentBitmap(), &bitmap);
    memory.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    // The bitmap's own image is examined, which shows that the drawing went to the bitmap selected
    // into the memory context.
    EXPECT_EQ(bitmap.Image()->image.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(memory.DeleteDC());
    EXPECT_EQ(memory.GetCurrentBitmap(), nullptr);
    // The first call has already released the context, so a second one has nothing to delete and
    // reports failure.
    EXPECT_FALSE(memory.DeleteDC());
}

TEST_F(DCShapesTest, AWindowContextDrawsOnTheWindow) {
    {
        // Unlike the client context used above, this one covers the whole window; the drawing must
        // still arrive on the same surface that Pixel reads.
        CWindowDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 5, 5, RGB(0, 128, 0));
    }
    EXPECT_EQ(Pixel(2, 2), 0x008000u);
}

}  // namespace
