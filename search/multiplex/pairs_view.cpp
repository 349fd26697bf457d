/*
 * Shows the primer pair list as two child views, a header with sort buttons above a grid of rows,
 * and stores no pair data of its own. Each view looks up the CPrimerPairsViewer of its window when
 * needed and copes with getting none. A sort click sends new keys to the viewer, whose sort ends
 * in a broadcast that makes the container refresh the grid. A click on a row goes through the grid
 * to the viewer, which sets the primers. The grid takes its column widths from the header, so the
 * header is created first.
 */
#include "search/multiplex/pairs_view.h"

#include <algorithm>

#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/core/archive.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "search/multiplex/primer_pairs_viewer.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNCREATE(CPairsHeaderView, CSortHeaderView)
IMPLEMENT_DYNCREATE(CPairsListView, CGridScrollView)
IMPLEMENT_DYNCREATE(CPairsView, CTarnuView)

using result_windows::ViewerOfWindow;

namespace {

int TextWidth(CDC* pDC, const CString& text) {
    return pDC->GetTextExtent(text.c_str(), static_cast<int>(text.GetLength())).cx;
}

}  // namespace

// ---------------------------------------------------------------------------------
// The header

CPrimerPairsViewer* CPairsHeaderView::Viewer() const {
    return ViewerOfWindow<CPrimerPairsViewer>(this);
}

void CPairsHeaderView::SetupColumns() {
    m_nColumns = kColumns;
}

// Measures in the same font that OnDraw and DrawRow select, so the heights and widths found here
// fit the text drawn later. A change of font has to be made in all three places.
void CPairsHeaderView::FillColumns() {
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    m_textHeight = static_cast<int>(metrics.tmHeight);
    // With a text height of 16 this gives 2 * 18 + 30 = 66. OnDraw takes 2 * 18 + 2 = 38 of it for
    // the heading box at the bottom, which leaves 28 above the box.
    m_height = 2 * (m_textHeight + 2) + 30;
    // Room for seven digits and 8 pixels more: digits 8 pixels wide give 64. The columns are
    // equally wide, and OnDraw relies on that when it places its borders at multiples of the first
    // width.
    const short width = static_cast<short>(7 * dc.GetTextExtent("0", 1).cx + 8);
    std::fill(m_widths.begin(), m_widths.end(), width);
    const CPrimerPairsViewer* viewer = Viewer();
    const PairSortKeys keys = viewer ? viewer->GetSortKeys() : kDefaultPairSortKeys;
    // The key 0xFF becomes -1 as a signed char, and the cast back to BYTE in OnCommand restores
    // 0xFF, so the mark of a column that cannot be a key survives the round trip.
    for (int c = 0; c < kColumns; ++c)
        m_keys[static_cast<std::size_t>(c)] = static_cast<signed char>(keys[static_cast<std::size_t>(c)]);
}

LONG CPairsHeaderView::GetTotalWidth() const {
    LONG total = 0;
    for (short w : m_widths)
        total += w;
    return total;
}

void CPairsHeaderView::OnDraw(CDC* pDC) {
    CSortHeaderView::OnDraw(pDC);
    // The first width is read below, so nothing more is drawn until the columns exist.
    if (m_widths.size() < static_cast<std::size_t>(kColumns))
        return;
    CRect client;
    GetClientRect(client);
    const int lineHeight = m_textHeight + 2;
    // The left edge lies one pixel outside the client area, so the box shows no border line there.
    const CRect box(client.left - 1, client.bottom - (2 * lineHeight + 2), client.right, client.bottom);
    CBrush colour(ColorByIndex(19));
    CGdiObject* oldBrush =
        HasColorDepthAbove(pDC, 8) ? pDC->SelectObject(&colour) : pDC->SelectStockObject(LTGRAY_BRUSH);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(&box);
    const int w = m_widths[0];
    // There is no line at 2 * w, because the two position columns share one heading. A width of 64
    // puts the lines at 64, 192, 256 and 320.
    for (const int border : {w, 3 * w, 4 * w, 5 * w}) {
        pDC->MoveTo(border, box.top);
        pDC->LineTo(border, box.bottom);
    }
    // The old pen and brush go back before the local brush is destroyed, since a GDI object must
    // not be deleted while it is selected into a device context.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    const int first = box.top + 2;
    const int second = first + lineHeight;
    // Headings of one line stand half a line lower, level with the middle of the two-line ones.
    const int middle = first + lineHeight / 2;
    const auto centred = [&](int left, int span, int y, const char* text) {
        pDC->TextOut(left + (span - TextWidth(pDC, text)) / 2, y, text);
    };
    centred(0, w, middle, "#");
    centred(w, 2 * w, first, "Positions");
    centred(w, 2 * w, second, "of Primers");
    centred(3 * w, w, first, "Prod.");
    centred(3 * w, w, second, "Len.");
    centred(4 * w, w, first, "Opt.");
    centred(4 * w, w, second, "Ta");
    centred(5 * w, w, middle, "%GC");
}

