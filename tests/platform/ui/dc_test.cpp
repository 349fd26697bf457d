/*
 * Draws through device contexts and reads the resulting pixels back, to pin down which pixels each
 * call touches and in what colour. Most tests share a fixture with a 120 by 80 window: they draw
 * through a CClientDC on it and look at its surface directly, while others draw into a bitmap
 * selected into a memory context. Expected pixels are written 0xRRGGBB, the order of QRgb, whereas
 * colours passed to the contexts are built with RGB(). Where no literal is given, results are
 * compared with an earlier copy of the surface or with a QPainter doing the same drawing on random
 * pictures.
 */
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dc.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// Has no alpha byte, because Pixel masks that byte away before comparing.
constexpr QRgb kWhite = 0xFFFFFF;

class DCTest : public ::testing::Test {
protected:
    // The window is painted once before the test body, so drawing starts from a finished white
    // surface and no first paint comes later to cover it.
    void SetUp() override {
        ASSERT_TRUE(CreateProbe(m_wnd, 120, 80));
        m_wnd.UpdateWindow();
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
    }

    // Something to draw over: colour bands and a black frame.
    void DrawBackdrop() {
        // The lower right quarter is left white, so a drawing mode meets two mixed colours, white
        // and, along the frame, black.
        CClientDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 60, 80, RGB(200, 30, 90));
        dc.FillSolidRect(60, 0, 60, 40, RGB(10, 160, 220));
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(CRect(5, 5, 115, 75), &black);
    }

    // Reads the surface itself and not the screen, so a drawing can be checked while its context
    // is still open and before any repaint.
    QRgb Pixel(int x, int y) const { return SurfaceOf(m_wnd).pixel(x, y) & 0xFFFFFF; }

    ProbeWnd m_wnd;
};

struct TwiceCase {
    const char* name;
    std::function<void(CDC&)> draw;
    // Found by GoogleTest when it prints a parameter, so a failure names the case instead of
    // dumping the bytes of the struct.
    friend void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.name; }
};

class DrawTwiceTest : public DCTest, public ::testing::WithParamInterface<TwiceCase> {};

// Cursors drawn with these modes vanish when drawn again.
TEST_P(DrawTwiceTest, LeavesTheSurfaceAsItWas) {
    DrawBackdrop();
    // A copy of its own, because SurfaceOf gives the live surface that the two drawings below go
    // on to change.
    const QImage before = SurfaceOf(m_wnd).copy();
    {
        // Each drawing gets its own context, so the second starts from the default pen, brush and
        // mode and owes nothing to the state the first one left.
        CClientDC dc(&m_wnd);
        GetParam().draw(dc);
    }
    // Without this check a drawing that did nothing at all would pass the comparison at the end.
    EXPECT_NE(SurfaceOf(m_wnd), before) << "the first drawing changed nothing";
    {
        CClientDC dc(&m_wnd);
        GetParam().draw(dc);
    }
    EXPECT_EQ(SurfaceOf(m_wnd), before);
}

