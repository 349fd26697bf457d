/*
 * Measures and paints the two strand sections of a false priming sites window, each a header over
 * a column of site boxes. The measuring functions repeat the texts, fonts and gaps of the drawing
 * ones, so a change to a layout number or a string has to be made in both or the scroll range no
 * longer fits the picture. DrawFPSWindow walks down the strands, moving on by the measured
 * heights, and DrawSiteList places each box and hands its letters to DrawSiteAlignment. Nothing
 * here changes the analysis.
 */
#include "analyses/strands/fps_drawing.h"

#include <algorithm>
#include <cctype>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/fps_analysis.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr const char* kAbove = " (above the threshold)";

int TitleWidth(CDC* pDC, const CString& text) {
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    return pDC->GetTextExtent(text).cx;
}

int LineHeight(CDC* pDC) {
    return MeasureListingFonts(pDC).m_title + 2;
}

// From a header's top to its list's top: two lines and the etched line's gap.
int HeaderHeight(CDC* pDC) {
    // With a title height of 14 a line takes 16 and the header 2 * 16 + 10 = 42. The etched line
    // is drawn 32 below the top, which leaves 10 before the list.
    return 2 * LineHeight(pDC) + 10;
}

CString StrandSuffix(int strand) {
    return strand == 0 ? " (positive strand)" : " (negative strand)";
}

CString EfficiencyText(short efficiency) {
    CString text;
    text.Format("%d", static_cast<int>(efficiency));
    return text;
}

// Room for the title line, two lines of letters and the gaps around them: heights of 14 and 12
// give 14 + 24 + 10 = 48.
int SiteBoxHeight(CDC* pDC) {
    const ListingFontHeights h = MeasureListingFonts(pDC);
    return h.m_title + 2 * h.m_letters + 10;
}

int EmptyBoxHeight(CDC* pDC) {
    return MeasureListingFonts(pDC).m_title + 4;
}

// Distance from the alignment's left edge to its first letter. Taking the wider of the two left
// labels lets both lines start at the same x: labels 40 and 46 wide give 46 + 3 = 49.
int LabelColumn(CDC* pDC, const FPSAnalysis& analysis, const PrimingSiteRecord& site) {
    return std::max(TitleWidth(pDC, CString("3'") + FPSAnalysis::NumberLabel(site.m_firstNumber)),
                    TitleWidth(pDC, CString("5'") + analysis.PrimerStartLabel())) +
           3;
}

// Letters count as cells as wide as an "A", as DrawSiteAlignment places them. The longer text and
// the wider end label are added even if they belong to different lines, so the result is never too
// small: 49 + 8 * 20 + 3 + 46 = 258.
int SiteAlignmentWidth(CDC* pDC, const FPSAnalysis& analysis, const PrimingSiteRecord& site) {
    CFontSelector fonts(pDC);
    fonts.Select(kLetterFontKind, kNormalWeight);
    const int c = pDC->GetTextExtent("A", 1).cx;
    const int cells = static_cast<int>(std::max(site.m_primerText.size(), site.m_templateText.size()));
    const int tail = std::max(TitleWidth(pDC, analysis.PrimerEndLabel() + "3'"),
                              TitleWidth(pDC, FPSAnalysis::NumberLabel(site.m_lastNumber) + "5'"));
    return LabelColumn(pDC, analysis, site) + c * cells + 3 + tail;
}

int HeaderWidth(CDC* pDC, const FPSAnalysis& analysis, int strand) {
    const int line1 = TitleWidth(pDC, analysis.PrimerTitle() + StrandSuffix(strand));
    CString line2;
    // The text ends in a space and the format adds another, so two stand before the number.
    // DrawStrandHeader builds the same string, which keeps this width true.
    line2.Format("%s %d", "Priming efficiency: ", static_cast<int>(analysis.m_perfect));
    if (analysis.AboveThreshold(analysis.m_perfect))
        line2 += kAbove;
    return std::max(line1, TitleWidth(pDC, line2));
}

int SiteListWidth(CDC* pDC, const FPSAnalysis& analysis, int strand) {
    const int count = analysis.SiteCount(strand);
    if (count == 0)
        return 4 + TitleWidth(pDC, CString("Not found"));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const PrimingSiteRecord& site = analysis.Sites(strand)[i];
        CString title = CString("Priming efficiency: ") + EfficiencyText(site.m_efficiency);
        if (analysis.AboveThreshold(site.m_efficiency))
            title += kAbove;
        // The 4 is the inset of title and alignment from the box's left edge in DrawSiteList.
        widest = std::max({widest, 4 + TitleWidth(pDC, title), 4 + SiteAlignmentWidth(pDC, analysis, site)});
    }
    return widest;
}

