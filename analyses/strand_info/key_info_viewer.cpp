/*
 * Shows the key information of the current strand, or of the selected primers, as boxes in a
 * scrolling view and as a report. On a document change a viewer runs Prepare, Compute and Notify
 * in that order, and the view then repaints from the finished records. The view holds no strand
 * values itself; RecordOf fetches them from whichever of the two viewers it belongs to.
 * GetContentExtent also measures the fonts and sets the row and column positions, so it must have
 * run before anything is drawn.
 */
#include "analyses/strand_info/key_info_viewer.h"

#include <cmath>

#include "analyses/analysis_boxes.h"
#include "analyses/analysis_view_support.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/priming_sites.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNAMIC(CTarnuViewer, CDocViewer)
IMPLEMENT_DYNAMIC(CCurrentTarnuViewer, CTarnuViewer)
// Recorded with the framework's viewer as its base, as saved work has always named it.
IMPLEMENT_DYNAMIC(CSelectedPrimersViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CTarnuInfoView, CTarnuScrollView)

namespace {

constexpr UINT kCurrentTarnuTitle = 376;
constexpr UINT kSelectedPrimersTitle = 377;
// A strand of up to 25 letters is drawn whole. A longer one is drawn as its first 12 letters, a
// break mark one blank wide and its last 12, which in a fixed-width font takes the same 25 places.
constexpr int kShownLetters = 25;
constexpr int kShortenedPart = 12;
constexpr int kNormalWeight = 400;
constexpr int kSubscriptFontKind = 3;

struct FontMetrics {
    int height = 0;
    int ascent = 0;
};

FontMetrics MetricsOf(CDC* pDC, int kind) {
    CFontSelector fonts(pDC);
    fonts.Select(kind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return {static_cast<int>(tm.tmHeight), static_cast<int>(tm.tmAscent)};
}

int WidthOf(CDC* pDC, int kind, const char* text) {
    CFontSelector fonts(pDC);
    fonts.Select(kind, kNormalWeight);
    return static_cast<int>(pDC->GetTextExtent(text).cx);
}

}  // namespace

CTarnuViewer::CTarnuViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CTarnuViewer::InitFromDoc() {
    // While this is null, Prepare and Compute of both derived viewers return without touching
    // their records.
    m_pool = DocumentPool(GetDocument());
}

void CTarnuViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    // The viewer type alone decides the title: anything but VT_INFO_CURRENT is reported as
    // selected primers.
    WriteViewerReport(writer, GetType() == VT_INFO_CURRENT ? kCurrentTarnuTitle : kSelectedPrimersTitle, body);
}

void CTarnuViewer::Recompute(UINT code, void* record) {
    // Notify comes last because the view reads the records when it repaints. The original code is
    // passed on, since OnViewerNotify decides by it whether to resize, repaint or do nothing.
    Prepare();
    Compute();
    Notify(code, record);
}

CCurrentTarnuViewer::CCurrentTarnuViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CTarnuViewer(type, flags, pDoc) {}

void CCurrentTarnuViewer::Prepare() {
    if (!m_pool)
        return;
    // This call fills an empty minus strand in the pool, so it has to come before GetMinusStrand
    // is read below.
    PrepareCurrentTarnuRecord(m_plus, *m_pool);
    m_sequenceLength = m_pool->GetSequenceLength();
    m_minusLetters = m_pool->GetMinusStrand() ? m_pool->GetMinusStrand() : "";
}

void CCurrentTarnuViewer::Compute() {
    if (!m_pool)
        return;
    // ComputeKeyInfo leaves the second efficiency alone for 'C'. It is set here from the minus
    // strand, which has the same length as the plus strand, so m_plus.m_length serves for both.
    ComputeKeyInfo(m_plus, *m_pool, 'C');
    const WORD n = static_cast<WORD>(m_plus.m_length);
    m_plus.m_secondEfficiency = PrimingEfficiencyOfPrimer(m_pool, m_minusLetters, n);
    m_minusHasExtinction =
        ComputePerOD(m_minusLetters, m_plus.m_length, m_pool->GetRna(), m_minusNmolPerOD, m_minusMicrogramsPerOD);
}

