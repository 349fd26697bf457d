/*
 * Shows a strand's base counts, melting temperatures, salt and formamide table and mismatch table
 * in a scrolling window, and writes the analysis as a report. The viewer takes the pool from its
 * document and fills its analysis in two steps, counts first and derived values second. Document
 * notifications are sorted by strand key into recomputing, redrawing or closing. The view answers
 * new results by measuring its text again and storing columns and boxes in members. Drawing reads
 * its layout from those members, so measuring has to come before painting.
 */
#include "analyses/strand_info/composition_viewer.h"

#include "analyses/analysis_boxes.h"
#include "analyses/analysis_view_support.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNAMIC(CCompositionViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CCompositionView, CTarnuScrollView)

namespace {

constexpr UINT kFirstTitle = 385;
constexpr int kNormalWeight = 400;
constexpr int kSubscriptFontKind = 3;

int Width(CDC* pDC, const CString& text) {
    return static_cast<int>(pDC->GetTextExtent(text).cx);
}

int Ascent(CDC* pDC) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return static_cast<int>(tm.tmAscent);
}

// The wider of the two lines of a title split at its line feed.
int WiderTitleLine(CDC* pDC, const CString& title) {
    const int feed = title.Find('\n');
    const int first = Width(pDC, title.Left(feed));
    const int second = Width(pDC, title.Mid(feed + 1));
    return first > second ? first : second;
}

// Rounds up, so that the columns together are never narrower than the text they carry: 211 over 5
// gives 43, and 5 * 43 = 215.
int DivideUp(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

}  // namespace

CCompositionViewer::CCompositionViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

// Has to run before Prepare and Compute, which leave the analysis alone while m_pool is null.
void CCompositionViewer::InitFromDoc() {
    m_pool = DocumentPool(GetDocument());
}