// Takes the sort buttons of columns 1 to 5; column 0 is left out by the + 1 and falls through to
// the base class. ClickSortHeader works on m_keys, and only when it reports success does the whole
// key set go to the viewer, which stores it and sorts. The command counts as handled either way.
BOOL CPairsHeaderView::OnCommand(UINT nID) {
    if (nID >= ID_SORT_HEADER_FIRST + 1 && nID < ID_SORT_HEADER_FIRST + kColumns) {
        if (ClickSortHeader(static_cast<int>(nID - ID_SORT_HEADER_FIRST), nullptr))
            if (CPrimerPairsViewer* viewer = Viewer()) {
                PairSortKeys keys{};
                for (int c = 0; c < kColumns; ++c)
                    keys[static_cast<std::size_t>(c)] = static_cast<BYTE>(m_keys[static_cast<std::size_t>(c)]);
                viewer->SetSortOrder(keys);
            }
        return TRUE;
    }
    return CSortHeaderView::OnCommand(nID);
}

// ---------------------------------------------------------------------------------
// The rows

CPrimerPairsViewer* CPairsListView::Viewer() const {
    return ViewerOfWindow<CPrimerPairsViewer>(this);
}

void CPairsListView::OnInitialUpdate() {
    CGridScrollView::OnInitialUpdate();
    Refresh();
}

// The highlight moves first, then the viewer turns the pair into the document's primers.
void CPairsListView::SelectRow(LONG row) {
    CGridScrollView::SelectRow(row);
    if (CPrimerPairsViewer* viewer = Viewer())
        viewer->SelectPair(row);
}

// Calls the base class directly. Going through the override would reach SelectPair, and every
// refresh after a sort would set the document's primers again.
void CPairsListView::ShowSelection(LONG row) {
    CGridScrollView::SelectRow(row);
}

// Rereads count and selection from the viewer, so it has to run after any change of the array. A
// selection past the last row is dropped, and without a viewer the grid is empty. The repaint is
// requested only if the window already exists.
void CPairsListView::Refresh() {
    const CPrimerPairsViewer* viewer = Viewer();
    m_rowCount = viewer ? viewer->GetPairCount() : 0;
    m_selectedRow = viewer ? viewer->GetSelected() : -1;
    if (m_selectedRow >= m_rowCount)
        m_selectedRow = -1;
    UpdateExtent();
    if (GetWidget())
        Invalidate();
}