// Each case uses an operation that undoes itself. With a white pen under R2_XORPEN, for example,
// the backdrop's 0xC81E5A becomes 0x37E1A5, and a second pass turns it back into 0xC81E5A. A new
// case has to keep this property, and must also change at least one pixel of the backdrop.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawTwiceTest,
    ::testing::Values(TwiceCase{"XorCrossHair", [](CDC& dc) { DrawXorCross(dc, 30, 50, CRect(0, 0, 31, 80)); }},
                      TwiceCase{"XorPolylineAndWidePen",
                                [](CDC& dc) {
                                    CPen pen(PS_SOLID, 3, RGB(255, 255, 255));
                                    dc.SelectObject(&pen);
                                    dc.SetROP2(R2_XORPEN);
                                    const POINT points[] = {{2, 70}, {40, 10}, {80, 60}, {118, 3}};
                                    dc.Polyline(points, 4);
                                    // The pen ends with this lambda while the context lives on in
                                    // the test, so a stock pen takes its place first.
                                    dc.SelectStockObject(BLACK_PEN);
                                }},
                      TwiceCase{"NotXorMarker",
                                [](CDC& dc) {
                                    CBrush brush(RGB(128, 128, 128));
                                    // Under R2_NOTXORPEN a white pen leaves a pixel as it is,
                                    // since NOT (d XOR 0xFF) is d again. What changes in this case
                                    // is the inside, filled with the grey brush.
                                    dc.SelectStockObject(WHITE_PEN);
                                    dc.SelectObject(&brush);
                                    dc.SetROP2(R2_NOTXORPEN);
                                    dc.Rectangle(20, 30, 90, 45);
                                    dc.SelectStockObject(WHITE_BRUSH);
                                }},
                      TwiceCase{"NotLine",
                                [](CDC& dc) {
                                    // This mode inverts the destination and ignores the pen's
                                    // colour, so no pen needs selecting.
                                    dc.SetROP2(R2_NOT);
                                    dc.MoveTo(0, 0);
                                    dc.LineTo(119, 79);
                                }},
                      TwiceCase{"InvertRect", [](CDC& dc) { dc.InvertRect(CRect(10, 10, 100, 30)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DCTest, LinesAndRectanglesLeaveOutTheirRightAndBottomEdges) {
    CClientDC dc(&m_wnd);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    EXPECT_EQ(Pixel(10, 10), 0u);
    EXPECT_EQ(Pixel(19, 10), 0u);
    EXPECT_EQ(Pixel(20, 10), kWhite);
    // The end pixel is not drawn, yet the current position moves onto it. A following LineTo
    // starts there, so a joint between two lines is drawn once, which matters in the XOR modes.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 10));

    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    // The corner (40, 30) is exclusive: the rectangle covers columns 30 to 39 and rows 20 to 29,
    // and the outline lies inside that area.
    dc.Rectangle(30, 20, 40, 30);
    // Outline on the first and last columns and rows inside, the brush within.
    EXPECT_EQ(Pixel(30, 20), 0u);
    EXPECT_EQ(Pixel(39, 29), 0u);
    EXPECT_EQ(Pixel(40, 25), kWhite);
    EXPECT_EQ(Pixel(35, 30), kWhite);
    EXPECT_EQ(Pixel(31, 21), 0xFF0000u);
    EXPECT_EQ(Pixel(38, 28), 0xFF0000u);

    dc.FillRect(CRect(50, 20, 53, 22), &red);
    EXPECT_EQ(Pixel(52, 21), 0xFF0000u);
    EXPECT_EQ(Pixel(53, 21), kWhite);
    EXPECT_EQ(Pixel(52, 22), kWhite);
}

TEST_F(DCTest, ASlantedLineTakesThePixelsNearestItAndLeavesOutItsEnd) {
    // Worked out by hand on squared paper.
    struct Case {
        CPoint from, to;
        std::vector<CPoint> pixels;
    };
    // From (0,0) to (5,2) the ideal rows at x = 1 to 4 are 0.4, 0.8, 1.2 and 1.6, which round to
    // 0, 1, 1 and 2. Drawn backwards, the line takes the same pixels in between but leaves out the
    // other end. From (0,0) to (4,1) there is a tie at x = 2, where 0.5 goes to row 1. A line from
    // a point to itself draws nothing.
    const Case cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {{0, 4}, {4, 0}, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        CClientDC dc(&m_wnd);
        // The cases share one window, so the previous line has to be wiped out first.
        dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
        // Keeps five pixels free to the left and above, so that a pixel drawn before the start of
        // a line would still fall inside the scanned square and fail the comparison.
        const CPoint shift(5, 5);
        dc.MoveTo(c.from.x + shift.x, c.from.y + shift.y);
        dc.LineTo(c.to.x + shift.x, c.to.y + shift.y);
        std::vector<CPoint> drawn;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (Pixel(x, y) == 0u)
                    drawn.emplace_back(x - shift.x, y - shift.y);
        std::vector<CPoint> expected = c.pixels;
        const auto byRow = [](const CPoint& l, const CPoint& r) { return l.y != r.y ? l.y < r.y : l.x < r.x; };
        // The table lists pixels in drawing direction, while the scan above collects them row by
        // row; sorting gives both lists the same order.
        std::sort(expected.begin(), expected.end(), byRow);
        EXPECT_EQ(drawn, expected) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST_F(DCTest, StyledPensShowTheBackgroundInTheirGapsOnlyWhenOpaque) {
    CClientDC dc(&m_wnd);
    // Green surface, blue pen and yellow background are three different colours, so each pixel of
    // a line tells whether it is a dot, an untouched gap or a filled gap.
    dc.FillSolidRect(0, 0, 120, 80, RGB(0, 255, 0));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
    dc.SelectObject(&dotted);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 10);
    dc.LineTo(100, 10);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(0, 20);
    dc.LineTo(100, 20);
    int blue = 0;
    int green = 0;
    int yellow = 0;
    for (int x = 0; x < 100; ++x) {
        blue += Pixel(x, 10) == 0x0000FFu;
        green += Pixel(x, 10) == 0x00FF00u;
        yellow += Pixel(x, 20) == 0xFFFF00u;
    }
    EXPECT_GT(blue, 30);
    EXPECT_GT(green, 30);
    // Each of the 100 pixels is purely pen or purely surface, so no blended colours appear along
    // the line.
    EXPECT_EQ(blue + green, 100);
    // Both lines start at x 0 with the same pen, so the pattern falls alike and the opaque line
    // must fill exactly as many gaps as the transparent one left open.
    EXPECT_EQ(yellow, green);

    CPen none(PS_NULL, 1, 0);
    dc.SelectObject(&none);
    dc.MoveTo(0, 30);
    dc.LineTo(100, 30);
    // A PS_NULL pen draws nothing even though the background mode is still OPAQUE at this point.
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(0, 30, 100, 1), 0x00FF00), 0);
}

TEST_F(DCTest, TextDrawnOutsidePaintReachesTheSurfaceAndTheScreen) {
    {
        CClientDC dc(&m_wnd);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(120, "Courier New"));
        dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, "ACGT");
        // The font is declared after the context and so is destroyed before it. Selecting a stock
        // font first means the context isn't left holding an object that is gone.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    const QRect text(10, 10, 40, 16);
    EXPECT_GT(CountOtherThan(SurfaceOf(m_wnd), text, kWhite), 20);
    // A region well away from the text, to catch a drawing that spills over or fills more than its
    // letters.
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(60, 40, 60, 40), kWhite), 0);
    // What the widget shows is the surface.
    QCoreApplication::processEvents();
    // Grabbing makes the widget render itself, so this checks the way from the surface to the
    // display and not the surface a second time.
    const QImage shown = m_wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountOtherThan(shown, text, kWhite), 20);
    EXPECT_EQ(shown.pixel(15, 60) & 0xFFFFFF, kWhite);
}