// Text pieces one after another from x; returns the x after the last.
int TextAt(CDC* pDC, int x, int y, const CString& text, COLORREF color) {
    pDC->SetTextColor(color);
    pDC->TextOut(x, y, text);
    return x + pDC->GetTextExtent(text).cx;
}

void DrawStrandHeader(CDC* pDC, const FPSAnalysis& analysis, int strand, int x, int y) {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const int after = TextAt(pDC, x, y, analysis.PrimerTitle(), pDC->GetTextColor());
    // The suffix has the colour DrawSiteAlignment gives this strand's letters: index 6 for the
    // positive strand, 2 for the negative.
    TextAt(pDC, after, y, StrandSuffix(strand), ColorByIndex(strand == 0 ? 6 : 2));
    CString line2;
    line2.Format("%s %d", "Priming efficiency: ", static_cast<int>(analysis.m_perfect));
    const int end = TextAt(pDC, x, y + LineHeight(pDC), line2, ColorByIndex(1));
    if (analysis.AboveThreshold(analysis.m_perfect))
        TextAt(pDC, end, y + LineHeight(pDC), kAbove, ColorByIndex(1));
}

// Draws the strand's list from top; returns the boxes drawn.
int DrawSiteList(CDC* pDC, const FPSAnalysis& analysis, int strand, int left, int top, int width, const CRect& client) {
    const ListingFontHeights h = MeasureListingFonts(pDC);
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetBkMode(TRANSPARENT);
    const int count = analysis.SiteCount(strand);
    if (count == 0) {
        const CRect box(left, top, left + width, top + EmptyBoxHeight(pDC));
        DrawPlainBox(pDC, box);
        TextAt(pDC, box.left + 4, box.top + 2, "Not found", ColorByIndex(1));
        // The "Not found" box is not a site, so it does not count as drawn.
        return 0;
    }
    int drawn = 0;
    const int boxHeight = SiteBoxHeight(pDC);
    for (int i = 0; i < count; ++i) {
        // Boxes stand 8 apart: at a height of 48 the third starts 2 * 56 = 112 below top and ends
        // at 160, the height MeasureSiteListHeight gives for three.
        const CRect box(left, top + i * (boxHeight + 8), left + width, top + i * (boxHeight + 8) + boxHeight);
        // Boxes run downwards, so the first one below the visible area ends the loop. One above it
        // is only skipped, since later ones may still show.
        if (box.top >= client.bottom)
            break;
        if (box.bottom <= client.top)
            continue;
        ++drawn;
        const PrimingSiteRecord& site = analysis.Sites(strand)[i];
        DrawTitledBox(pDC, box, h.m_title + 2);
        int x = TextAt(pDC, box.left + 4, box.top, "Priming efficiency: ", ColorByIndex(1));
        x = TextAt(pDC, x, box.top, EfficiencyText(site.m_efficiency), ColorByIndex(1));
        if (analysis.AboveThreshold(site.m_efficiency))
            TextAt(pDC, x, box.top, kAbove, ColorByIndex(1));
        DrawSiteAlignment(pDC, analysis, site, strand, box.left + 4, box.top + h.m_title + 4);
        // The alignment switches between the title and letter fonts; selecting the title font
        // again makes sure the next box's title is drawn in it.
        fonts.Select(kTitleFontKind, kNormalWeight);
    }
    return drawn;
}

}  // namespace

int MeasureSiteListHeight(CDC* pDC, const FPSAnalysis& analysis, int strand) {
    const int count = analysis.SiteCount(strand);
    if (count == 0)
        return EmptyBoxHeight(pDC);
    return count * SiteBoxHeight(pDC) + (count - 1) * 8;
}