// The key selects the strand to be counted, so it is set first. The result of the count is dropped
// here; OnNotify looks at Total() instead.
void CCompositionViewer::Prepare() {
    m_analysis.m_key = CompositionAnalysis::KeyOfType(static_cast<short>(GetType()));
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

void CCompositionViewer::Compute() {
    if (m_pool)
        m_analysis.Compute(*m_pool);
}

void CCompositionViewer::UpdateTitle() {
    const int type = GetType();
    if (type >= VT_COMP_UPPER && type <= VT_COMP_PRODUCT)
        SetTitleId(kFirstTitle + static_cast<UINT>(type - VT_COMP_UPPER));
}

// The view is told last, because its measuring and drawing read the finished analysis.
void CCompositionViewer::Recompute() {
    Prepare();
    Compute();
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

// Decides by strand key what a document change means for this window. The primer case can end in
// delete this, so the viewer has to live on the heap and a caller must not assume that it is still
// there afterwards.
void CCompositionViewer::OnNotify(UINT code, void* record) {
    const char key = CompositionAnalysis::KeyOfType(static_cast<short>(GetType()));
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_TARNU_LENGTH:
            if (key == 'C')
                Recompute();
            return;
        case NOTIFY_PRIMER_CHANGED: {
            if (key == 'C' || key == 'S' || !m_pool)
                return;
            const auto* note = static_cast<const NotifyRecord*>(record);
            const LONG slot = note ? note->m_second : 0;
            if (slot != CSequenceDataPool::kUpper && slot != CSequenceDataPool::kLower)
                return;
            // The slot is compared with the key letter itself, so kUpper and kLower have to equal
            // 'U' and 'L'. A product window passes for either primer, since it needs both.
            if ((key == 'U' || key == 'L') && slot != key)
                return;
            // A primer window closes when its primer is gone, a product window when either one is.
            // The return has to follow at once, as the code below reads members.
            if (m_pool->GetUpper()->IsEmpty(TRUE) && (key == 'U' || key == 'P')) {
                delete this;
                return;
            }
            if (m_pool->GetLower()->IsEmpty(TRUE) && (key == 'L' || key == 'P')) {
                delete this;
                return;
            }
            // Prepare and Compute are called apart here, not through Recompute, so that a strand
            // with no letters closes the window before values are derived from it.
            Prepare();
            if (m_analysis.Total() == 0) {
                delete this;
                return;
            }
            Compute();
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        }
        case NOTIFY_SEQUENCE_REPLACED:
            if (key != 'U' && key != 'L')
                Recompute();
            return;
        case NOTIFY_DNA_RNA: Recompute(); return;
        case NOTIFY_NUMBERING_CHANGED:
            // Numbering changes no count, so the view is only told to measure and draw again.
            if (key == 'U' || key == 'L' || key == 'C')
                Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CCompositionViewer::WriteReportBody(CString& out) const {
    if (m_pool)
        m_analysis.WriteReport(out, *m_pool);
}

void CCompositionViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}

// The first measuring happens here, so that the boxes and columns are set before OnDraw uses them.
void CCompositionView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    const CSize extent = GetContentExtent();
    SetScrollSizes(extent.cx, extent.cy);
}

// Measures the text in the drawing fonts, stores the layout for OnDraw and returns the scroll
// size. Column widths and text positions are offsets from a box's left edge. It has to run again
// when the letters present, Td or the Wallace line change, because the box heights depend on them.
CSize CCompositionView::GetContentExtent() {
    const auto* viewer = FindViewerOf<CCompositionViewer>(this);
    if (!viewer)
        return CSize(0, 0);
    const CompositionAnalysis& values = viewer->GetAnalysis();
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    // The digits are measured while the subscript font is selected; the later widths and the line
    // height belong to the title font.
    fonts.Select(kSubscriptFontKind, kNormalWeight);
    const int sub260 = Width(&dc, "260");
    const int sub280 = Width(&dc, "280");
    fonts.Select(kTitleFontKind, kNormalWeight);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int L = static_cast<int>(tm.tmHeight) + 2;
    m_lineHeight = L;

    const int base = Width(&dc, "Base");
    const int sum = Width(&dc, "G + C");
    m_baseColumn = (base > sum ? base : sum) + 8;
    m_countColumn = Width(&dc, "0000000") + 8;
    CString percent;
    percent.Format("[%.1f%%]", 100.0);
    m_percentColumn = Width(&dc, percent) + 8;
    const int numberHead = Width(&dc, "Number & %");
    // The heading spans the count and percent columns, so each grows by half of what is missing:
    // columns of 50 and 60 under a heading of 110 give a widen of 4 and become 54 and 64, together
    // 118.
    if (m_countColumn + m_percentColumn < numberHead + 8) {
        const int widen = (numberHead - m_countColumn - m_percentColumn + 8) / 2;
        m_countColumn += widen;
        m_percentColumn += widen;
    }
    // Five equal columns have to carry the wider title line plus 8 pixels; the floor of five
    // digits keeps the cells readable under a narrow title.
    m_saltColumn = DivideUp(WiderTitleLine(&dc, kSaltTableTitle) + 8, 5);
    if (m_saltColumn < Width(&dc, "00000"))
        m_saltColumn = Width(&dc, "00000");
    CString hundred;
    hundred.Format(" = %.1f", 100.0);
    m_mismatchColumn = DivideUp(WiderTitleLine(&dc, kMismatchTableTitle) + 8, 4);
    if (m_mismatchColumn < Width(&dc, "mism. #") + 8)
        m_mismatchColumn = Width(&dc, "mism. #") + 8;
    if (m_mismatchColumn < Width(&dc, hundred) + 8)
        m_mismatchColumn = Width(&dc, hundred) + 8;

    const int blank = Width(&dc, " ");
    CString degrees;
    degrees.Format(" = %.1f\xC2\xB0", 100.0);
    m_group1ValueX = m_textInset + Width(&dc, "Tm");
    m_group1NoteX = m_group1ValueX + Width(&dc, degrees) + 3 * blank;
    m_group2ValueX = m_textInset + Width(&dc, "Tm(DNA:RNA)[1M Na]");
    m_group2NoteX = m_group2ValueX + (m_group1NoteX - m_group1ValueX);
    // The label is summed from the same four pieces, in the same fonts, that DrawTmSection draws;
    // a change there has to be made here too.
    m_group3ValueX = m_textInset + Width(&dc, "A") + sub260 + Width(&dc, "/A") + sub280;
    CString thousands;
    thousands.Format(" = %.1fK", 999.9);
    m_group3NoteX = m_group3ValueX + Width(&dc, thousands) + 3 * blank;

    const int lines = (values.HasTd() ? 10 : 9) + (values.HasWallace() ? 1 : 0);
    // The boxes stack downwards with gaps of 8 pixels, so an extra line here moves all the later
    // ones. The 12 on the right covers the box's left edge at 8 and leaves 4 pixels after the
    // note.
    m_tmBox = CRect(8, L + 14, m_group2NoteX + Width(&dc, "[%GC method]") + 12, L * lines + 18);
    // The rows are the heading, one per letter present and the two sums: four letters and a line
    // height of 16 give a height of 7 + 16 * 7 = 119.
    m_compositionBox = CRect(8, m_tmBox.bottom + 8, m_baseColumn + m_countColumn + m_percentColumn + 8,
                             m_tmBox.bottom + 15 + L * (3 + values.LetterRows()));
    m_saltBox = CRect(8, m_compositionBox.bottom + 8, 8 + 5 * m_saltColumn, m_compositionBox.bottom + 15 + 10 * L);
    // Without Td there is no mismatch table. Emptying the box drops what an earlier strand left in
    // it and gives it width 0 in the search for the widest box.
    if (values.HasTd())
        m_mismatchBox = CRect(8, m_saltBox.bottom + 8, 8 + 4 * m_mismatchColumn, m_saltBox.bottom + 15 + 6 * L);
    else
        m_mismatchBox.SetRectEmpty();

    int widest = m_tmBox.Width();
    for (const CRect* box : {&m_compositionBox, &m_saltBox, &m_mismatchBox})
        if (box->Width() > widest)
            widest = box->Width();
    const int bottom = values.HasTd() ? m_mismatchBox.bottom : m_saltBox.bottom;
    return CSize(widest + 16, bottom + 8);
}

void CCompositionView::OnDraw(CDC* pDC) {
    const auto* viewer = FindViewerOf<CCompositionViewer>(this);
    if (!viewer || !viewer->GetPool())
        return;
    const CompositionAnalysis& values = viewer->GetAnalysis();
    DrawScrolled(this, pDC, [&](const CRect& client) {
        pDC->FillSolidRect(&client, ColorByIndex(8));
        DrawAnalysisHeader(pDC, values.m_key, *viewer->GetPool(), 8, 4);
        // The rule keeps to the window's left edge when the drawing scrolls sideways.
        Draw3DLine(pDC, client.left, 4 + m_lineHeight, client.Width() - 1, 1);
        if (values.HasValues())
            DrawTmSection(pDC, values, m_tmBox);
        DrawCompositionTable(pDC, values, m_compositionBox);
        if (!values.HasValues())
            return;
        DrawSaltFormamideTable(pDC, values, m_saltBox);
        if (values.HasTd())
            DrawMismatchTable(pDC, values, m_mismatchBox);
    });
}

// Text wider than the column gets a negative offset and sticks out on both sides, which is why the
// columns are sized from their texts beforehand.
void CCompositionView::TextCentered(CDC* pDC, const CString& text, int left, int width, int y) {
    pDC->TextOut(left + (width - Width(pDC, text)) / 2, y, text);
}

void CCompositionView::DrawHeadBand(CDC* pDC, const CRect& box, int height) {
    CRect band(box.left, box.top, box.right, box.top + height);
    band.DeflateRect(1, 1);
    if (HasColorDepthAbove(pDC, 4))
        pDC->FillSolidRect(&band, ColorByIndex(19));
}

void CCompositionView::DrawTmSection(CDC* pDC, const CompositionAnalysis& values, const CRect& box) {
    CDCState state(pDC);
    DrawPlainBox(pDC, box);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(1));
    const int ascent = Ascent(pDC);
    // Subscripts start a third of the ascent lower, rounded up: an ascent of 12 gives 4, one of 13
    // gives 5.
    const int lowered = ascent - (2 * ascent) / 3;
    CompositionAnalysis::TmLine lines[9];
    const int count = values.TmLines(lines);
    int y = box.top + 2;
    int group = 1;
    for (int i = 0; i < count; ++i) {
        const CompositionAnalysis::TmLine& line = lines[i];
        // A change of group adds half a line; both expressions come to the same, 7 for a line
        // height of 15. The lines have to arrive sorted by group, starting with 1, or gaps would
        // repeat.
        if (line.group != group) {
            y += line.group == 2 ? m_lineHeight / 2 : (3 * m_lineHeight) / 2 - m_lineHeight;
            group = line.group;
        }
        const int valueX = group == 1 ? m_group1ValueX : group == 2 ? m_group2ValueX : m_group3ValueX;
        const int noteX = group == 1 ? m_group1NoteX : group == 2 ? m_group2NoteX : m_group3NoteX;
        // This label needs two fonts, so it is recognised by its exact text and drawn piece by
        // piece, with x moved on by the width in the font just used.
        if (line.label == "A260/A280") {
            int x = box.left + m_textInset;
            for (const char* piece : {"A", "260", "/A", "280"}) {
                const bool sub = piece[0] == '2';
                fonts.Select(sub ? kSubscriptFontKind : kTitleFontKind, kNormalWeight);
                pDC->TextOut(x, y + (sub ? lowered : 0), piece);
                x += Width(pDC, piece);
            }
            fonts.Select(kTitleFontKind, kNormalWeight);
        } else {
            pDC->TextOut(box.left + m_textInset, y, line.label);
        }
        pDC->TextOut(box.left + valueX, y, line.value);
        pDC->TextOut(box.left + noteX, y, line.note);
        y += m_lineHeight;
    }
}

