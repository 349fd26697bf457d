/*
 * Checks drawing helpers pixel by pixel and font by font against a real window. A fixture gives
 * each drawing test a fresh white window; the test opens a client context on it, selects pens,
 * brushes or fonts, calls a helper, and reads pixels or context state back. Expected pictures are
 * built in a pixel map, where later strokes override earlier ones, and compared over an area
 * larger than the drawing, so stray pixels fail too. Helpers that change the context are also
 * checked for putting back what it held. The colour lookups need no window and run as plain tests.
 */
#include <QCoreApplication>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/wnd.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

TEST(ColorByIndexTest, ProgramColoursAndPassThrough) {
    const COLORREF table[20] = {0x808080, 0x000000, 0xFF0000, 0x008000, 0xFF00FF, 0x000080, 0x0000FF,
                                0xFFFFFF, 0xC0C0C0, 0xD7D7D7, 0xFFFF00, 0xC6FFFF, 0x46A5FF, 0xA5FFC8,
                                0x3AAE80, 0xC3C3FF, 0xFFFFB9, 0xC6E4FF, 0x5A8C87, 0xFFB7B7};
    // A COLORREF keeps red in its lowest byte, so the table literals read blue, green, red from
    // left to right.
    for (short i = 0; i < 20; ++i)
        EXPECT_EQ(ColorByIndex(i), table[i]) << "index " << i;
    // Index 5 is 0x000080: low byte 0x80, hence red 128, not blue.
    EXPECT_EQ(ColorByIndex(5), RGB(128, 0, 0));
    // Index 12 is 0x46A5FF, read from the low end as FF, A5, 46, which gives 255, 165, 70.
    EXPECT_EQ(ColorByIndex(12), RGB(255, 165, 70));
    // Numbers outside 0 to 19 come back unchanged as the colour value. 20 is the first one past
    // the table, and negative numbers are sign-extended, so -1 becomes 0xFFFFFFFF.
    EXPECT_EQ(ColorByIndex(20), 20u);
    EXPECT_EQ(ColorByIndex(0x7F00), 0x7F00u);
    EXPECT_EQ(ColorByIndex(-1), static_cast<COLORREF>(-1));
    EXPECT_EQ(ColorByIndex(-20), static_cast<COLORREF>(-20));
}

TEST(ColorByIndexTest, CodonColourIsTheColourOfItsNumber) {
    // Slots 0 to 65 exist, with codons numbered from 1 to 64 and the rest left at zero.
    BYTE numbers[66] = {};
    numbers[1] = 6;   // CGA red
    numbers[64] = 2;  // TGA blue
    // Two lookups in a row: codon 1 holds number 6, and entry 6 of the colour table is 0x0000FF,
    // pure red.
    EXPECT_EQ(CodonColor(numbers, 1), RGB(255, 0, 0));
    EXPECT_EQ(CodonColor(numbers, 64), RGB(0, 0, 255));
    EXPECT_EQ(CodonColor(numbers, 0), ColorByIndex(0));
    // Number 66 lies one past the end of the array, so the result must be colour 0 without
    // depending on an element there.
    EXPECT_EQ(CodonColor(numbers, 66), ColorByIndex(0));
}

// A top-level window with a white surface to draw on.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wnd.Create(nullptr, "drawing", 0, CRect(0, 0, 160, 100), nullptr, 0));
        // This context closes before the test body opens its own; the tests rely on the window
        // keeping the white pixels in between.
        CClientDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 160, 100, kWhite);
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        // Deferred deletions normally wait for the event loop, which does not run between tests.
        // Delivering them here lets objects queued for deletion go before the next fixture creates
        // its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    COLORREF Pixel(int x, int y) {
        CClientDC dc(&m_wnd);
        return dc.GetPixel(x, y);
    }

    CWnd m_wnd;
};