void CPairsListView::DrawRow(CDC* pDC, LONG row, int x, int y) {
    const CPrimerPairsViewer* viewer = Viewer();
    // Rows are drawn from the array by index: one that shrank draws nothing past its end.
    if (!viewer || !m_widths || !viewer->GetPairs() || row < 0 || row >= viewer->GetPairCount())
        return;
    const PrimerPairRecord& r = (*viewer->GetPairs())[row];
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    const LONG first = viewer->GetFirstNumber();
    const LONG length = viewer->GetSequenceLength();
    CString texts[CPairsHeaderView::kColumns];
    texts[0].Format("%ld", static_cast<long>(row + 1));
    texts[1].Format("%ld", static_cast<long>(PositionNumber(r.m_upperPosition, first)));
    texts[2].Format("%ld", static_cast<long>(PositionNumber(r.m_lowerPosition, first)));
    texts[3].Format("%ld", static_cast<long>(ProductLength(length, r.m_upperPosition, r.m_upperLength,
                                                           r.m_lowerPosition, r.m_lowerLength)));
    // Temperature and %GC are held in tenths, so 655 prints as 65.5. Reading them as signed 16-bit
    // values makes 0xFFF6 print as -1.0 rather than 6552.6.
    texts[4].Format("%.1f", static_cast<std::int16_t>(r.m_annealingTemp) * 0.1);
    texts[5].Format("%.1f", static_cast<std::int16_t>(r.m_productGC) * 0.1);
    CString firstText, lastText, lengthText;
    firstText.Format("%ld", static_cast<long>(PositionNumber(0, first)));
    lastText.Format("%ld", static_cast<long>(PositionNumber(std::max<LONG>(0, length - 1), first)));
    lengthText.Format("%ld", static_cast<long>(length));
    // Either end of the numbering can be the wider one, for instance when it starts at a negative
    // number, so both are measured. The std::max above keeps the last index at 0 for an empty
    // sequence.
    const int positionField = std::max(TextWidth(pDC, firstText), TextWidth(pDC, lastText));
    // The first entry is unused, as the row number is centred by its own width.
    const int fields[CPairsHeaderView::kColumns] = {
        0, positionField, positionField, TextWidth(pDC, lengthText), TextWidth(pDC, "00.0"), TextWidth(pDC, "00.0")};
    int left = x;
    // In a column 64 wide with a field of 24, the right edge lies (64 + 24) / 2 = 44 pixels in, so
    // a text 16 wide starts at 28. The digits of all rows line up this way.
    for (int c = 0; c < CPairsHeaderView::kColumns; ++c) {
        const int width = TextWidth(pDC, texts[c]);
        if (c == 0) {
            pDC->TextOut(left + (m_widths[0] - width) / 2, y, texts[0]);
        } else {
            // Right-aligned in the field, the field centred in the column; a wider text
            // reaches out to the left.
            const int right = left + (m_widths[c] + fields[c]) / 2;
            pDC->TextOut(right - width, y, texts[c]);
        }
        left += m_widths[c];
    }
}

// ---------------------------------------------------------------------------------
// The container

int CPairsView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    m_header = new CPairsHeaderView;
    if (!m_header->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kHeaderId))
        return -1;
    m_list = new CPairsListView;
    const CPrimerPairsViewer* viewer = ViewerOfWindow<CPrimerPairsViewer>(this);
    // The grid is given the header's width data here, which is why the header is made before it.
    // Without a viewer it starts with no rows.
    m_list->SetGrid(viewer ? viewer->GetPairCount() : 0, CPairsHeaderView::kColumns, m_header->GetWidths().data());
    if (!m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(), this, kListId))
        return -1;
    return 0;
}

void CPairsView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (m_header)
        m_header->OnInitialUpdate();
    if (m_list)
        m_list->OnInitialUpdate();
    // Comes last, when the grid has taken its rows from the viewer in its own initial update.
    if (CChildFrame* frame = dynamic_cast<CChildFrame*>(GetParentFrame()))
        frame->UpdateMinTrackSize();
}

// Both children are as wide as the table, whatever cx says, and the list gets the width of the
// scroll bar on top. A size message may arrive before the children exist, hence the null checks.
// With a header of 66 and a cy of 50 the list gets height 0 instead of -16.
void CPairsView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE || !m_header || !m_list)
        return;
    const int width = static_cast<int>(m_header->GetTotalWidth());
    const int height = m_header->GetHeight();
    m_header->MoveWindow(0, 0, width, height);
    m_list->MoveWindow(0, height, width + GetSystemMetrics(SM_CXVSCROLL), std::max(0, cy - height));
}

void CPairsView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    const CPrimerPairsViewer* viewer = ViewerOfWindow<CPrimerPairsViewer>(this);
    switch (code) {
        case NOTIFY_RESULTS_CHANGED:
        case NOTIFY_MPLX_PAIRS_CHANGED:
            // Refresh first brings the row count up to date, then ShowSelection moves the
            // highlight without telling the viewer, so the broadcast cannot set off another
            // selection.
            if (m_list) {
                m_list->Refresh();
                m_list->ShowSelection(viewer ? viewer->GetSelected() : -1);
            }
            return;
        case NOTIFY_MIN_SIZE:
            if (m_list)
                result_windows::FixFrameWidth(record, m_list->GetTotalWidth() + 2 * GetSystemMetrics(SM_CXFRAME) + 4);
            return;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            // The archive travels in the record's first field. State is exchanged only when the
            // record, the archive and both children are there.
            if (auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr; ar && m_header && m_list)
                result_windows::ExchangeHeaderAndGrid(code, *ar, *m_header, *m_list);
            return;
        default: CTarnuView::OnViewerNotify(code, record); return;
    }
}