void CCompositionView::DrawCompositionTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box) {
    CDCState state(pDC);
    pDC->SetBkMode(TRANSPARENT);
    DrawPlainBox(pDC, box);
    const int L = m_lineHeight;
    DrawHeadBand(pDC, box, L + 2);
    pDC->SelectStockObject(BLACK_PEN);
    const int bandBottom = box.top + L + 1;
    pDC->MoveTo(box.left, bandBottom);
    pDC->LineTo(box.right - 1, bandBottom);
    pDC->MoveTo(box.left + m_baseColumn, box.top);
    pDC->LineTo(box.left + m_baseColumn, box.bottom - 1);
    pDC->MoveTo(box.left + m_baseColumn + m_countColumn, bandBottom);
    pDC->LineTo(box.left + m_baseColumn + m_countColumn, box.bottom - 1);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetTextColor(ColorByIndex(1));
    TextCentered(pDC, "Base", box.left, m_baseColumn, box.top + 2);
    TextCentered(pDC, "Number & %", box.left + m_baseColumn, m_countColumn + m_percentColumn, box.top + 2);
    const DWORD total = values.Total();
    // The percentage refers to all letters, so 5 of 20 prints as [25.0%]. With a total of 0 the
    // percent cell stays blank, as there is nothing to divide by.
    auto row = [&](const CString& label, DWORD count, int y) {
        TextCentered(pDC, label, box.left, m_baseColumn, y);
        CString text;
        text.Format("%ld", static_cast<long>(count));
        TextCentered(pDC, text, box.left + m_baseColumn, m_countColumn, y);
        if (total > 0) {
            text.Format("[%.1f%%]",
                        static_cast<double>(static_cast<float>(count) * 100.0f / static_cast<float>(total)));
            TextCentered(pDC, text, box.left + m_baseColumn + m_countColumn, m_percentColumn, y);
        }
    };
    int y = box.top + L + 4;
    int rows = 0;
    // The letters drawn here have to agree with LetterRows(), from which the box height was taken.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (values.m_counts.OfLetter(letter) == 0)
            continue;
        row(CString(letter), values.m_counts.OfLetter(letter), y);
        y += L;
        ++rows;
    }
    // This equals y after the loop, so the rule lies directly under the last letter row and the
    // sums start 2 pixels below it.
    const int ruleY = box.top + 4 + L * (1 + rows);
    pDC->MoveTo(box.left, ruleY);
    pDC->LineTo(box.right, ruleY);
    y += 2;
    row(values.m_rna ? "A + U" : "A + T", values.m_counts.m_count[CompositionCounts::kAT], y);
    row("G + C", values.m_counts.m_count[CompositionCounts::kGC], y + L);
}