TEST_F(DCTest, TextAlignsOnItsAnchorAndFillsItsCellWhenOpaque) {
    CClientDC dc(&m_wnd);
    CFont font;
    font.CreatePointFont(95, "MS Sans Serif");
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    const CSize extent = dc.GetTextExtent("Tm", 2);
    EXPECT_EQ(extent.cy, tm.tmHeight);

    dc.SetBkColor(RGB(0, 0, 255));
    dc.SetBkMode(OPAQUE);
    // The anchor becomes the right end of the baseline. The cell then covers columns 100 - cx to
    // 99 and rows 50 - tmAscent to 50 + tmDescent - 1, and the checks below probe two opposite
    // corners and the pixels just outside.
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.TextOut(100, 50, "Tm");
    // The cell ends at x 100 and its top is one ascent above the baseline.
    EXPECT_EQ(Pixel(100 - extent.cx, 50 - tm.tmAscent), 0x0000FFu);
    EXPECT_EQ(Pixel(99, 50 + tm.tmDescent - 1), 0x0000FFu);
    EXPECT_EQ(Pixel(100, 50), kWhite);
    EXPECT_EQ(Pixel(99, 50 - tm.tmAscent - 1), kWhite);
    EXPECT_EQ(Pixel(100 - extent.cx - 1, 50), kWhite);
}