void CCurrentTarnuViewer::UpdateTitle() {
    SetTitleId(kCurrentTarnuTitle);
}

void CCurrentTarnuViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        // Each of these can change the letters, their number or the computed values, so the record
        // is built again from the pool and not just recomputed.
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_NUMBERING_CHANGED:
        case NOTIFY_TARNU_LENGTH:
        case NOTIFY_SCORE_TABLES: Recompute(code, record); return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CCurrentTarnuViewer::WriteReportBody(CString& out) const {
    CString line;
    line.Format("Sequence Length:  %ld\n\n", static_cast<long>(m_sequenceLength));
    out += line;
    WriteTarnuInfoBlock(out, 'C', &m_plus);
    out += "\n\nCurrent Tarnu (- strand)\n\n";
    WriteStrandLine(out, m_minusLetters, m_plus.m_length);
    out += '\n';
    // This block has its values at column 12, not at the 18 of the plus strand's block, because
    // its labels are shorter.
    AppendPadded(out, "P.E.#:", 12);
    line.Format("%8d\n", m_plus.m_secondEfficiency);
    out += line;
    if (m_minusHasExtinction) {
        AppendPadded(out, "1/E:", 12);
        line.Format("%8.2f nmol/A260\n", static_cast<double>(m_minusNmolPerOD));
        out += line;
        AppendRepeated(out, 12, ' ');
        line.Format("%8.1f \xC2\xB5g/A260", static_cast<double>(m_minusMicrogramsPerOD));
        out += line;
    } else {
        out += "1/E:\n";
    }
}

CSelectedPrimersViewer::CSelectedPrimersViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CTarnuViewer(type, flags, pDoc) {}

void CSelectedPrimersViewer::Prepare() {
    if (!m_pool)
        return;
    // PreparePrimerRecord leaves an absent primer's record with its earlier contents. The two
    // flags are therefore the only sign that a record may be computed, drawn or reported.
    m_upperPresent = PreparePrimerRecord(m_upper, *m_pool, CSequenceDataPool::kUpper) ? 1 : 0;
    m_lowerPresent = PreparePrimerRecord(m_lower, *m_pool, CSequenceDataPool::kLower) ? 1 : 0;
}

void CSelectedPrimersViewer::Compute() {
    if (!m_pool)
        return;
    if (m_upperPresent)
        ComputeKeyInfo(m_upper, *m_pool, 'U');
    if (m_lowerPresent)
        ComputeKeyInfo(m_lower, *m_pool, 'L');
}

void CSelectedPrimersViewer::UpdateTitle() {
    SetTitleId(kSelectedPrimersTitle);
}

void CSelectedPrimersViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_PRIMER_CHANGED:
            // With both slots empty there is nothing left to show, and the viewer deletes itself.
            // It must have been created with new, and no member may be touched after the delete,
            // hence the immediate return.
            if (m_pool && m_pool->GetUpper()->IsEmpty(TRUE) && m_pool->GetLower()->IsEmpty(TRUE)) {
                delete this;
                return;
            }
            Recompute(code, record);
            return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_NUMBERING_CHANGED:
        case NOTIFY_SCORE_TABLES: Recompute(code, record); return;
        // These two are dropped on purpose: they cause no recomputation and do not reach the base
        // class.
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_TARNU_LENGTH: return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CSelectedPrimersViewer::WriteReportBody(CString& out) const {
    if (m_upperPresent)
        WriteTarnuInfoBlock(out, 'U', &m_upper);
    // A block ends without a line break, so the gap is added here, and only when a second block
    // follows.
    if (m_upperPresent && m_lowerPresent)
        out += "\n\n";
    if (m_lowerPresent)
        WriteTarnuInfoBlock(out, 'L', &m_lower);
}