// The caller selects the font and the background mode first; the text colour set here also serves
// the rows drawn afterwards. heads needs at least as many entries as there are columns.
int CCompositionView::DrawTableFrame(CDC* pDC, const CRect& box, int columns, int column, const CString& title,
                                     const char* const* heads) {
    DrawPlainBox(pDC, box);
    const int L = m_lineHeight;
    const int y0 = box.top + 2;
    DrawHeadBand(pDC, box, 3 * (L + 2));
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(box.left, y0 + 2 * L);
    pDC->LineTo(box.right, y0 + 2 * L);
    const int bandBottom = box.top + 3 * (L + 2) - 1;
    pDC->MoveTo(box.left, bandBottom - 1);
    pDC->LineTo(box.right, bandBottom - 1);
    for (int i = 1; i < columns; ++i) {
        pDC->MoveTo(box.left + i * column, y0 + 2 * L);
        pDC->LineTo(box.left + i * column, box.bottom - 1);
    }
    pDC->SetTextColor(ColorByIndex(1));
    const int feed = title.Find('\n');
    TextCentered(pDC, title.Left(feed), box.left, columns * column, y0);
    TextCentered(pDC, title.Mid(feed + 1), box.left, columns * column, y0 + L);
    for (int i = 0; i < columns; ++i)
        TextCentered(pDC, heads[i], box.left + i * column, column, y0 + 2 * L + 2);
    return y0 + 3 * L + 4;
}