TEST_F(DCTest, DrawTextMeasuresWithoutDrawingAndHidesThePrefixMark) {
    CClientDC dc(&m_wnd);
    CFont font;
    font.CreatePointFont(95, "MS Sans Serif");
    dc.SelectObject(&font);
    // Starts with no size; DT_CALCRECT keeps the top left corner at (10, 10) and moves the other
    // two edges to fit the text.
    CRect measured(10, 10, 10, 10);
    const int height = dc.DrawText("&Sort", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, dc.GetTextExtent("Sort").cy);
    EXPECT_EQ(measured, CRect(10, 10, 10 + dc.GetTextExtent("Sort").cx, 10 + height));
    CRect literal(0, 0, 0, 0);
    // With DT_NOPREFIX the ampersand is an ordinary character, so it adds to the width instead of
    // marking the next letter.
    dc.DrawText("&Sort", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), dc.GetTextExtent("&Sort").cx);
    // Both calls so far only measured, so the whole window must still be white.
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(0, 0, 120, 80), kWhite), 0);

    // Centred in the box, clipped to it.
    dc.SetBkMode(TRANSPARENT);
    CRect box(20, 20, 100, 60);
    dc.DrawText("Sort", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const int width = dc.GetTextExtent("Sort").cx;
    // The box is 80 wide, so a text 24 pixels wide, for instance, would start at 20 + 28 = 48.
    const int left = 20 + (80 - width) / 2;
    EXPECT_GT(CountOtherThan(SurfaceOf(m_wnd), QRect(left, 20, width, 40), kWhite), 10);
    // Stops one column short of the text: with left at 48 it covers columns 20 to 46, leaving
    // column 47 for a glyph edge that reaches slightly past its cell.
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(20, 20, left - 21, 40), kWhite), 0);
    EXPECT_EQ(CountOtherThan(SurfaceOf(m_wnd), QRect(0, 0, 120, 20), kWhite), 0);
}

TEST_F(DCTest, ExtTextOutFillsItsRectangleWhenOpaque) {
    CClientDC dc(&m_wnd);
    dc.SetBkColor(RGB(0, 255, 0));
    // ETO_OPAQUE fills the rectangle with the background colour whatever the background mode is;
    // TRANSPARENT is set here to show that the flag alone decides.
    dc.SetBkMode(TRANSPARENT);
    const CRect rect(5, 5, 100, 40);
    dc.ExtTextOut(10, 10, ETO_OPAQUE | ETO_CLIPPED, &rect, "GC%", 3);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(99, 39), 0x00FF00u);
    EXPECT_EQ(Pixel(100, 39), kWhite);
    EXPECT_GT(CountOtherThan(SurfaceOf(m_wnd), QRect(10, 10, 30, 20), 0x00FF00), 10);
}

TEST_F(DCTest, PointFontsTakeTheirPixelHeightAtNinetySixDotsPerInch) {
    struct Case {
        int tenths;
        const char* face;
        LONG height;
    };
    // At 96 dots per inch the height is tenths * 96 / 720, rounded: 120 gives 16, 85 gives 11.33
    // and so 11, 95 gives 12.67 and so 13, and 70 gives 9.33 and so 9. The minus sign marks a
    // character height, which excludes internal leading.
    const Case cases[] = {
        {120, "Courier New", -16}, {85, "Courier New", -11}, {95, "MS Sans Serif", -13}, {70, "MS Serif", -9}};
    CClientDC dc(&m_wnd);
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, c.face, &dc));
        LOGFONT logFont{};
        ASSERT_TRUE(font.GetLogFont(&logFont));
        EXPECT_EQ(logFont.lfHeight, c.height) << c.tenths;
        EXPECT_STREQ(logFont.lfFaceName, c.face);
        dc.SelectObject(&font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // Checks the font actually realised, not just the numbers stored in its LOGFONT: the cell
        // without internal leading must be the requested character height.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << c.face;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // The font ends with this pass of the loop while the context is used for the next one, so
        // it is deselected here.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    // Courier New stands for a fixed-pitch face: every letter is as wide.
    CFont courier;
    courier.CreatePointFont(85, "Courier New");
    dc.SelectObject(&courier);
    EXPECT_EQ(dc.GetTextExtent("i", 1).cx, dc.GetTextExtent("W", 1).cx);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The low bit of tmPitchAndFamily works the other way round from its Win32 name,
    // TMPF_FIXED_PITCH: it is set for variable-pitch fonts and clear for fixed-pitch ones.
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0);
    dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(DCTest, ASymbolFontDrawsItsLettersAsGreekOnes) {
    LOGFONT symbol{};
    // CreatePointFontIndirect reads lfHeight as tenths of a point, so this is 9.5 points and
    // matches the 95 given to the Greek font below.
    symbol.lfHeight = 95;
    symbol.lfCharSet = SYMBOL_CHARSET;
    std::strcpy(symbol.lfFaceName, "Symbol");
    CFont symbolFont;
    ASSERT_TRUE(symbolFont.CreatePointFontIndirect(&symbol));
    CFont greekFont;
    ASSERT_TRUE(greekFont.CreatePointFont(95, "DejaVu Sans"));
    CClientDC dc(&m_wnd);
    dc.SelectObject(&symbolFont);
    dc.TextOut(10, 10, "D");
    dc.SelectObject(&greekFont);
    dc.TextOut(60, 10, "\xCE\x94");  // capital delta
    dc.SelectStockObject(SYSTEM_FONT);
    const QImage& surface = SurfaceOf(m_wnd);
    // Makes sure something was drawn; two empty squares would also compare equal in the next
    // check.
    EXPECT_GT(CountOtherThan(surface, QRect(10, 10, 20, 20), kWhite), 5);
    // The two letters are drawn on the same row 50 pixels apart, so equal squares mean the same
    // glyph at the same place in its cell.
    EXPECT_EQ(surface.copy(10, 10, 20, 20), surface.copy(60, 10, 20, 20));
}