CDocViewer* CTarnuInfoView::Viewer() const {
    return FindViewerOf<CDocViewer>(this);
}

const KeyInfoRecord* CTarnuInfoView::RecordOf(char kind) const {
    CDocViewer* viewer = Viewer();
    // '-' gets the plus strand's record, because the length and the minus strand's efficiency are
    // kept there; the letters and per-OD values are fetched separately. Null means that the viewer
    // has no such strand, and the drawing methods then return without output.
    if (auto* current = dynamic_cast<CCurrentTarnuViewer*>(viewer))
        return kind == 'C' || kind == '-' ? &current->GetPlus() : nullptr;
    if (auto* primers = dynamic_cast<CSelectedPrimersViewer*>(viewer)) {
        if (kind == 'U' && primers->UpperPresent())
            return &primers->GetUpper();
        if (kind == 'L' && primers->LowerPresent())
            return &primers->GetLower();
    }
    return nullptr;
}

void CTarnuInfoView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    // The call is needed for its side effects as well as for the size: the drawing code uses the
    // metrics it stores.
    const CSize extent = GetContentExtent();
    SetScrollSizes(extent.cx, extent.cy);
}

int CTarnuInfoView::GetBoxHeight() const {
    // Ten rows: the title, the seven rows from Length to P.E.#, and the two of the 1/E pair. The
    // letter height makes room for the strand, and a third of the subscript ascent for the lowered
    // 260. The line and letter metrics must already be set.
    return m_letterHeight + 10 * m_lineHeight + m_subscriptAscent / 3 + 4;
}

CSize CTarnuInfoView::GetContentExtent() {
    CClientDC dc(this);
    const FontMetrics title = MetricsOf(&dc, kTitleFontKind);
    const FontMetrics letters = MetricsOf(&dc, kLetterFontKind);
    m_lineHeight = title.height + 2;
    m_letterHeight = letters.height;
    m_subscriptAscent = MetricsOf(&dc, kSubscriptFontKind).ascent;
    // Values end at this edge, which leaves room for the longest label, a gap of 4 and ten digits;
    // units start one hyphen's width further right.
    m_valueEdge = WidthOf(&dc, kTitleFontKind, "Degeneracy:") + 4 + 10 * WidthOf(&dc, kTitleFontKind, "0");
    m_unitColumn = m_valueEdge + WidthOf(&dc, kTitleFontKind, "-");
    const int boxHeight = GetBoxHeight();
    const auto* primers = dynamic_cast<CSelectedPrimersViewer*>(Viewer());
    // The current strand's first box is only the sequence length header, m_lineHeight + 2 high, so
    // its offset of m_lineHeight + 10 leaves the same gap of 8 as between primer boxes.
    m_secondBoxTop = primers ? m_topMargin + boxHeight + 8 : m_topMargin + m_lineHeight + 10;
    m_thirdBoxTop = m_secondBoxTop + boxHeight + 8;

    const LONG width = kShownLetters * WidthOf(&dc, kLetterFontKind, "A") + WidthOf(&dc, kTitleFontKind, "5'") + 2 +
                       WidthOf(&dc, kTitleFontKind, "3'") + 27;
    LONG height = 0;
    if (primers) {
        const int boxes = (primers->UpperPresent() ? 1 : 0) + (primers->LowerPresent() ? 1 : 0);
        // With a box height of 200, one primer needs 8 + 208 = 216 and two need 8 + 416 = 424.
        // Without primers the height is 0.
        height = boxes > 0 ? 8 + boxes * (boxHeight + 8) : 0;
    } else {
        // The minus strand's box has four rows: title, P.E.# and the 1/E pair. Of the 12, 4 match
        // the constant in GetBoxHeight and 8 are the gap that DrawMinusStrandBlock leaves under
        // the box.
        height = m_thirdBoxTop + 4 * m_lineHeight + 12 + m_letterHeight + m_subscriptAscent / 3;
    }
    return CSize(width, height);
}

