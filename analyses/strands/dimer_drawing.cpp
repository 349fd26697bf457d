/*
 * Paints the duplex window and measures it: a header, a box per dimer block and, for types that
 * have one, a hairpin section. DrawDimerWindow and MeasureDimerWindow go through the same blocks
 * with the same DimerLayout heights, so a gap, box or font changed in one must be changed in the
 * other. A dimer diagram sets strand 2 backwards under strand 1 in equal letter cells, shifted by
 * DimerOffset. The analysis must be prepared and computed first, as nothing here runs a search.
 */
#include "analyses/strands/dimer_drawing.h"

#include <algorithm>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/dimer_analysis.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr int kNormalWeight = 400;
// "Hairpin: " comes before the D of DG.
constexpr int kHairpinDeltaIndex = 9;

struct LabelWidths {
    int m_5 = 0;
    int m_3 = 0;
};

// The labels use the title font, not the letter font, so their widths are measured apart from the
// cells. The braces fill m_5 first, then m_3.
LabelWidths MeasureLabels(CDC* pDC) {
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    return {static_cast<int>(pDC->GetTextExtent("5'", 2).cx), static_cast<int>(pDC->GetTextExtent("3'", 2).cx)};
}

// The width of "A" is the column step for every letter. DrawDimerDiagram takes the same step,
// which keeps the measured width equal to the drawn one.
int CellWidth(CDC* pDC) {
    CFontSelector fonts(pDC);
    fonts.Select(kLetterFontKind, kNormalWeight);
    return pDC->GetTextExtent("A", 1).cx;
}

int TitleWidth(CDC* pDC, const CString& text) {
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    return pDC->GetTextExtent(text).cx;
}

// The geometry both the drawing and its measure follow.
struct DimerLayout {
    int m_title = 0;    // h2
    int m_letters = 0;  // h0
    // Room for the title, two letter rows and 10 pixels of gaps. The diagram starts 3 pixels below
    // the title height and its second row lies ascent + 7 lower, which fits because an ascent is
    // no larger than its font height. With heights 14 and 16 a box is 56 tall, an empty one 18,
    // and the first starts at 27.
    int BoxHeight() const { return m_title + 2 * m_letters + 10; }
    int EmptyBoxHeight() const { return m_title + 4; }
    int FirstBoxTop() const { return m_title + 13; }
};

DimerLayout LayoutOf(CDC* pDC) {
    const ListingFontHeights heights = MeasureListingFonts(pDC);
    return {heights.m_title, heights.m_letters};
}

}  // namespace