TEST_F(DCTest, SelectionHandsBackThePreviousObject) {
    CClientDC dc(&m_wnd);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentFont(), GetStockObject(SYSTEM_FONT));
    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    EXPECT_EQ(dc.SelectObject(&pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectStockObject(NULL_PEN), &pen);
    // Never created, so it has no handle. Selecting it must fail with nullptr and leave the
    // NULL_PEN selected before it in place.
    CPen unmade;
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(NULL_PEN));

    // Stock objects stay; made ones go.
    EXPECT_FALSE(GetStockObject(WHITE_BRUSH)->DeleteObject());
    EXPECT_NE(GetStockObject(WHITE_BRUSH)->GetSafeHandle(), nullptr);
    // The pen was replaced by NULL_PEN above, so no context has it selected when it is deleted.
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    // Index 9 is a gap in the Win32 numbering of stock objects, between NULL_PEN and
    // OEM_FIXED_FONT.
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(DCTest, RestoreDCBringsBackObjectsColoursModesAndClip) {
    CClientDC dc(&m_wnd);
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    // SaveDC returns the level it saved, counting from 1; that number is used further down to
    // return straight to this state.
    const int saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    dc.SelectStockObject(WHITE_PEN);
    dc.SetBkMode(OPAQUE);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextColor(RGB(1, 1, 1));
    dc.IntersectClipRect(0, 0, 10, 10);
    dc.SaveDC();
    dc.SetTextAlign(TA_CENTER);
    // A negative argument counts back from the newest save. This undoes only the text alignment,
    // because the XOR mode was set before that second SaveDC and belongs to the state it stored.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    // A positive argument names a level, here the first one, so everything changed since then goes
    // back, including the clip.
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 120, 80));
    // Restoring level 1 also removed it from the stack, so it can't be restored a second time.
    EXPECT_FALSE(dc.RestoreDC(1));
}

TEST_F(DCTest, ClippingLimitsEveryDrawing) {
    CClientDC dc(&m_wnd);
    EXPECT_EQ(dc.IntersectClipRect(10, 10, 50, 50), SIMPLEREGION);
    // Cutting a hole in the middle leaves an area that is no longer a single rectangle, hence
    // COMPLEXREGION.
    EXPECT_EQ(dc.ExcludeClipRect(20, 20, 30, 30), COMPLEXREGION);
    dc.FillSolidRect(0, 0, 120, 80, RGB(0, 0, 0));
    const QImage& surface = SurfaceOf(m_wnd);
    // The clip is a 40 by 40 square with a 10 by 10 hole. Inside the square the 100 pixels of the
    // hole stay white, and in the whole window 1600 - 100 = 1500 pixels turn black.
    EXPECT_EQ(CountOtherThan(surface, QRect(10, 10, 40, 40), 0), 100);
    EXPECT_EQ(CountOtherThan(surface, QRect(0, 0, 120, 80), kWhite), 40 * 40 - 100);

    CRgn region;
    region.CreateRectRgn(60, 0, 70, 10);
    // Selecting a region replaces the clip instead of intersecting with it: this one lies wholly
    // outside the 10 to 50 square used before, and yet it isn't empty.
    EXPECT_EQ(dc.SelectClipRgn(&region), SIMPLEREGION);
    // The viewport origin moves drawing, not the region.
    dc.SetViewportOrg(5, 0);
    CRect box;
    // The clip region stays in device pixels while the box is reported in logical coordinates, so
    // with the origin at 5 the columns 60 to 70 read as 55 to 65.
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(55, 0, 65, 10));
    dc.FillSolidRect(0, 0, 200, 200, RGB(255, 0, 0));
    EXPECT_EQ(Pixel(60, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(70, 0), kWhite);
    // A null region removes the clip, and the box becomes the whole window, again shifted by the
    // origin: 0 to 120 reads as -5 to 115.
    dc.SelectClipRgn(nullptr);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(-5, 0, 115, 80));
}