// Pixels a drawing is expected to set, checked over a whole area; the rest keeps `rest`.
class PixelMap {
public:
    // Both end points are included, unlike the rectangles in Fill, and may come in either order.
    // Only horizontal and vertical lines make sense: a slanted pair would mark the whole box
    // between the points.
    void Line(int x0, int y0, int x1, int y1, COLORREF color) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
                m_pixels[{x, y}] = color;
    }
    // Right and bottom are excluded, as usual for a CRect: a rectangle from 10 to 20 sets columns
    // 10 to 19.
    void Fill(CRect rect, COLORREF color) {
        for (int x = rect.left; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                m_pixels[{x, y}] = color;
    }
    // Every difference in the area, as "x,y", for a readable failure.
    std::string Mismatches(CDC& dc, CRect area, COLORREF rest) const {
        // An empty result means the area matches completely, which is why callers compare it with
        // "".
        std::string out;
        for (int x = area.left; x < area.right; ++x)
            for (int y = area.top; y < area.bottom; ++y) {
                const auto it = m_pixels.find({x, y});
                const COLORREF want = it == m_pixels.end() ? rest : it->second;
                if (dc.GetPixel(x, y) != want)
                    out.append(std::to_string(x)).append(",").append(std::to_string(y)).append(" ");
            }
        return out;
    }

private:
    std::map<std::pair<int, int>, COLORREF> m_pixels;
};

TEST_F(DrawingTest, DrawFrameOutlinesInsideTheRectangleAndFillsOnRequest) {
    CClientDC dc(&m_wnd);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    DrawFrame(&dc, CRect(10, 10, 20, 16), TRUE);
    DrawFrame(&dc, CRect(30, 10, 36, 14), FALSE);

    PixelMap expected;
    // The fill goes in first so that the red border lines replace its outer pixels. For right 20
    // and bottom 16 the border lies on column 19 and row 15.
    expected.Fill(CRect(10, 10, 20, 16), RGB(0, 0, 255));
    expected.Line(10, 10, 19, 10, RGB(255, 0, 0));
    expected.Line(19, 10, 19, 15, RGB(255, 0, 0));
    expected.Line(10, 15, 19, 15, RGB(255, 0, 0));
    expected.Line(10, 10, 10, 15, RGB(255, 0, 0));
    // The second frame has no fill entry: its inside must stay white even though the blue brush is
    // still selected.
    expected.Line(30, 10, 35, 10, RGB(255, 0, 0));
    expected.Line(35, 10, 35, 13, RGB(255, 0, 0));
    expected.Line(30, 13, 35, 13, RGB(255, 0, 0));
    expected.Line(30, 10, 30, 13, RGB(255, 0, 0));
    EXPECT_EQ(expected.Mismatches(dc, CRect(5, 5, 45, 25), kWhite), "");
}

TEST_F(DrawingTest, Draw3DFrameSinksTheRectangleAndRestoresTheContext) {
    CClientDC dc(&m_wnd);
    const COLORREF face = ColorByIndex(8);
    dc.FillSolidRect(0, 0, 160, 100, face);
    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    // Green appears nowhere in the expected picture, so drawing with the caller's pen would show
    // up as a mismatch.
    dc.SelectObject(&green);
    Draw3DFrame(&dc, CRect(30, 30, 40, 36), TRUE);
    Draw3DFrame(&dc, CRect(60, 30, 66, 34), FALSE);
    EXPECT_EQ(dc.GetCurrentPen(), &green);

    PixelMap expected;
    // Outline on the first rectangle itself.
    expected.Line(30, 30, 39, 30, kBlack);
    expected.Line(39, 30, 39, 35, kBlack);
    expected.Line(30, 35, 39, 35, kBlack);
    expected.Line(30, 30, 30, 35, kBlack);
    // Edges one pixel out: grey left and top, white right and bottom.
    for (const CRect& r : {CRect(29, 29, 41, 37), CRect(59, 29, 67, 35)}) {
        // The right edge lies on column r.right itself, so for the first rectangle grey starts at
        // 29 and white is at 41. The black outline ends at 39, which leaves column 40 in the face
        // colour on rows 30 to 35. The bottom white line starts one pixel in, so the lower left
        // corner stays grey.
        expected.Line(r.left, r.top, r.left, r.bottom - 1, kGrey);
        expected.Line(r.left, r.top, r.right - 1, r.top, kGrey);
        expected.Line(r.right, r.top, r.right, r.bottom - 1, kWhite);
        expected.Line(r.left + 1, r.bottom - 1, r.right, r.bottom - 1, kWhite);
    }
    EXPECT_EQ(expected.Mismatches(dc, CRect(25, 25, 75, 42), face), "");
}