void CTarnuInfoView::OnDraw(CDC* pDC) {
    CDocViewer* viewer = Viewer();
    DrawScrolled(this, pDC, [&](const CRect& client) {
        // The background is filled first, since the boxes are painted over it.
        pDC->FillSolidRect(&client, ColorByIndex(8));
        if (dynamic_cast<CCurrentTarnuViewer*>(viewer)) {
            DrawSequenceLengthHeader(pDC, m_leftMargin, m_topMargin);
            DrawInfoBlock(pDC, m_leftMargin, m_secondBoxTop, 'C');
            DrawMinusStrandBlock(pDC, m_leftMargin, m_thirdBoxTop);
        } else if (auto* primers = dynamic_cast<CSelectedPrimersViewer*>(viewer)) {
            if (primers->UpperPresent()) {
                DrawInfoBlock(pDC, m_leftMargin, m_topMargin, 'U');
                if (primers->LowerPresent())
                    DrawInfoBlock(pDC, m_leftMargin, m_secondBoxTop, 'L');
            } else if (primers->LowerPresent()) {
                // A lone lower primer moves up into the first place, which agrees with the height
                // for one box in GetContentExtent.
                DrawInfoBlock(pDC, m_leftMargin, m_topMargin, 'L');
            }
        }
    });
}

void CTarnuInfoView::DrawSequenceLengthHeader(CDC* pDC, int x, int y) {
    const auto* viewer = dynamic_cast<CCurrentTarnuViewer*>(Viewer());
    if (!viewer)
        return;
    CDCState state(pDC);
    const CRect box(x, y, x + BoxWidth(), y + m_lineHeight + 2);
    DrawPlainBox(pDC, box);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(1));
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const CString label = "Sequence Length: ";
    pDC->TextOut(x + m_innerMargin, y + 2, label);
    CString length;
    length.Format("%ld", static_cast<long>(viewer->GetSequenceLength()));
    // The number starts where the label ends; the blank at the end of the label keeps them apart.
    pDC->TextOut(x + m_innerMargin + static_cast<int>(pDC->GetTextExtent(label).cx), y + 2, length);
}

void CTarnuInfoView::DrawValue(CDC* pDC, int x0, int y, const CString& value, const char* unit, int unitX) {
    // Right-aligns the value: with the edge at 150, a text 40 wide starts at 110. The width is
    // measured in the font selected at the moment, so the caller must have selected the one it
    // draws with.
    const int width = static_cast<int>(pDC->GetTextExtent(value).cx);
    pDC->TextOut(x0 + m_valueEdge - width, y, value);
    if (unit && *unit)
        pDC->TextOut(unitX, y, unit);
}

void CTarnuInfoView::DrawExtinctionPair(CDC* pDC, int x0, int y, bool present, float nmol, float micrograms) {
    // y comes in as the P.E.# row. With a line height of 16 the label goes 24 below it, and after
    // half a line is taken off again the values go 16 and 32 below, so the label stands midway
    // between them.
    y += (3 * m_lineHeight) / 2;
    pDC->TextOut(x0, y, "1/E:");
    // Without an extinction the label still stands, with no values beside it.
    if (!present)
        return;
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int ascent = static_cast<int>(tm.tmAscent);
    // An ascent of 12 lowers the small digits by 12 - 8 = 4 pixels.
    const int lowered = ascent - (2 * ascent) / 3;
    auto unitLine = [&](int lineY, const CString& value, const CString& unit) {
        DrawValue(pDC, x0, lineY, value, nullptr, 0);
        // Cuts the last three characters, so "nmol/A260" leaves "nmol/A" and the 260 is drawn
        // separately as a subscript. A unit passed here has to end in 260.
        const CString head = unit.Left(unit.GetLength() - 3);
        const int unitX = x0 + m_unitColumn;
        fonts.Select(kTitleFontKind, kNormalWeight);
        pDC->TextOut(unitX, lineY, head);
        const int after = unitX + static_cast<int>(pDC->GetTextExtent(head).cx);
        fonts.Select(kSubscriptFontKind, kNormalWeight);
        pDC->TextOut(after, lineY + lowered, "260");
        // The title font is put back because DrawValue measures and draws the next value in the
        // current font.
        fonts.Select(kTitleFontKind, kNormalWeight);
    };
    y -= m_lineHeight / 2;
    CString value;
    value.Format("%.2f", static_cast<double>(nmol));
    unitLine(y, value, "nmol/A260");
    y += m_lineHeight;
    value.Format("%.1f", static_cast<double>(micrograms));
    unitLine(y, value, "\xC2\xB5g/A260");
}