TEST_F(DCTest, RegionsCombine) {
    CRgn a;
    CRgn b;
    CRgn result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that must already exist, so an empty one is made first.
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    result.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(result.PtInRegion(14, 14));
    // The point (14, 0) lies in the bounding box of the union but in neither square, so a test
    // against the box alone would wrongly accept it.
    EXPECT_FALSE(result.PtInRegion(14, 0));
    EXPECT_EQ(result.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
}

TEST_F(DCTest, AMemoryBitmapBlitsOntoTheWindow) {
    CClientDC dc(&m_wnd);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 4));
    // The bitmap selected before is kept and put back at the end, so that the local bitmap is not
    // still selected when it is destroyed ahead of the memory context.
    CBitmap* original = memory.SelectObject(&bitmap);
    ASSERT_NE(original, nullptr);
    memory.FillSolidRect(0, 0, 8, 4, RGB(0, 128, 0));
    memory.SetPixel(7, 3, RGB(255, 255, 255));
    EXPECT_EQ(memory.GetPixel(7, 3), RGB(255, 255, 255));
    // Column 8 is just past the 8-pixel bitmap; reading outside gives CLR_INVALID and not a
    // colour.
    EXPECT_EQ(memory.GetPixel(8, 0), CLR_INVALID);
    BITMAP info{};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 4);

    EXPECT_TRUE(dc.BitBlt(50, 60, 8, 4, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel(50, 60), 0x008000u);
    EXPECT_EQ(Pixel(57, 63), kWhite);
    EXPECT_EQ(Pixel(56, 63), 0x008000u);
    EXPECT_EQ(Pixel(58, 60), kWhite);
    // XORs the same source onto the pixels it has just been copied to, so each of them becomes 0,
    // or black.
    EXPECT_TRUE(dc.BitBlt(50, 60, 8, 4, &memory, 0, 0, SRCINVERT));
    EXPECT_EQ(Pixel(50, 60), 0u);
    EXPECT_EQ(memory.SelectObject(original), &bitmap);
}

TEST_F(DCTest, DeviceReportsTrueColourAtNinetySixDotsPerInch) {
    CClientDC dc(&m_wnd);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
}

TEST_F(DCTest, AContextWithoutAWindowMeasuresButDrawsNothing) {
    // Never created as a window, so the context has no surface. Text can still be measured, and
    // drawing calls report FALSE.
    CWnd none;
    CClientDC dc(&none);
    EXPECT_GT(dc.GetTextExtent("ACGT", 4).cx, 0);
    EXPECT_FALSE(dc.LineTo(10, 10));
    EXPECT_FALSE(dc.TextOut(0, 0, "x", 1));
}

}  // namespace