void DrawDimerDiagram(CDC* pDC, const DimerSearchResult& result, int kind, BOOL rna, int x, int y) {
    const DuplexRecord& r = DimerRecordOfKind(result, kind);
    const int n1 = result.m_length1;
    const int n2 = result.m_length2;
    const int o = DimerOffset(result, r);
    const LabelWidths labels = MeasureLabels(pDC);

    CDCState state(pDC);
    CFontSelector fonts(pDC);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->SetBkColor(ColorByIndex(7));
    pDC->SetBkMode(TRANSPARENT);
    fonts.Select(kTitleFontKind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int a2 = tm.tmAscent;
    fonts.Select(kLetterFontKind, kNormalWeight);
    pDC->GetTextMetrics(&tm);
    const int a = tm.tmAscent;
    const int c = pDC->GetTextExtent("A", 1).cx;

    // At most one strand is shifted: strand 1 when o is negative, strand 2 when it is positive.
    // With c = 8 and o = -4 strand 1 starts 32 pixels right of x.
    const int x1 = x + c * std::max(0, -o);
    const int letters1 = x1 + labels.m_5 + 3;
    const int x2 = x + c * std::max(0, o);
    const int letters2 = x2 + labels.m_3 + 3;
    // The second row starts 7 pixels below the first row's baseline, which leaves space for the
    // pair marks; these reach a few pixels past y2.
    const int y2 = y + a + 7;

    // Moves a label down by the difference of the ascents so that it shares the letters' baseline:
    // ascents 12 and 10 give 2 pixels. It selects the letter font again because the letter loops
    // depend on it. The text colour is not put back, so those loops set it for each letter.
    auto label = [&](int lx, int ly, const char* text) {
        fonts.Select(kTitleFontKind, kNormalWeight);
        pDC->SetTextColor(ColorByIndex(3));
        pDC->TextOut(lx, ly + a - a2, text, 2);
        fonts.Select(kLetterFontKind, kNormalWeight);
    };
    label(x1, y, "5'");
    for (int i = 0; i < n1; ++i) {
        const bool run = i >= r.m_start1 && i < r.m_start1 + r.m_length;
        pDC->SetTextColor(ColorByIndex(run ? 6 : 1));
        pDC->TextOut(letters1 + c * i, y, &result.m_strand1[i], 1);
    }
    label(letters1 + c * n1 + 3, y, "3'");
    label(x2, y2, "3'");
    // The run goes up in strand 1 but down in strand 2, so m_start2 is its highest index there.
    // With m_start2 = 9 and a length of 4 it covers j = 6 to 9.
    const int runLast2 = static_cast<int>(r.m_start2) - static_cast<int>(r.m_length) + 1;
    for (int m = 0; m < n2; ++m) {
        const int j = n2 - 1 - m;
        const bool run = r.m_length > 0 && j <= r.m_start2 && j >= runLast2;
        pDC->SetTextColor(ColorByIndex(run ? 6 : 1));
        pDC->TextOut(letters2 + c * m, y2, &result.m_strand2[j], 1);
    }
    label(letters2 + c * n2 + 3, y2, "5'");

    CPen runPen(PS_SOLID, 2, ColorByIndex(2));
    CPen pairPen(PS_SOLID, 1, ColorByIndex(0));
    CPen* old = pDC->GetCurrentPen();
    // Visits only columns where both strands have a letter, by the same steps as
    // WriteDimerDiagram, so the window and the report mark the same pairs.
    int i = o >= 0 ? o : 0;
    int j = o >= 0 ? n2 - 1 : n2 - 1 + o;
    for (; i < n1 && j >= 0; ++i, --j) {
        const int cx = letters1 + c * i + c / 2;
        if (i >= r.m_start1 && i < r.m_start1 + r.m_length) {
            pDC->SelectObject(&runPen);
            pDC->MoveTo(cx, y + a + 2);
            pDC->LineTo(cx, y + a + 10);
        } else if (BasesPair(result.m_strand1[i], ComplementBase(result.m_strand2[j], rna), 0, rna) != 0) {
            pDC->SelectObject(&pairPen);
            pDC->MoveTo(cx, y + a + 1);
            pDC->LineTo(cx, y + a + 11);
        }
    }
    // Locals are destroyed in reverse order, so both pens go before state does. The earlier pen
    // must be back in the DC by then, since a GDI pen should not be deleted while it is selected.
    pDC->SelectObject(old);
}

int MeasureDimerDiagram(CDC* pDC, const DimerSearchResult& result, int kind) {
    const int o = DimerOffset(result, DimerRecordOfKind(result, kind));
    const LabelWidths labels = MeasureLabels(pDC);
    // A strand reaches as far as its length plus its own shift: 20 and 10 letters with o = 2 give
    // max(20, 12) = 20 cells. The 6 added below is the 3-pixel gap between label and letters at
    // either end.
    const int cells = std::max(result.m_length1 + std::max(0, -o), result.m_length2 + std::max(0, o));
    return labels.m_5 + labels.m_3 + 6 + CellWidth(pDC) * cells;
}

void DrawDimerWindow(CDC* pDC, const DimerAnalysis& analysis, const CSequenceDataPool& pool, const CRect& client) {
    const DimerLayout layout = LayoutOf(pDC);
    const int h2 = layout.m_title;
    // Boxes fill the client area or, when that is wider, the measured content, less 8 pixels on
    // both sides. A client of 400 and content of 500 give 484, so boxes run from 8 to 492. The
    // measure adds 28 to the widest item, which leaves a box at least 12 pixels wider than that
    // item.
    const int width = std::max<int>(client.Width(), MeasureDimerWindow(pDC, analysis, pool).cx) - 16;

    CDCState state(pDC);
    pDC->FillSolidRect(&client, ColorByIndex(8));
    pDC->SelectStockObject(BLACK_PEN);
    DrawAnalysisHeader(pDC, analysis.HeaderKey(), pool, 8, 2);
    Draw3DLine(pDC, client.left, h2 + 4, std::max<int>(client.Width(), width + 16), TRUE);

    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(1));
    // The picture is anchored at the content's origin; client only says what shows.
    const int left = 8;
    int top = layout.FirstBoxTop();
    int lastBottom = top;
    DimerAnalysis::Block blocks[3];
    const int count = analysis.GetBlocks(blocks);
    for (int b = 0; b < count; ++b) {
        const DimerAnalysis::Block& block = blocks[b];
        const CString title = analysis.BlockTitle(block);
        // The title record decides between a full and a short box. MeasureDimerWindow makes the
        // same test, or the scroll size would not match the picture.
        if (block.m_title->m_length > 0) {
            const CRect box(left, top, left + width, top + layout.BoxHeight());
            DrawTitledBox(pDC, box, h2 + 2);
            pDC->TextOut(box.left + 4, box.top, title);
            DrawDimerDiagram(pDC, *block.m_result, block.m_diagramKind, pool.GetRna(), box.left + 5, box.top + h2 + 3);
            lastBottom = box.bottom;
        } else {
            const CRect box(left, top, left + width, top + layout.EmptyBoxHeight());
            DrawPlainBox(pDC, box);
            pDC->TextOut(box.left + 4, box.top + 2, title);
            lastBottom = box.bottom;
        }
        top = lastBottom + 8;
    }
    if (!analysis.HasHairpin())
        return;
    Draw3DLine(pDC, client.left, lastBottom + 16, std::max<int>(client.Width(), width + 16), TRUE);
    // The separator lies 16 pixels below the last block and the hairpin box 26 below it; the
    // measure counts the same 26.
    const int hairpinTop = lastBottom + 26;
    if (analysis.HasStem()) {
        const CRect box(left, hairpinTop, left + width, hairpinTop + layout.BoxHeight());
        DrawTitledBox(pDC, box, h2 + 2);
        DrawTextWithDelta(pDC, box.left + 4, box.top, analysis.HairpinTitle(), kHairpinDeltaIndex);
        const int stripBottom = box.top + 1 + h2 + 2;
        DrawDuplex(pDC, analysis.m_stems[0], analysis.m_resultA.m_strand1, analysis.m_resultA.m_length1,
                   box.left + 1 + 15, stripBottom + 2, kLetterFontKind, kTitleFontKind);
    } else {
        const CRect box(left, hairpinTop, left + width, hairpinTop + layout.EmptyBoxHeight());
        DrawPlainBox(pDC, box);
        DrawNoStemsNote(pDC, static_cast<short>(analysis.m_minStem), box.left + 4, box.top + 2);
    }
}