void CTarnuInfoView::DrawInfoBlock(CDC* pDC, int x, int y, char kind) {
    const KeyInfoRecord* record = RecordOf(kind);
    if (!record)
        return;
    CDCState state(pDC);
    const CRect box(x, y, x + BoxWidth(), y + GetBoxHeight());
    // The box goes first; the title band and the strand are painted inside it.
    DrawPlainBox(pDC, box);
    DrawBlockTitle(pDC, x, y, kind);
    DrawStrandLine(pDC, x, y + m_lineHeight + 2, kind);

    // Set after DrawBlockTitle and DrawStrandLine, which use colours of their own.
    pDC->SetTextColor(ColorByIndex(1));
    pDC->SetBkColor(ColorByIndex(7));
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const int x0 = box.left + m_innerMargin;
    const int unitX = x0 + m_unitColumn;
    // The first row starts below the title and the strand line; each row after it moves down by
    // m_lineHeight.
    int lineY = box.top + m_letterHeight + m_lineHeight + 4;
    CString value;

    pDC->TextOut(x0, lineY, "Length:");
    value.Format("%d", record->m_length);
    // The unit starts right at the value edge and not at the unit column, so that "21" and "-mer"
    // read as one word.
    DrawValue(pDC, x0, lineY, value, "-mer", x0 + m_valueEdge);
    lineY += m_lineHeight;

    // The stored position is that of the strand's leftmost base in the sequence, which is the 3'
    // end of a lower primer and the 5' end of the others.
    pDC->TextOut(x0, lineY, kind == 'L' ? "3' Position:" : "5' Position:");
    value.Format("%ld", static_cast<long>(record->m_positionNumber));
    DrawValue(pDC, x0, lineY, value, nullptr, 0);
    lineY += m_lineHeight;

    pDC->TextOut(x0, lineY, "Tm:");
    if (record->IsDegenerate())
        value.Format("%.1f %s %.1f", static_cast<double>(record->m_tm), " to ",
                     static_cast<double>(record->m_tmRichest));
    else
        value.Format("%.1f", static_cast<double>(record->m_tm));
    DrawValue(pDC, x0, lineY, value,
              "\xC2\xB0"
              "C",
              unitX);
    lineY += m_lineHeight;

    CString label;
    label.Format(
        "DG (%d \xC2\xB0"
        "C):",
        record->m_temperature);
    DrawTextWithDelta(pDC, x0, lineY, label, 0);
    value.Format("%.1f", static_cast<double>(record->m_freeEnergy));
    DrawValue(pDC, x0, lineY, value, "kcal/mol", unitX);
    lineY += m_lineHeight;

    // The last argument is the index of the D in the text: 2 here, 0 in the row above.
    DrawTextWithDelta(pDC, x0, lineY, "3'DG:", 2);
    if (record->m_hasTerminalFreeEnergy) {
        value.Format("%.1f", static_cast<double>(record->m_terminalFreeEnergy));
        DrawValue(pDC, x0, lineY, value, "kcal/mol", unitX);
    }
    // The row is used up even without a value, so the rows below stay in place and the fixed box
    // height still fits.
    lineY += m_lineHeight;

    pDC->TextOut(x0, lineY, "Degeneracy:");
    DrawValue(pDC, x0, lineY, DegeneracyText(record->m_degeneracy, false), nullptr, 0);
    lineY += m_lineHeight;

    pDC->TextOut(x0, lineY, "P.E.#:");
    DrawValue(pDC, x0, lineY, EfficiencyText(kind, *record), nullptr, 0);

    // lineY is still the P.E.# row, as DrawExtinctionPair does its own stepping down.
    DrawExtinctionPair(pDC, x0, lineY, record->m_hasExtinction, record->m_nmolPerOD, record->m_microgramsPerOD);
}