TEST_F(DrawingTest, Draw3DLineEtchesBothWays) {
    CClientDC dc(&m_wnd);
    const COLORREF face = ColorByIndex(8);
    dc.FillSolidRect(0, 0, 160, 100, face);
    CPen* before = dc.GetCurrentPen();
    // The third number is a length in pixels: 20 from x 10 covers columns 10 to 29. The white line
    // follows one pixel below the grey one, or one pixel to its right when the line is vertical.
    Draw3DLine(&dc, 10, 50, 20, TRUE);
    Draw3DLine(&dc, 50, 50, 15, FALSE);
    EXPECT_EQ(dc.GetCurrentPen(), before);

    PixelMap expected;
    expected.Line(10, 50, 29, 50, kGrey);
    expected.Line(10, 51, 29, 51, kWhite);
    expected.Line(50, 50, 50, 64, kGrey);
    expected.Line(51, 50, 51, 64, kWhite);
    EXPECT_EQ(expected.Mismatches(dc, CRect(5, 45, 60, 70), face), "");
}

TEST_F(DrawingTest, ColourDepthIsComparedWithTheDevice) {
    CClientDC dc(&m_wnd);
    const int bits = dc.GetDeviceCaps(BITSPIXEL);
    // The next check needs a device deeper than 4 bits, so a shallower one stops the test here.
    ASSERT_GT(bits, 4);
    EXPECT_TRUE(HasColorDepthAbove(&dc, 4));
    EXPECT_TRUE(HasColorDepthAbove(&dc, bits - 1));
    // The comparison is strict: a depth equal to the device's own does not count as above.
    EXPECT_FALSE(HasColorDepthAbove(&dc, bits));
}

TEST_F(DrawingTest, DCStateRestoresEachItemOnItsOwnAndAllAtTheEnd) {
    CClientDC dc(&m_wnd);
    CPen* pen = dc.GetCurrentPen();
    CBrush* brush = dc.GetCurrentBrush();
    CFont* font = dc.GetCurrentFont();
    const COLORREF bk = dc.GetBkColor();
    const COLORREF text = dc.GetTextColor();
    const int bkMode = dc.GetBkMode();
    const int rop = dc.GetROP2();

    // These objects are declared outside the inner block so that they outlive the saved state,
    // which takes them out of the context when the block ends.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    CFont big;
    big.CreatePointFont(200, "Courier New", &dc);
    {
        CDCState state(&dc);
        dc.SelectObject(&red);
        dc.SelectObject(&blue);
        dc.SelectObject(&big);
        dc.SetBkColor(RGB(1, 2, 3));
        dc.SetTextColor(RGB(4, 5, 6));
        // The mode is flipped relative to the current one, so the change is real whichever mode
        // the context started in.
        dc.SetBkMode(bkMode == OPAQUE ? TRANSPARENT : OPAQUE);
        dc.SetROP2(R2_XORPEN);

        // Item 5 is the background mode and item 0 the pen. After each call a neighbouring setting
        // is checked to still hold its changed value.
        state.Restore(5);
        EXPECT_EQ(dc.GetBkMode(), bkMode);
        EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
        state.Restore(7);  // no such item
        state.Restore(-1);
        EXPECT_EQ(dc.GetCurrentPen(), &red);
        state.Restore(0);
        EXPECT_EQ(dc.GetCurrentPen(), pen);
        EXPECT_EQ(dc.GetCurrentBrush(), &blue);
    }
    EXPECT_EQ(dc.GetCurrentPen(), pen);
    EXPECT_EQ(dc.GetCurrentBrush(), brush);
    EXPECT_EQ(dc.GetCurrentFont(), font);
    EXPECT_EQ(dc.GetBkColor(), bk);
    EXPECT_EQ(dc.GetTextColor(), text);
    EXPECT_EQ(dc.GetBkMode(), bkMode);
    EXPECT_EQ(dc.GetROP2(), rop);
}