void CCompositionView::DrawSaltFormamideTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box) {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetBkMode(TRANSPARENT);
    const int c = m_saltColumn;
    static const char* const heads[] = {"[mM]", "xSSC", "0%", "10%", "50%"};
    int y = DrawTableFrame(pDC, box, 5, c, kSaltTableTitle, heads);
    for (const SaltFormamideRow& row : values.m_saltTable) {
        CString cells[5];
        cells[0].Format("%d", row.m_salt);
        cells[1].Format("%.*f", SscDecimals(row.m_sscStrength), static_cast<double>(row.m_sscStrength));
        cells[2].Format("%.1f", static_cast<double>(row.m_tm0));
        cells[3].Format("%.1f", static_cast<double>(row.m_tm10));
        cells[4].Format("%.1f", static_cast<double>(row.m_tm50));
        for (int i = 0; i < 5; ++i)
            TextCentered(pDC, cells[i], box.left + i * c, c, y);
        y += m_lineHeight;
    }
}

void CCompositionView::DrawMismatchTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box) {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(kTitleFontKind, kNormalWeight);
    pDC->SetBkMode(TRANSPARENT);
    const int c = m_mismatchColumn;
    static const char* const heads[] = {"mism. #", "Tm", "mism. #", "Tm"};
    int y = DrawTableFrame(pDC, box, 4, c, kMismatchTableTitle, heads);
    // Six values share three rows: the left pair shows i and the right pair i + 3, so the rows
    // read 0 and 3, 1 and 4, 2 and 5.
    for (int i = 0; i < 3; ++i) {
        CString cells[4];
        cells[0].Format("%d", i);
        cells[1].Format("%.1f", static_cast<double>(values.m_mismatchTm[i]));
        cells[2].Format("%d", i + 3);
        cells[3].Format("%.1f", static_cast<double>(values.m_mismatchTm[i + 3]));
        for (int k = 0; k < 4; ++k)
            TextCentered(pDC, cells[k], box.left + k * c, c, y);
        y += m_lineHeight;
    }
}

// New results can change the box heights, so the extent is measured again before the repaint is
// requested.
void CCompositionView::OnViewerNotify(UINT code, void* record) {
    if (HandleScrollState(this, code, record))
        return;
    if (code == NOTIFY_RESULTS_CHANGED) {
        const CSize extent = GetContentExtent();
        SetScrollSizes(extent.cx, extent.cy);
        Invalidate();
    }
}