void CTarnuInfoView::DrawBlockTitle(CDC* pDC, int x, int y, char kind) {
    const KeyInfoRecord* record = RecordOf(kind);
    if (!record)
        return;
    CDCState state(pDC);
    CRect band(x, y, x + BoxWidth(), y + m_lineHeight + 2);
    const int textX = band.left + m_innerMargin;
    const int textY = band.top + 2;
    // The band shrinks by a pixel on each side so that the fill leaves the box's frame visible.
    // The text position is taken before this and does not shift.
    band.DeflateRect(1, 1);
    // At 4 bits of colour depth or fewer the band is not filled; the line beneath it still sets
    // the title apart.
    if (HasColorDepthAbove(pDC, 4))
        pDC->FillSolidRect(&band, ColorByIndex(19));
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(band.left, band.bottom);
    pDC->LineTo(band.right, band.bottom);
    pDC->SetBkMode(TRANSPARENT);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const bool blue = kind == '-' || kind == 'L';
    pDC->SetTextColor(ColorByIndex(blue ? 2 : 6));
    // '-' needs its own text because its record is the plus strand's and KeyInfoHeading has no
    // case for it.
    const CString text = kind == '-' ? CString("Current Tarnu (- strand)") : KeyInfoHeading(kind, *record);
    pDC->TextOut(textX, textY, text);
}

void CTarnuInfoView::DrawStrandLine(CDC* pDC, int x, int y, char kind) {
    const KeyInfoRecord* record = RecordOf(kind);
    if (!record)
        return;
    const char* letters = record->m_letters;
    if (kind == '-') {
        const auto* current = dynamic_cast<CCurrentTarnuViewer*>(Viewer());
        letters = current ? current->GetMinusLetters() : "";
    }
    const int length = record->m_length;
    CDCState state(pDC);
    pDC->SetBkColor(ColorByIndex(7));
    CFontSelector fonts(pDC);
    const FontMetrics letterFont = MetricsOf(pDC, kLetterFontKind);
    const FontMetrics titleFont = MetricsOf(pDC, kTitleFontKind);
    // Puts the end labels on the baseline of the letters: with ascents of 14 and 11 the label is
    // drawn 3 pixels lower.
    const int labelY = y + letterFont.ascent - titleFont.ascent;
    int px = x + m_innerMargin;

    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(3));
    pDC->TextOut(px, labelY, "5'");
    px += static_cast<int>(pDC->GetTextExtent("5'").cx) + 2;

    fonts.Select(kLetterFontKind, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(1));
    if (length <= kShownLetters) {
        // The count is needed because the letters of the current strand run on into the rest of
        // the sequence.
        const CString text(letters, length);
        pDC->TextOut(px, y, text);
        px += static_cast<int>(pDC->GetTextExtent(text).cx);
    } else {
        const CString head(letters, kShortenedPart);
        // For 30 letters the tail starts at index 18, so the six letters from 12 to 17 are left
        // out.
        const CString tail(letters + length - kShortenedPart, kShortenedPart);
        pDC->TextOut(px, y, head);
        px += static_cast<int>(pDC->GetTextExtent(head).cx);
        const int w = static_cast<int>(pDC->GetTextExtent(" ").cx);
        const int h0 = letterFont.height;
        CPen pen(PS_SOLID, 1, ColorByIndex(3));
        CPen* old = pDC->SelectObject(&pen);
        // A zigzag within one blank's width: for a width of 8 the points lie at 6, 2, 6 and 2
        // across, and at the top, twice at the middle and at the bottom of the letter height.
        const POINT mark[] = {
            {px + w / 2 + w / 4, y}, {px + w / 4, y + h0 / 2}, {px + w / 2 + w / 4, y + h0 / 2}, {px + w / 4, y + h0}};
        pDC->Polyline(mark, 4);
        // The old pen must be back in the device context before the local pen is destroyed at the
        // end of this block.
        pDC->SelectObject(old);
        px += w;
        pDC->TextOut(px, y, tail);
        px += static_cast<int>(pDC->GetTextExtent(tail).cx);
    }

    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(3));
    pDC->TextOut(px + 3, labelY, "3'");

    CPen grey(PS_SOLID, 1, ColorByIndex(8));
    CPen* old = pDC->SelectObject(&grey);
    pDC->MoveTo(x + 1, y + letterFont.height);
    pDC->LineTo(x + 1 + static_cast<int>(GetExtent().cx) - 18, y + letterFont.height);
    pDC->SelectObject(old);
}