struct KindCase {
    int kind;
    const char* face;
    // Font size in tenths of a point, the unit CreatePointFont takes: 85 is 8.5 pt.
    int tenths;
    BYTE pitchAndFamily;
    BYTE charSet;
};

TEST_F(DrawingTest, FontSelectorMakesTheFiveKinds) {
    const KindCase kinds[] = {
        {0, "Courier New", 120, FIXED_PITCH | FF_MODERN, DEFAULT_CHARSET},
        {1, "Courier New", 85, FIXED_PITCH | FF_MODERN, DEFAULT_CHARSET},
        {2, "MS Sans Serif", 95, VARIABLE_PITCH | FF_DONTCARE, DEFAULT_CHARSET},
        {3, "MS Serif", 70, VARIABLE_PITCH | FF_ROMAN, DEFAULT_CHARSET},
        {4, "Symbol", 95, DEFAULT_PITCH | FF_DONTCARE, SYMBOL_CHARSET},
    };
    CClientDC dc(&m_wnd);
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(k.kind);
        CFontSelector selector(&dc);
        selector.Select(k.kind, FW_BOLD);
        LOGFONT made{};
        ASSERT_TRUE(dc.GetCurrentFont()->GetLogFont(&made));
        // The expected height comes from a font made for the same context, since the logical
        // height for a point size depends on the device resolution.
        CFont reference;
        reference.CreatePointFont(k.tenths, k.face, &dc);
        LOGFONT sized{};
        reference.GetLogFont(&sized);
        EXPECT_STREQ(made.lfFaceName, k.face);
        EXPECT_EQ(made.lfHeight, sized.lfHeight);
        EXPECT_EQ(made.lfWeight, FW_BOLD);
        EXPECT_EQ(made.lfPitchAndFamily, k.pitchAndFamily);
        EXPECT_EQ(made.lfCharSet, k.charSet);
        // Or-ing the fields gives zero only if every one of them is zero.
        EXPECT_EQ(made.lfItalic | made.lfUnderline | made.lfStrikeOut, 0);
        EXPECT_EQ(made.lfWidth | made.lfEscapement | made.lfOrientation, 0);

        // The installed face behind it: fixed pitch for the first two kinds only.
        const bool fixed = dc.GetTextExtent("iiiiii").cx == dc.GetTextExtent("WWWWWW").cx;
        EXPECT_EQ(fixed, k.kind <= 1);
    }
    // Kinds run from 0 to 4; one past the last selects nothing and returns null.
    EXPECT_EQ(CFontSelector(&dc).Select(5, FW_NORMAL), nullptr);
}

TEST_F(DrawingTest, FontSizesFollowTheKinds) {
    CClientDC dc(&m_wnd);
    int heights[kFontKinds];
    for (int kind = 0; kind < kFontKinds; ++kind) {
        // A new selector for each kind puts the original font back at the end of the pass, so no
        // kind is measured on top of another.
        CFontSelector selector(&dc);
        selector.Select(kind, FW_NORMAL);
        TEXTMETRIC tm{};
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        heights[kind] = tm.tmHeight;
    }
    EXPECT_GT(heights[0], heights[2]);  // 12 pt
    EXPECT_GT(heights[2], heights[1]);  // 9.5 pt over 8.5 pt
    EXPECT_GT(heights[1], heights[3]);  // 7 pt is the smallest
}