void DrawSiteAlignment(CDC* pDC, const FPSAnalysis& analysis, const PrimingSiteRecord& site, int strand, int x, int y) {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    // The pair bars reach into the strand's line, whose letters are drawn after them. An opaque
    // text background would paint over the bars' lower ends.
    pDC->SetBkMode(TRANSPARENT);
    fonts.Select(kTitleFontKind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int labelAscent = tm.tmAscent;
    fonts.Select(kLetterFontKind, kNormalWeight);
    pDC->GetTextMetrics(&tm);
    const int a = tm.tmAscent;
    const int c = pDC->GetTextExtent("A", 1).cx;
    const int column = x + LabelColumn(pDC, analysis, site);
    // Puts labels and letters on one baseline: with ascents of 12 for letters and 10 for labels,
    // the labels are drawn 2 lower.
    const int raise = a - labelAscent;

    // Ends the text 3 left of the letter column. The font is selected first because the text's
    // width is measured in it.
    auto rightLabel = [&](int ly, const CString& text) {
        fonts.Select(kTitleFontKind, kNormalWeight);
        TextAt(pDC, column - 3 - pDC->GetTextExtent(text).cx, ly + raise, text, ColorByIndex(3));
    };
    // Drawing letter by letter in fixed cells keeps both lines and the bars aligned even if the
    // font's letters differ in width. Returns the x after the last cell, where the end label
    // follows.
    auto letters = [&](int ly, const std::string& text, COLORREF color) {
        fonts.Select(kLetterFontKind, kNormalWeight);
        pDC->SetTextColor(color);
        for (std::size_t k = 0; k < text.size(); ++k)
            pDC->TextOut(column + c * static_cast<int>(k), ly, &text[k], 1);
        return column + c * static_cast<int>(text.size());
    };
    auto tailLabel = [&](int lx, int ly, const CString& text) {
        fonts.Select(kTitleFontKind, kNormalWeight);
        TextAt(pDC, lx + 3, ly + raise, text, ColorByIndex(3));
    };

    rightLabel(y, CString("5'") + analysis.PrimerStartLabel());
    // The primer's colour follows its type, not the strand it anneals to, so both lines can have
    // the same colour.
    const int primerEnd = letters(y, site.m_primerText, ColorByIndex(analysis.m_type == VT_FPS_UPPER ? 6 : 2));
    tailLabel(primerEnd, y, analysis.PrimerEndLabel() + "3'");

    pDC->SelectStockObject(BLACK_PEN);
    const std::string& strandText = site.m_templateText;
    // Stops at the shorter text, as a letter without a partner has no bar. The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    for (std::size_t k = 0; k < site.m_primerText.size() && k < strandText.size(); ++k) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(strandText[k])));
        if (site.m_primerText[k] != ComplementBase(letter, analysis.m_rna))
            continue;
        // The middle of the cell: with cells 8 wide, the third letter's bar is at column + 16 + 4.
        // LineTo leaves out its end point, so the bar ends at y + a + 10, past the top of the
        // strand's line at y + a + 7.
        const int cx = column + c * static_cast<int>(k) + c / 2;
        pDC->MoveTo(cx, y + a + 1);
        pDC->LineTo(cx, y + a + 11);
    }

    const int y2 = y + a + 7;
    rightLabel(y2, CString("3'") + FPSAnalysis::NumberLabel(site.m_firstNumber));
    const int strandEnd = letters(y2, strandText, ColorByIndex(strand == 0 ? 6 : 2));
    tailLabel(strandEnd, y2, FPSAnalysis::NumberLabel(site.m_lastNumber) + "5'");
}

int DrawFPSWindow(CDC* pDC, const FPSAnalysis& analysis, const CRect& client) {
    CDCState state(pDC);
    pDC->FillSolidRect(&client, ColorByIndex(8));
    pDC->SelectStockObject(BLACK_PEN);
    const int lh = LineHeight(pDC);
    // The boxes fill the visible area or the whole content, whichever reaches further right, less
    // 8 on each side. With client.right 600 and content 500 wide the width is 584, from 8 to 592.
    const int width = std::max<int>(client.right, MeasureFPSWindow(pDC, analysis).cx) - 16;
    // The picture is anchored at the content's origin; client only says what shows.
    const int left = 8;
    int top = 2;
    int drawn = 0;
    for (int strand = 0; strand < 2; ++strand) {
        if (top >= client.bottom)
            break;
        DrawStrandHeader(pDC, analysis, strand, left, top);
        // The etched lines start at client.left and take its width, so they cross the window at
        // any horizontal scroll position, unlike the boxes.
        Draw3DLine(pDC, client.left, top + 2 * lh, client.Width(), TRUE);
        top += HeaderHeight(pDC);
        if (top >= client.bottom)
            break;
        drawn += DrawSiteList(pDC, analysis, strand, left, top, width, client);
        // Moves on by the full list height even if boxes were skipped, so the second strand's
        // place does not depend on scrolling.
        top += MeasureSiteListHeight(pDC, analysis, strand);
        if (strand == 0)
            Draw3DLine(pDC, client.left, top, client.Width(), TRUE);
        top += 4;
    }
    return drawn;
}

CSize MeasureFPSWindow(CDC* pDC, const FPSAnalysis& analysis) {
    int width = 0;
    int height = 0;
    for (int strand = 0; strand < 2; ++strand) {
        width = std::max({width, HeaderWidth(pDC, analysis, strand), SiteListWidth(pDC, analysis, strand)});
        height += HeaderHeight(pDC) + MeasureSiteListHeight(pDC, analysis, strand);
    }
    // DrawFPSWindow uses 10 of the added height, 2 at the top and 4 after each strand; the rest is
    // margin. The added width less its 16 leaves boxes at least 8 wider than the widest content.
    return CSize(width + 24, height + 24);
}