void CTarnuInfoView::DrawMinusStrandBlock(CDC* pDC, int x, int y) {
    const auto* viewer = dynamic_cast<CCurrentTarnuViewer*>(Viewer());
    if (!viewer)
        return;
    CDCState state(pDC);
    // The bottom comes from the scroll extent, less the gap of 8 that GetContentExtent added below
    // this box.
    const CRect box(x, y, x + BoxWidth(), static_cast<int>(GetExtent().cy) - 8);
    DrawPlainBox(pDC, box);
    DrawBlockTitle(pDC, x, y, '-');
    DrawStrandLine(pDC, x, y + m_lineHeight + 2, '-');
    pDC->SetTextColor(ColorByIndex(1));
    pDC->SetBkColor(ColorByIndex(7));
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    const int x0 = box.left + m_innerMargin;
    const int lineY = box.top + m_letterHeight + m_lineHeight + 4;
    pDC->TextOut(x0, lineY, "P.E.#:");
    CString value;
    // The plus record's second efficiency is the minus strand's own value, so it stands alone
    // here, without the slash form used for primers.
    value.Format("%d", viewer->GetPlus().m_secondEfficiency);
    DrawValue(pDC, x0, lineY, value, nullptr, 0);
    DrawExtinctionPair(pDC, x0, lineY, viewer->MinusHasExtinction(), viewer->GetMinusNmolPerOD(),
                       viewer->GetMinusMicrogramsPerOD());
}

void CTarnuInfoView::OnViewerNotify(UINT code, void* record) {
    if (HandleScrollState(this, code, record))
        return;
    const bool primers = dynamic_cast<CSelectedPrimersViewer*>(Viewer()) != nullptr;
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_TARNU_LENGTH:
            // The selected primers do not follow the current position or length, so their view is
            // not repainted.
            if (!primers)
                Invalidate();
            return;
        case NOTIFY_PRIMER_CHANGED:
            if (primers) {
                // A primer that comes or goes changes the number of boxes, and with it the height,
                // so the scroll sizes are set again before the repaint.
                const CSize extent = GetContentExtent();
                SetScrollSizes(extent.cx, extent.cy);
                Invalidate();
            }
            return;
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_NUMBERING_CHANGED:
        // Here the number of boxes stays the same and the viewer has already done its work, so a
        // repaint is enough.
        case NOTIFY_SCORE_TABLES: Invalidate(); return;
        default: return;
    }
}