namespace {

// The points of a line from its first point up to, not including, its last, worked
// out apart from the drawing code: at each step of the longer axis the pixel nearest the
// ideal line, a tie taking the pixel farther along it.
QPolygon ReferenceLinePoints(QPoint from, QPoint to) {
    // Uses integers only, so ties are exact. When both points are the same n is 0, the loop
    // doesn't run, and the division by 2 * n in nearest is never reached.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int n = std::max(std::abs(dx), std::abs(dy));
    const auto nearest = [n](int d, int i) {
        // Rounds |d| * i / n to the nearest whole number, halves upward: for d = 2, n = 5, i = 2
        // it is (8 + 5) / 10 = 1. The sign is put back afterwards, so a line going up or left
        // rounds its ties away from the start just as one going down or right does.
        const int magnitude = (2 * std::abs(d) * i + n) / (2 * n);
        return d < 0 ? -magnitude : magnitude;
    };
    QPolygon points;
    for (int i = 0; i < n; ++i) {
        if (std::abs(dx) >= std::abs(dy))
            points << QPoint(from.x() + (dx > 0 ? i : -i), from.y() + nearest(dy, i));
        else
            points << QPoint(from.x() + nearest(dx, i), from.y() + (dy > 0 ? i : -i));
    }
    return points;
}

// The default serves R2_COPYPEN, and also R2_BLACK and R2_WHITE, where the caller varies the pen
// colour instead of the mode. Any other value is expected to draw like a plain copy.
QPainter::CompositionMode QtModeOf(int rop2) {
    switch (rop2) {
        case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
        case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
        case R2_NOT: return QPainter::RasterOp_NotDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

TEST_F(DCTest, EveryDrawingKeepsTheClipWhereTheOriginIsMoved) {
    // As an owner-drawn list's later items are drawn: on a picture of the item only.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&memory, 20, 16);
    CBitmap* old = memory.SelectObject(&picture);
    // Logical row 16 now lands on the bitmap's row 0, so the second 16-pixel item of a list can be
    // drawn with its own list coordinates.
    memory.SetViewportOrg(0, -16);
    memory.FillSolidRect(0, 16, 20, 16, RGB(255, 255, 255));
    memory.FillSolidRect(2, 18, 4, 4, RGB(200, 30, 90));
    memory.SetBkMode(TRANSPARENT);
    memory.TextOut(10, 16, "W", 1);
    // GetPixel goes through the viewport origin too: logical (3, 19) is the bitmap's pixel (3, 3).
    EXPECT_EQ(memory.GetPixel(3, 19), RGB(200, 30, 90)) << "the second drawing";
    bool inked = false;
    for (int y = 16; y < 32 && !inked; ++y)
        for (int x = 10; x < 20 && !inked; ++x)
            inked = memory.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(inked) << "the text";
    memory.SelectObject(old);
}

}  // namespace

// Lines, rectangles and inversions change the pixels as Qt's raster operations do,
// alpha byte included, within the clip and the viewport origin: random pictures, every
// direction and drawing mode.
TEST_F(DCTest, PixelDrawingMatchesQtsRasterOperations) {
    // A fixed seed makes every run draw the same 300 pictures, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(31);
    const int modes[] = {R2_XORPEN, R2_NOTXORPEN, R2_NOT, R2_COPYPEN, R2_BLACK, R2_WHITE, 3};
    for (int round = 0; round < 300; ++round) {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, 40, 30));
        memory.SelectObject(&bitmap);
        // The bitmap's own pixels are filled directly, because drawing calls would not put random
        // values in the alpha byte.
        QImage& picture = bitmap.Image()->image;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = static_cast<QRgb>(random());
        // Copied before any drawing, so that the context and the reference painter start from the
        // same random picture.
        QImage expected = picture.copy();

        const int mode = modes[random() % std::size(modes)];
        const COLORREF color = RGB(random() % 256, random() % 256, random() % 256);
        const QPoint origin(static_cast<int>(random() % 7) - 3, static_cast<int>(random() % 7) - 3);
        const QRect clip(static_cast<int>(random() % 20), static_cast<int>(random() % 15),
                         5 + static_cast<int>(random() % 30), 5 + static_cast<int>(random() % 20));
        memory.SetViewportOrg(origin.x(), origin.y());
        // IntersectClipRect takes logical coordinates with exclusive right and bottom edges, while
        // clip is in device pixels and QRect's right() is its last column. A clip with left 10 and
        // width 5 has right() 14, so 15 less the origin is passed.
        memory.IntersectClipRect(clip.left() - origin.x(), clip.top() - origin.y(), clip.right() + 1 - origin.x(),
                                 clip.bottom() + 1 - origin.y());
        memory.SetROP2(mode);
        CPen pen(PS_SOLID, 1, color);
        CBrush brush(RGB(random() % 256, random() % 256, random() % 256));
        memory.SelectObject(&pen);
        memory.SelectObject(&brush);

        QPainter reference(&expected);
        // The clip is set before the translation, so it stays in device pixels as it does for the
        // context; the other way round it would move with the origin.
        reference.setClipRect(clip);
        reference.translate(origin);
        reference.setCompositionMode(QtModeOf(mode));
        const QColor penColor = mode == R2_BLACK   ? QColor(Qt::black)
                                : mode == R2_WHITE ? QColor(Qt::white)
                                                   : QColor(GetRValue(color), GetGValue(color), GetBValue(color));
        // The points range from -5 to 44 across and -5 to 34 down, so many drawings start or end
        // outside the 40 by 30 picture and must be cut off at its edges.
        const QPoint a(static_cast<int>(random() % 50) - 5, static_cast<int>(random() % 40) - 5);
        const QPoint b(static_cast<int>(random() % 50) - 5, static_cast<int>(random() % 40) - 5);
        // Lines, rectangles and inversions take turns, which gives each of them 100 rounds.
        switch (round % 3) {
            case 0: {
                memory.MoveTo(a.x(), a.y());
                memory.LineTo(b.x(), b.y());
                QPen qpen(penColor);
                qpen.setWidth(0);
                reference.setPen(qpen);
                reference.drawPoints(ReferenceLinePoints(a, b));
                break;
            }
            case 1: {
                // The outline's pixels each once (Qt's own outline changes a corner
                // twice where a clip cuts it, and small ones oddly).
                const QRect r =
                    QRect(a, QSize(2 + static_cast<int>(random() % 20), 3 + static_cast<int>(random() % 15)));
                memory.Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
                LOGBRUSH fill{};
                brush.GetLogBrush(&fill);
                reference.fillRect(r.adjusted(1, 1, -1, -1),
                                   QColor(GetRValue(fill.lbColor), GetGValue(fill.lbColor), GetBValue(fill.lbColor)));
                // The top and bottom rows own the corners and the side columns are two pixels
                // shorter, because a corner filled twice under XOR would cancel out. The height is
                // at least 3, so the side columns are never empty.
                for (const QRect& edge :
                     {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                      QRect(r.left(), r.top() + 1, 1, r.height() - 2),
                      QRect(r.right(), r.top() + 1, 1, r.height() - 2)})
                    reference.fillRect(edge, penColor);
                break;
            }
            default: {
                const CRect r(a.x(), a.y(), a.x() + static_cast<int>(random() % 30),
                              a.y() + static_cast<int>(random() % 20));
                memory.InvertRect(&r);
                // InvertRect ignores the drawing mode set earlier, so the reference mode is
                // replaced here too. The fill colour has no effect, since this operation looks
                // only at the destination.
                reference.setCompositionMode(QPainter::RasterOp_NotDestination);
                reference.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
                break;
            }
        }
        reference.end();
        ASSERT_EQ(picture, expected) << "round " << round << " mode " << mode;
        // QImage's comparison leaves out the alpha byte for formats without an alpha channel, so
        // the raw bytes are compared as well.
        ASSERT_EQ(
            std::memcmp(picture.constBits(), expected.constBits(), static_cast<std::size_t>(picture.sizeInBytes())), 0)
            << "round " << round;
    }
}