// Works out the size without painting, by adding up the heights that DrawDimerWindow steps through
// and keeping the widest header, title or diagram.
CSize MeasureDimerWindow(CDC* pDC, const DimerAnalysis& analysis, const CSequenceDataPool& pool) {
    const DimerLayout layout = LayoutOf(pDC);
    int width = MeasureAnalysisHeader(pDC, analysis.HeaderKey(), pool).cx;
    int height = layout.FirstBoxTop();
    DimerAnalysis::Block blocks[3];
    const int count = analysis.GetBlocks(blocks);
    for (int b = 0; b < count; ++b) {
        const DimerAnalysis::Block& block = blocks[b];
        width = std::max(width, TitleWidth(pDC, analysis.BlockTitle(block)));
        if (block.m_title->m_length > 0) {
            width = std::max(width, MeasureDimerDiagram(pDC, *block.m_result, block.m_diagramKind));
            height += layout.BoxHeight() + 8;
        } else {
            height += layout.EmptyBoxHeight() + 8;
        }
    }
    // The loop also adds the 8-pixel gap after the last box; without it this is the bottom edge
    // that DrawDimerWindow calls lastBottom. With heights 14 and 16 and three diagrams it is 27 +
    // 3 * 64 - 8 = 211, and a hairpin box then ends at 211 + 26 + 56 = 293.
    const int lastBottom = height - 8;
    if (!analysis.HasHairpin())
        return CSize(width + 28, lastBottom + 8);
    if (analysis.HasStem()) {
        width = std::max(width, MeasureTextWithDelta(pDC, analysis.HairpinTitle(), kHairpinDeltaIndex));
        width = std::max<int>(width, MeasureDuplex(pDC, analysis.m_stems[0], analysis.m_resultA.m_strand1,
                                                   analysis.m_resultA.m_length1, kLetterFontKind, kTitleFontKind)
                                         .cx);
        return CSize(width + 28, lastBottom + 26 + layout.BoxHeight());
    }
    // With no stem the note takes the place of title and duplex, so its width counts and the short
    // box height is used.
    width = std::max<int>(width, MeasureNoStemsNote(pDC, static_cast<short>(analysis.m_minStem)).cx);
    return CSize(width + 28, lastBottom + 26 + layout.EmptyBoxHeight());
}
