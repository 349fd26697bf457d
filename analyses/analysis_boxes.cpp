/*
 * Draws and measures the boxes and titles of the listing windows. A title with a delta goes
 * through DeltaText both when it is drawn and when it is measured, so the width found beforehand
 * is the distance the drawn text takes up. A titled box is a plain box with a strip painted over
 * its top.
 */
#include "analyses/analysis_boxes.h"

#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr int kNormalWeight = 400;

int HeightOf(CDC* pDC, int kind) {
    CFontSelector fonts(pDC);
    fonts.Select(kind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return static_cast<int>(tm.tmHeight);
}

int AscentOf(CDC* pDC) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return static_cast<int>(tm.tmAscent);
}

// Draws (or, without draw, only measures) the three pieces; the x after them.
int DeltaText(CDC* pDC, int x, int y, const CString& text, int deltaIndex, bool draw) {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kSymbolFontKind, kNormalWeight);
    const int symbolAscent = AscentOf(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const int titleAscent = AscentOf(pDC);
    // An index outside the text, such as -1 for a title without a delta, sends the whole string
    // out in the title font, which is the one selected last.
    if (deltaIndex < 0 || deltaIndex >= text.GetLength()) {
        if (draw)
            pDC->TextOut(x, y, text);
        return x + pDC->GetTextExtent(text).cx;
    }
    const CString head = text.Left(deltaIndex);
    const CString delta = text.Mid(deltaIndex, 1);
    const CString tail = text.Mid(deltaIndex + 1);
    if (draw)
        pDC->TextOut(x, y, head);
    x += pDC->GetTextExtent(head).cx;
    fonts.Select(kSymbolFontKind, kNormalWeight);
    // TextOut places the top of the letters, so the symbol is shifted by the difference of the
    // ascents to share the baseline. With a title ascent of 12 and a symbol ascent of 14 it starts
    // at y - 2, and both baselines fall on y + 12.
    if (draw)
        pDC->TextOut(x, y + titleAscent - symbolAscent, delta);
    x += pDC->GetTextExtent(delta).cx;
    fonts.Select(kTitleFontKind, kNormalWeight);
    if (draw)
        pDC->TextOut(x, y, tail);
    return x + pDC->GetTextExtent(tail).cx;
}

}  // namespace

ListingFontHeights MeasureListingFonts(CDC* pDC) {
    return {HeightOf(pDC, kTitleFontKind), HeightOf(pDC, kLetterFontKind)};
}

void DrawPlainBox(CDC* pDC, const CRect& box) {
    pDC->FillSolidRect(&box, ColorByIndex(7));
    Draw3DFrame(pDC, box, TRUE);
}

void DrawTitledBox(CDC* pDC, const CRect& box, int stripHeight) {
    DrawPlainBox(pDC, box);
    // One pixel is left free for the outline. In a box from 0 to 100 a strip of 20 fills rows 1 to
    // 20, and the black line then runs along row 21, just below the fill.
    const CRect strip(box.left + 1, box.top + 1, box.right - 1, box.top + 1 + stripHeight);
    if (HasColorDepthAbove(pDC, 4))
        pDC->FillSolidRect(&strip, ColorByIndex(19));
    CDCState state(pDC);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(strip.left, strip.bottom);
    pDC->LineTo(strip.right, strip.bottom);
}

int DrawTextWithDelta(CDC* pDC, int x, int y, const CString& text, int deltaIndex) {
    return DeltaText(pDC, x, y, text, deltaIndex, true);
}

int MeasureTextWithDelta(CDC* pDC, const CString& text, int deltaIndex) {
    return DeltaText(pDC, 0, 0, text, deltaIndex, false);
}