// Drawing outside a paint shows again only what it touched.
TEST_F(DCTest, DrawingOutsidePaintRepaintsTheTouchedRectangle) {
    // Adds up the regions of the paint events it sees. Returning false lets each event go on to
    // the widget, so watching doesn't alter the painting.
    struct PaintWatcher : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                m_region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
        QRegion m_region;
    } watcher;
    // Paints left over from the setup are handled before the filter is installed, or they would be
    // counted as part of the cross.
    QCoreApplication::processEvents();
    m_wnd.GetWidget()->installEventFilter(&watcher);
    {
        CClientDC dc(&m_wnd);
        DrawXorCross(dc, 30, 50, CRect(20, 40, 61, 71));
    }
    m_wnd.GetWidget()->repaint(QRect());  // nothing more than what is pending
    QCoreApplication::processEvents();
    m_wnd.GetWidget()->removeEventFilter(&watcher);
    EXPECT_EQ(watcher.m_region.boundingRect(), QRect(20, 40, 41, 31));
    // The bounding box alone would also fit a repaint of the whole rectangle; this check demands
    // just the two one-pixel arms of the cross.
    EXPECT_EQ(watcher.m_region, QRegion(QRect(30, 40, 1, 31)) + QRegion(QRect(20, 50, 41, 1)));
}

// Two contexts on one surface take turns with its painter; each drawing lands, also
// after the window was resized between them.
TEST_F(DCTest, ContextsOnOneSurfaceTakeTurnsWithItsPainter) {
    CClientDC first(&m_wnd);
    CClientDC second(&m_wnd);
    first.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    second.FillSolidRect(10, 0, 10, 10, RGB(0, 255, 0));
    // The first context draws again after the second has had its turn, so it must be able to get
    // the painter back.
    first.FillSolidRect(20, 0, 10, 10, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(15, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(25, 5), 0x0000FFu);
    m_wnd.GetWidget()->resize(150, 90);
    QCoreApplication::processEvents();
    // This rectangle lies outside the original 120 by 80 window, so it can only land if a context
    // opened before the resize draws on the surface at its new size.
    first.FillSolidRect(130, 80, 10, 5, RGB(1, 2, 3));
    second.TextOut(0, 20, "Tm", 2);
    EXPECT_EQ(Pixel(135, 82), 0x010203u);
}