TEST_F(DrawingTest, FontSelectorPutsBackTheFontTheContextHad) {
    CClientDC dc(&m_wnd);
    CFont* original = dc.GetCurrentFont();
    LOGFONT originalDesc{};
    original->GetLogFont(&originalDesc);
    const CSize originalExtent = dc.GetTextExtent("ACGT");
    {
        CFontSelector selector(&dc);
        // Select returns the font that was in the context before the call.
        EXPECT_EQ(selector.Select(2, FW_NORMAL), original);
        CFont* sans = dc.GetCurrentFont();
        EXPECT_NE(sans, original);
        // The second kind replaces the first: the context held the original again.
        EXPECT_EQ(selector.Select(0, FW_NORMAL), original);
        EXPECT_NE(dc.GetTextExtent("ACGT"), originalExtent);
    }
    EXPECT_EQ(dc.GetCurrentFont(), original);
    // The same pointer alone would not show that the font behind it is unchanged, so its
    // description and a measured width are compared too.
    LOGFONT after{};
    dc.GetCurrentFont()->GetLogFont(&after);
    EXPECT_STREQ(after.lfFaceName, originalDesc.lfFaceName);
    EXPECT_EQ(after.lfHeight, originalDesc.lfHeight);
    EXPECT_EQ(dc.GetTextExtent("ACGT"), originalExtent);
}

// The pixels of a piece of text drawn in black on white at a fixed place.
std::vector<COLORREF> TextPixels(CWnd& wnd, int kind, const char* text) {
    CClientDC dc(&wnd);
    // Wiping the area first keeps earlier text out of the result, so two calls differ only by what
    // they draw themselves.
    dc.FillSolidRect(0, 0, 60, 40, kWhite);
    CFontSelector selector(&dc);
    selector.Select(kind, FW_NORMAL);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    dc.TextOut(10, 10, text, -1);
    std::vector<COLORREF> pixels;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 40; ++y)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

TEST_F(DrawingTest, SymbolKindDrawsDAsCapitalDelta) {
    const std::vector<COLORREF> symbolD = TextPixels(m_wnd, 4, "D");
    const std::vector<COLORREF> delta = TextPixels(m_wnd, 4, "\u0394");
    const std::vector<COLORREF> sansD = TextPixels(m_wnd, 2, "D");
    // The blank picture guards the equality below: if the symbol font drew nothing, both letters
    // would match for the wrong reason. The sans picture rules out an ordinary Latin D.
    const std::vector<COLORREF> blank = TextPixels(m_wnd, 4, "");
    EXPECT_NE(symbolD, blank);
    EXPECT_EQ(symbolD, delta);
    EXPECT_NE(symbolD, sansD);
}

TEST_F(DrawingTest, FitTextToWidthCutsAtTheLastCharacterThatFits) {
    CClientDC dc(&m_wnd);
    CFontSelector selector(&dc);
    selector.Select(2, FW_NORMAL);
    const CString full = "GATTACA primer";
    struct Case {
        int width;
        const char* expected;
    };
    // Widths are measured with the selected font instead of written as numbers, so the cases hold
    // whichever face is installed.
    const int fiveWide = dc.GetTextExtent("GATTA").cx;
    ASSERT_LT(fiveWide, dc.GetTextExtent("GATTAC").cx);
    const Case cases[] = {
        {dc.GetTextExtent(full).cx, "GATTACA primer"},
        {fiveWide, "GATTA"},
        {fiveWide + 1, "GATTA"},
        {fiveWide - 1, "GATT"},
        {dc.GetTextExtent("G").cx - 1, ""},
        {0, ""},
        {-5, ""},
    };
    for (const Case& c : cases) {
        // The text is shortened in place, so each case starts from a fresh copy. A width exactly
        // equal to the text's keeps it whole, one pixel less drops the last character, and zero or
        // negative widths leave an empty string.
        CString text = full;
        FitTextToWidth(&dc, text, c.width);
        EXPECT_EQ(text, c.expected) << "width " << c.width;
    }

    // A character of several bytes goes as a whole.
    CString greek = "A\u0394\u0394";
    FitTextToWidth(&dc, greek, dc.GetTextExtent("A\u0394").cx);
    EXPECT_EQ(greek, "A\u0394");
    // This starts from the already shortened text. One pixel too few must remove both UTF-8 bytes
    // of the delta; cutting by bytes would leave half a character behind the A.
    FitTextToWidth(&dc, greek, dc.GetTextExtent("A\u0394").cx - 1);
    EXPECT_EQ(greek, "A");
}

}  // namespace
