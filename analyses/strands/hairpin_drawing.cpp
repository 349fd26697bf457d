/*
 * Paints the stems as a column of equally high titled boxes and measures the space they take.
 * DrawHairpinWindow and MeasureHairpinWindow share the block height, the position column and the
 * width of the 5' label, so the scroll range agrees with what is painted; a change to the layout
 * has to be made in both. Painting covers only the blocks near the visible rows, while widths are
 * taken over all stems, so the boxes keep their size during scrolling.
 */
#include "analyses/strands/hairpin_drawing.h"

#include <algorithm>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/hairpin_analysis.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/font_selector.h"
#include "app/viewers/analysis_header.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kMargin = 8;

// The D of "DG" follows the first "; " of a stem header.
int DeltaIndexOf(const CString& header) {
    // In "1. Duplex length = 4 bp; DG = ..." the "; " is at 23, so the result is 25. A header
    // without it gives -1.
    const std::string& text = header.str();
    const std::size_t at = text.find("; ");
    return at == std::string::npos ? -1 : static_cast<int>(at + 2);
}

int LabelWidth(CDC* pDC, const CString& text) {
    // Measures in the title font because the arm labels are painted in that font.
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    return pDC->GetTextExtent(text).cx;
}

int FiveLabelWidth(CDC* pDC) {
    return LabelWidth(pDC, CString("5'"));
}

}  // namespace

int HairpinBlockHeight(CDC* pDC) {
    const ListingFontHeights h = MeasureListingFonts(pDC);
    // With a title height of 14 and a letter height of 16 this is 16 + 32 + 8 = 56.
    return (h.m_title + 2) + 2 * h.m_letters + 8;
}

HairpinBlockRange VisibleHairpinBlocks(int count, int blockHeight, int top, int bottom) {
    HairpinBlockRange range;
    if (count <= 0)
        return range;
    const int pitch = blockHeight + kMargin;
    // Block i starts at kMargin + i * pitch. With blocks of 56 the pitch is 64, so rows 200 to 400
    // give first = 192 / 64 = 3 and last = 392 / 64 + 1 = 7. The extra block at the end may lie
    // just below the visible rows, which costs a little painting but leaves no gap. Above the
    // first block the max holds the index at 0.
    range.m_first = std::max(0, (top - kMargin) / pitch);
    range.m_last = std::min(count - 1, (bottom - kMargin) / pitch + 1);
    return range;
}

int HairpinPositionColumn(CDC* pDC, const HairpinAnalysis& analysis) {
    int widest = 0;
    for (int i = 0; i < analysis.m_count; ++i)
        widest =
            std::max({widest, LabelWidth(pDC, analysis.TopArmLabel(i)), LabelWidth(pDC, analysis.BottomArmLabel(i))});
    return 4 + widest + 4;
}

HairpinBlockRange DrawHairpinWindow(CDC* pDC, const HairpinAnalysis& analysis, const CRect& client) {
    CDCState state(pDC);
    pDC->FillSolidRect(&client, ColorByIndex(8));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(1));
    if (analysis.m_count <= 0) {
        DrawNoStemsNote(pDC, analysis.m_minStem, kMargin, kMargin);
        return {};
    }
    const ListingFontHeights h = MeasureListingFonts(pDC);
    const int blockHeight = HairpinBlockHeight(pDC);
    // The boxes fill a wide window and grow past a narrow one: a client width of 500 and a
    // measured width of 300 give 500 - 16 = 484.
    const int width = std::max<int>(client.Width(), MeasureHairpinWindow(pDC, analysis).cx) - 2 * kMargin;
    const int column = HairpinPositionColumn(pDC, analysis);
    const int five = FiveLabelWidth(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kLetterFontKind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    // Has to be read while the letter font is selected, because the loop below switches to the
    // title font.
    const int letterAscent = tm.tmAscent;

    const HairpinBlockRange range = VisibleHairpinBlocks(analysis.m_count, blockHeight, client.top, client.bottom);
    for (int i = range.m_first; i <= range.m_last; ++i) {
        const int top = kMargin + i * (blockHeight + kMargin);
        const CRect box(kMargin, top, kMargin + width, top + blockHeight);
        DrawTitledBox(pDC, box, h.m_title + 2);
        const CString header = analysis.StemHeader(i);
        DrawTextWithDelta(pDC, box.left + 4, box.top, header, DeltaIndexOf(header));

        const int pictureTop = box.top + 1 + h.m_title + 2 + 3;
        {
            CDCState rule(pDC);
            pDC->SelectStockObject(BLACK_PEN);
            pDC->MoveTo(box.left + column, box.top + 1 + h.m_title + 2);
            pDC->LineTo(box.left + column, box.bottom - 1);
        }
        fonts.Select(kTitleFontKind, kNormalWeight);
        TEXTMETRIC labelMetrics{};
        pDC->GetTextMetrics(&labelMetrics);
        // Puts labels and letters on one baseline: with ascents of 12 and 10 the label is drawn 2
        // lower.
        const int raise = letterAscent - labelMetrics.tmAscent;
        pDC->SetTextColor(ColorByIndex(1));
        pDC->TextOut(box.left + 4, pictureTop + raise, analysis.TopArmLabel(i));
        pDC->TextOut(box.left + 4, pictureTop + letterAscent + 7 + raise, analysis.BottomArmLabel(i));
        // The start column + 6 + five is also the base of the width in MeasureHairpinWindow; the
        // two must stay equal or the scroll range no longer fits the picture.
        DrawDuplex(pDC, analysis.m_stems[i], analysis.m_strand, analysis.m_length, box.left + column + 6 + five,
                   pictureTop, kLetterFontKind, kTitleFontKind);
    }
    return range;
}

CSize MeasureHairpinWindow(CDC* pDC, const HairpinAnalysis& analysis) {
    if (analysis.m_count <= 0) {
        const CSize note = MeasureNoStemsNote(pDC, analysis.m_minStem);
        return CSize(note.cx + 2 * kMargin, note.cy + 2 * kMargin);
    }
    const int column = HairpinPositionColumn(pDC, analysis);
    const int five = FiveLabelWidth(pDC);
    int widest = 0;
    for (int i = 0; i < analysis.m_count; ++i) {
        const CString header = analysis.StemHeader(i);
        widest = std::max(widest, 4 + MeasureTextWithDelta(pDC, header, DeltaIndexOf(header)));
        widest = std::max<int>(widest, column + 6 + five +
                                           MeasureDuplex(pDC, analysis.m_stems[i], analysis.m_strand, analysis.m_length,
                                                         kLetterFontKind, kTitleFontKind)
                                               .cx);
    }
    const int blockHeight = HairpinBlockHeight(pDC);
    // The four margins are one on each side of the box and as much again inside it. Three blocks
    // of 56 give a height of 8 + 3 * 64 = 200.
    return CSize(widest + 4 * kMargin, kMargin + analysis.m_count * (blockHeight + kMargin));
}
