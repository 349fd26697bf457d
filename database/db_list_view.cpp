/*
 * Shows the database records as a scrolling list and carries out the edits on it: highlighting,
 * adding, modifying, cutting, pasting, importing from the linked sequence, and undo. The list is
 * reached through the viewer; this pane keeps the highlight range, the drag state, the number
 * bookkeeping and the undo data. An edit of records clears the old undo data, sets its undo kind,
 * changes the list through InsertRecordSorted or RemoveRecord, then recomputes the highlight range
 * and measures the lines. Record strings are owned by hand, so a path that gives up a record has
 * to free them.
 */
#include "database/db_list_view.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "analyses/pcr_lcr/lcr_viewer.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/common/archive_helpers.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/strand_letters.h"
#include "database/database_clipboard.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_report.h"
#include "database/database_viewer.h"
#include "database/db_header_view.h"
#include "database/record_fields.h"
#include "platform/core/archive.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNCREATE(CDBListView, CGridScrollView)

namespace {

CDBListView::RecordEditor g_editor = nullptr;
// Scrolls the list while a drag holds the pointer above or below it.
constexpr UINT_PTR kDragScrollTimer = 1;

// Cut, copy and paste must agree on this id. Windows returns the same id for the same registered
// name, so records can also pass between two running copies of the program.
UINT DatabaseFormat() {
    const char* name = LookupString(141);
    return RegisterClipboardFormat(name ? name : "TARNU_DATABASE_FORMAT");
}

// The tm structure counts months from 0 and years from 1900: January 2000 arrives as 0 and 100 and
// is stored as 1 and 2000.
void Today(DBRecord& r) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    r.m_month = static_cast<BYTE>(local.tm_mon + 1);
    r.m_day = static_cast<BYTE>(local.tm_mday);
    r.m_year = static_cast<WORD>(local.tm_year + 1900);
}

// A missing text is stored as nullptr, and the readers here treat that like an empty text. A text
// that is present is copied, and the record owns the copy until FreeDBRecordStrings.
char* TextOrNone(const std::string& text) {
    return text.empty() ? nullptr : CopyDBText(text.c_str());
}

}  // namespace

void CDBListView::SetRecordEditor(RecordEditor editor) {
    g_editor = editor;
}

CDBListView::CDBListView() = default;

// m_saved is a plain record that does not free its own strings, unlike the undo list, which its
// unique_ptr deletes.
CDBListView::~CDBListView() {
    FreeDBRecordStrings(m_saved);
}

CDatabaseViewer* CDBListView::Viewer() const {
    return DatabaseViewerOf(this);
}

// Null outside a database frame and also while the viewer has no list yet, so callers test it;
// InsertRecordSorted makes the list when the first record comes.
CDBList* CDBListView::GetList() const {
    CDatabaseViewer* viewer = Viewer();
    return viewer ? viewer->GetList() : nullptr;
}

void CDBListView::OnInitialUpdate() {
    if (m_pHeader)
        m_columnWidths = m_pHeader->GetWidths();
    // DrawRow indexes nine widths, so the vector is filled up to nine even when no header pane has
    // given them.
    m_columnWidths.resize(9, 40);
    SetGrid(0, 9, m_columnWidths.data());
    CGridScrollView::OnInitialUpdate();
    // The keys must be applied before ResortRecords, which sorts by the applied keys and not by
    // those the header shows.
    if (CDatabaseViewer* viewer = Viewer())
        viewer->ApplySortKeys();
    ResortRecords();
    ClearUndo();
    MeasureRecords();
}

// Breaks the sequence by the same rule as DrawRow: a letter that would pass the column width less
// 8 opens a new line. The two must stay alike, or letters would be drawn over the next record.
// With 216 usable pixels and letters 9 wide, 50 letters give lines of 24, 24 and 2, so 3. A record
// without a sequence counts as one line.
int CDBListView::CountRecordLines(DBRecord& record) {
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    const int limit = m_columnWidths.size() > 4 ? m_columnWidths[4] - 8 : 0;
    int lines = 1;
    int x = 0;
    for (const char* c = record.m_sequence ? record.m_sequence : ""; *c; ++c) {
        const int w = dc.GetTextExtent(c, 1).cx;
        x += w;
        if (x > limit) {
            ++lines;
            // The letter that did not fit is the first on the new line, so the width restarts at w
            // and not at 0.
            x = w;
        }
    }
    // The field is one byte; without the cap, 256 lines would be stored as 0.
    record.m_displayLines = static_cast<BYTE>(std::min(lines, 255));
    return record.m_displayLines;
}

// m_rowCount is in text lines, not records. A stored count of 0 is taken as 1, here and in the
// other line sums, so that such a record still has a place of its own.
LONG CDBListView::StoreLineCount() {
    LONG total = 0;
    if (CDBList* list = GetList())
        for (int i = 0; i < list->GetSize(); ++i)
            total += std::max<int>(1, list->GetAt(i).m_displayLines);
    m_rowCount = total;
    return total;
}

// Needed after a change to the records or their texts: the line counts give the scroll height, and
// both drawing and hit testing go by them.
void CDBListView::MeasureRecords() {
    if (CDBList* list = GetList())
        for (int i = 0; i < list->GetSize(); ++i)
            CountRecordLines(list->ElementAt(i));
    StoreLineCount();
    LONG width = 0;
    for (const short w : m_columnWidths)
        width += w;
    SetScrollSizes(width, m_rowCount * m_rowHeight);
    Invalidate();
}

LONG CDBListView::GetTotalWidth() {
    LONG width = 0;
    for (const short w : m_columnWidths)
        width += w;
    return width;
}

// An index at or past the end gives the total number of lines. With records of 1, 3 and 1 lines,
// index 2 gives 4.
LONG CDBListView::FirstLineOf(LONG index) const {
    LONG line = 0;
    CDBList* list = GetList();
    for (LONG i = 0; list && i < index && i < list->GetSize(); ++i)
        line += std::max<int>(1, list->GetAt(i).m_displayLines);
    return line;
}

LONG CDBListView::RecordAtLine(LONG& line) const {
    CDBList* list = GetList();
    LONG start = 0;
    for (LONG i = 0; list && i < list->GetSize(); ++i) {
        const LONG lines = std::max<int>(1, list->GetAt(i).m_displayLines);
        if (line < start + lines) {
            line = start;
            return i;
        }
        start += lines;
    }
    return -1;
}

LONG CDBListView::FindRecordByNumber(LONG number) const {
    CDBList* list = GetList();
    for (LONG i = 0; list && i < list->GetSize(); ++i)
        if (list->GetAt(i).m_number == number)
            return i;
    return -1;
}

// x and y are the top left corner of the record in the pane and are negative when it is partly
// scrolled out. The caller has to select the list font first, the one CountRecordLines measures
// with.
void CDBListView::DrawRow(CDC* pDC, LONG index, int x, int y) {
    CDBList* list = GetList();
    CDatabaseViewer* viewer = Viewer();
    if (!list || index < 0 || index >= list->GetSize())
        return;
    const DBRecord& r = list->GetAt(index);
    const int h = static_cast<int>(m_rowHeight);
    // Fields of one line stand at the middle of a tall record: 3 lines of 16 pixels shift them by
    // (3 - 1) * 16 / 2 = 16, onto the second line.
    const int yc = y + (std::max<int>(1, r.m_displayLines) - 1) * h / 2;
    const auto& w = m_columnWidths;
    // Ten edges for nine columns, so that left[c + 1] is the right edge of the last column too.
    int left[10] = {};
    for (int c = 0; c < 9; ++c)
        left[c + 1] = left[c] + w[static_cast<std::size_t>(c)];
    for (int& l : left)
        l += x;
    const auto centred = [&](int column, const CString& text) {
        const int tw = pDC->GetTextExtent(text).cx;
        pDC->TextOut(left[column] + (w[static_cast<std::size_t>(column)] - tw) / 2, yc, text);
    };
    const auto fitted = [&](int column, const char* text) {
        if (!text)
            return;
        CString t(text);
        FitTextToWidth(pDC, t, w[static_cast<std::size_t>(column)] - 6);
        pDC->TextOut(left[column] + 4, yc, t);
    };
    if (r.m_flags & DBF_NEW)
        DrawBitmap(pDC, IDB_DB_NEW, left[0] + 3, yc + (h - BitmapSize(IDB_DB_NEW).cy) / 2);
    if (r.m_flags & DBF_SELECTED) {
        const CSize size = BitmapSize(IDB_DB_SELECTED);
        DrawBitmap(pDC, IDB_DB_SELECTED, left[1] - 5 - size.cx, yc + (h - size.cy) / 2);
    }
    CString text;
    text.Format("%ld", static_cast<long>(r.m_number));
    centred(1, text);
    text.Format("%d %s %d", r.m_day, static_cast<const char*>(ShortMonthName(r.m_month)), r.m_year);
    fitted(2, text);
    fitted(3, r.m_id);
    int sx = left[4] + 4;
    int sy = y;
    for (const char* c = r.m_sequence ? r.m_sequence : ""; *c; ++c) {
        const int cw = pDC->GetTextExtent(c, 1).cx;
        if (sx + cw > left[5] - 4) {
            sy += h;
            sx = left[4] + 4;
        }
        pDC->TextOut(sx, sy, c, 1);
        sx += cw;
    }
    fitted(5, r.m_reference);
    // Stored in tenths with the sign turned round: 85 is shown as -8.5, and 0 or less as a dash.
    // The width of "NC" is kept free at the right end of the column, so the figure does not shift
    // with the tag drawn there.
    if (r.m_dimerStability == DB_VALUE_UNKNOWN) {
        centred(6, "?");
    } else {
        const int nc = pDC->GetTextExtent("NC", 2).cx;
        // One Format for both forms: assigning a literal here trips a false
        // overlap warning of g++ 12.
        if (r.m_dimerStability > 0)
            text.Format("%.1f", -0.1 * r.m_dimerStability);
        else
            text.Format("%s", "-");
        const int tw = pDC->GetTextExtent(text).cx;
        pDC->TextOut(left[6] + (w[6] - nc - tw) / 2, yc, text);
        const char* tag = MultiplexTag(r, viewer ? viewer->GetLevels().GetLevelCount() : 0);
        const COLORREF colour = tag[0] == 'D'     ? RGB(255, 0, 0)
                                : tag[0] == 'M'   ? RGB(0, 128, 0)
                                : (tag[0] == 'C') ? RGB(0, 0, 255)
                                                  : RGB(0, 0, 0);
        pDC->SetTextColor(colour);
        const int tagWidth = pDC->GetTextExtent(tag, static_cast<int>(std::strlen(tag))).cx;
        pDC->TextOut(left[7] - 4 - nc + (nc - tagWidth) / 2, yc, tag);
        // The colour belongs to the device context, so it is set back before the next columns and
        // records are drawn.
        pDC->SetTextColor(RGB(0, 0, 0));
    }
    if (r.m_bestEfficiency == DB_EFFICIENCY_UNKNOWN)
        centred(7, "?");
    else {
        text.Format("%d/%d", r.m_bestEfficiency, r.m_perfectEfficiency);
        centred(7, text);
    }
    if (r.m_tm == DB_VALUE_UNKNOWN)
        centred(8, "?");
    else {
        // Tm is kept in tenths: 612 is shown as 61.2.
        text.Format("%.1f", 0.1 * r.m_tm);
        centred(8, text);
    }
}

void CDBListView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CDBListView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* old = pDC->SelectObject(&pen);
    CDBList* list = GetList();
    const CPoint origin = GetPosition();
    const LONG top = origin.y;
    // One spare line at either end keeps records that are partly visible. With rows of 16 pixels,
    // top at 160 and a pane 320 high, the lines run from 9 to 31. The loop below still starts at
    // record 0, because records differ in height and the line number has to be summed up.
    const LONG firstLine = std::max<LONG>(0, top / m_rowHeight - 1);
    const LONG lastLine = (top + client.bottom) / m_rowHeight + 1;
    LONG line = 0;
    const int width = static_cast<int>(GetTotalWidth());
    for (LONG i = 0; list && i < list->GetSize() && line <= lastLine; ++i) {
        const LONG lines = std::max<int>(1, list->GetAt(i).m_displayLines);
        if (line + lines >= firstLine) {
            const int y = static_cast<int>(line * m_rowHeight - top);
            DrawRow(pDC, i, -origin.x, y);
            const int bottom = y + static_cast<int>(lines * m_rowHeight);
            pDC->MoveTo(-origin.x, bottom);
            pDC->LineTo(width - origin.x, bottom);
        }
        line += lines;
    }
    int x = -origin.x;
    // The column lines stop at the last record when the list is shorter than the pane.
    const int bottom = static_cast<int>(std::min<LONG>(client.bottom, m_rowCount * m_rowHeight - top));
    for (const short w : m_columnWidths) {
        x += w;
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, bottom);
    }
    // The pen is a local object and must be out of the device context before it is destroyed.
    pDC->SelectObject(old);
    // Comes last because it inverts what has been drawn; inverting a row twice would bring the
    // plain row back.
    InvertHighlighted(pDC);
}

void CDBListView::InvertHighlighted(CDC* pDC) {
    CDBList* list = GetList();
    if (!list)
        return;
    const CPoint origin = GetPosition();
    LONG line = 0;
    for (LONG i = 0; i < list->GetSize(); ++i) {
        const LONG lines = std::max<int>(1, list->GetAt(i).m_displayLines);
        if (list->GetAt(i).m_flags & DBF_HIGHLIGHTED) {
            const CRect rect(-origin.x, static_cast<int>(line * m_rowHeight - origin.y),
                             static_cast<int>(GetTotalWidth() - origin.x),
                             static_cast<int>((line + lines) * m_rowHeight - origin.y));
            pDC->InvertRect(&rect);
        }
        line += lines;
    }
}

// The column number is ignored and the whole pane is repainted.
void CDBListView::InvalidateColumn(int) {
    Invalidate();
}

void CDBListView::ScrollBy(LONG dx, LONG dy) {
    CGridScrollView::ScrollBy(dx, dy);
    // The header is set to the position the base class arrived at and not moved by dx, so the two
    // stay in step even if a scroll is cut short.
    if (m_pHeader)
        m_pHeader->ScrollTo(static_cast<int>(GetPosition().x));
}

// m_first and m_last bound the highlighted records but can enclose others that are not: highlights
// at 2 and 5 give 2 and 5, with 3 and 4 off. Code that walks the range therefore tests the flag as
// well. Without a highlight both are -1. The list gets the same bounds, which ToggleSelectMark
// reads back.
void CDBListView::RecomputeHighlightRange() {
    CDBList* list = GetList();
    m_first = m_last = -1;
    for (LONG i = 0; list && i < list->GetSize(); ++i)
        if (list->GetAt(i).m_flags & DBF_HIGHLIGHTED) {
            if (m_first < 0)
                m_first = i;
            m_last = i;
        }
    if (list)
        list->SetSelection(m_first, m_last);
}

// A last index that is negative or past the end means the end of the list, so 0 and -1 highlight
// the whole list.
void CDBListView::SelectRange(LONG first, LONG last) {
    CDBList* list = GetList();
    if (!list)
        return;
    if (last < 0 || last >= list->GetSize())
        last = list->GetSize() - 1;
    // The list's count has to equal the number of flagged records, so it is run down to 0 and
    // counted up again while the flags are set.
    while (list->GetHighlightedCount() > 0)
        list->DecHighlighted();
    for (LONG i = 0; i < list->GetSize(); ++i) {
        DBRecord& r = list->ElementAt(i);
        if (i >= first && i <= last) {
            r.m_flags |= DBF_HIGHLIGHTED;
            list->IncHighlighted();
        } else {
            r.m_flags &= static_cast<BYTE>(~DBF_HIGHLIGHTED);
        }
    }
    RecomputeHighlightRange();
    Invalidate();
}

// Changes flag and count together, and does nothing when the state is already right; otherwise the
// count would go on growing while a drag passes over the same records.
void CDBListView::SetHighlight(DBRecord& record, bool on) {
    CDBList* list = GetList();
    const bool was = (record.m_flags & DBF_HIGHLIGHTED) != 0;
    if (!list || was == on)
        return;
    if (on) {
        record.m_flags |= DBF_HIGHLIGHTED;
        list->IncHighlighted();
    } else {
        record.m_flags &= static_cast<BYTE>(~DBF_HIGHLIGHTED);
        list->DecHighlighted();
    }
}

// Shift highlights from the anchor to the record and leaves a valid anchor in place, so repeated
// Shift clicks pivot on the same record. Ctrl flips one record and opens a drag that can be taken
// back. A plain click leaves the clicked record as the single highlight and the new anchor.
void CDBListView::StartSelection(LONG index, UINT nFlags) {
    CDBList* list = GetList();
    m_ctrlDrag = 0;
    if (!list || index < 0 || index >= list->GetSize())
        return;
    if (nFlags & MK_SHIFT) {
        if (m_anchor < 0 || m_anchor >= list->GetSize())
            m_anchor = index;
        SelectRange(std::min(m_anchor, index), std::max(m_anchor, index));
        return;
    }
    m_previousAnchor = m_anchor;
    m_anchor = index;
    if (nFlags & MK_CONTROL) {
        // What the drag may undo: the highlights of the current range as they are.
        m_dragFirst = m_first;
        m_dragLast = m_last;
        for (LONG i = std::max<LONG>(0, m_dragFirst); i >= 0 && i <= m_dragLast && i < list->GetSize(); ++i) {
            DBRecord& r = list->ElementAt(i);
            r.m_flags = static_cast<BYTE>((r.m_flags & ~DBF_DRAG_HIGHLIGHT) |
                                          ((r.m_flags & DBF_HIGHLIGHTED) ? DBF_DRAG_HIGHLIGHT : 0));
        }
        DBRecord& r = list->ElementAt(index);
        // The drag turns records to the opposite of what the clicked one was. The snapshot above
        // has to be taken before this flip, or the former state of the clicked record would be
        // lost.
        m_dragDirection = (r.m_flags & DBF_HIGHLIGHTED) ? 0 : 1;
        SetHighlight(r, m_dragDirection != 0);
        m_ctrlDrag = 1;
        m_spanFirst = m_spanLast = index;
        RecomputeHighlightRange();
        Invalidate();
        return;
    }
    SelectRange(index, index);
}

// After a Ctrl click, records inside the new span take the state of the drag and those that left
// it go back to the snapshot. With 2 to 4 highlighted, a drag from 6 to 3 turns on 3 to 6; moving
// back to 5 returns 3 and 4 to their snapshot, which is on. A record outside the old range was off
// before the drag and goes off again. Without Ctrl the range from the anchor is simply highlighted
// anew.
void CDBListView::ExtendSelection(LONG index) {
    CDBList* list = GetList();
    if (!list || index < 0 || index >= list->GetSize() || m_anchor < 0 || m_anchor >= list->GetSize())
        return;
    const LONG first = std::min(m_anchor, index);
    const LONG last = std::max(m_anchor, index);
    if (!m_ctrlDrag) {
        SelectRange(first, last);
        return;
    }
    if (first == m_spanFirst && last == m_spanLast)
        return;
    // Only the old and the new span can change.
    const LONG from = std::min(first, m_spanFirst);
    const LONG to = std::min(std::max(last, m_spanLast), list->GetSize() - 1);
    for (LONG i = std::max<LONG>(0, from); i <= to; ++i) {
        DBRecord& r = list->ElementAt(i);
        if (i >= first && i <= last)
            SetHighlight(r, m_dragDirection != 0);
        else
            SetHighlight(r, i >= m_dragFirst && i <= m_dragLast && (r.m_flags & DBF_DRAG_HIGHLIGHT));
    }
    m_spanFirst = first;
    m_spanLast = last;
    RecomputeHighlightRange();
    Invalidate();
}

// The snapshot flags are cleared over the range they were set on. That is why the drag has its own
// pair of bounds: m_first and m_last are recomputed while it runs.
void CDBListView::EndSelection() {
    CDBList* list = GetList();
    if (m_ctrlDrag && list)
        for (LONG i = std::max<LONG>(0, m_dragFirst); i >= 0 && i <= m_dragLast && i < list->GetSize(); ++i)
            list->ElementAt(i).m_flags &= static_cast<BYTE>(~DBF_DRAG_HIGHLIGHT);
    m_ctrlDrag = 0;
    m_spanFirst = m_spanLast = -1;
}

UINT CDBListView::AutoScrollInterval(int distance) {
    // The farther out the pointer, the shorter the wait: 0 pixels give 1000 / 10 = 100 ms, 50 give
    // 1000 / 15 = 66, and 200 give 1000 / 30 = 33.
    return static_cast<UINT>(1000 / (std::max(0, distance) / 10 + 10));
}

// Used while dragging. y is held inside the pane, so a pointer above or below it counts as the
// nearest visible line, and the space under the last record counts as that record. An empty list
// gives -1, which ExtendSelection ignores.
LONG CDBListView::RecordUnderPointer(CPoint point) const {
    const CRect client = GetScrollClientRect();
    const LONG y = std::clamp<LONG>(point.y, 0, std::max<LONG>(0, client.Height() - 1));
    LONG line = (y + GetPosition().y) / std::max<LONG>(1, m_rowHeight);
    const LONG index = RecordAtLine(line);
    const CDBList* list = GetList();
    if (index < 0 && list && list->GetSize() > 0)
        return list->GetSize() - 1;
    return index;
}

void CDBListView::OnLButtonDown(UINT nFlags, CPoint point) {
    LONG line = (point.y + GetPosition().y) / m_rowHeight;
    const LONG index = RecordAtLine(line);
    if (index < 0) {
        MessageBeep(0);
        return;
    }
    StartSelection(index, nFlags);
    m_capture = 1;
    m_lastMouse = point;
    // With the mouse captured, moves and the release reach this window even after the pointer has
    // left it, and the drag scrolling depends on that.
    SetCapture();
}

void CDBListView::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_capture) {
        CGridScrollView::OnMouseMove(nFlags, point);
        return;
    }
    m_lastMouse = point;
    const CRect client = GetScrollClientRect();
    // The first pixel below the pane gives 1, because y equal to the height is already outside.
    const int distance = point.y < 0 ? -point.y : point.y >= client.Height() ? point.y - client.Height() + 1 : 0;
    if (distance > 0) {
        const UINT interval = AutoScrollInterval(distance);
        // Setting a running timer again restarts its wait, so a moving pointer could hold it off
        // for good; it is set again when the interval changes and otherwise left to run.
        if (interval != m_scrollInterval) {
            m_scrollInterval = interval;
            SetTimer(kDragScrollTimer, interval);
        }
    } else if (m_scrollInterval) {
        m_scrollInterval = 0;
        KillTimer(kDragScrollTimer);
    }
    ExtendSelection(RecordUnderPointer(point));
}

void CDBListView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kDragScrollTimer || !m_capture) {
        CGridScrollView::OnTimer(nIDEvent);
        return;
    }
    // A pointer held still sends no moves, so the timer stands in for them: it scrolls one row and
    // extends the highlight to the record now under the last known point.
    if (m_lastMouse.y < 0)
        ScrollBy(0, -m_rowHeight);
    else
        ScrollBy(0, m_rowHeight);
    ExtendSelection(RecordUnderPointer(m_lastMouse));
}

void CDBListView::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_capture) {
        CGridScrollView::OnLButtonUp(nFlags, point);
        return;
    }
    m_capture = 0;
    if (m_scrollInterval) {
        m_scrollInterval = 0;
        KillTimer(kDragScrollTimer);
    }
    ReleaseCapture();
    EndSelection();
}

void CDBListView::OnLButtonDblClk(UINT, CPoint point) {
    LONG line = (point.y + GetPosition().y) / m_rowHeight;
    const LONG index = RecordAtLine(line);
    if (index < 0) {
        MessageBeep(0);
        return;
    }
    ModifyRecord(index);
}

void CDBListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE) {
        ToggleSelectMark();
        SetDocumentModified(TRUE);
        return;
    }
    if (nChar == VK_DELETE) {
        DeleteHighlighted();
        return;
    }
    CGridScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Sorting moves records, so what is kept by index is found again or, for the anchors, dropped. The
// flags are part of the records, which is how the highlights last through the sort.
void CDBListView::ResortRecords() {
    CDBList* list = GetList();
    CDatabaseViewer* viewer = Viewer();
    if (!list || !viewer)
        return;
    const DatabaseSortKeys keys = viewer->GetAppliedKeys();
    list->Sort([&keys](const DBRecord& a, const DBRecord& b) { return CompareRecords(keys, a, b) < 0; });
    RebuildNumbering();
    RecomputeHighlightRange();
    m_anchor = m_previousAnchor = -1;
    Invalidate();
}

void CDBListView::ResetView() {
    ClearUndo();
    ResortRecords();
    MeasureRecords();
}

void CDBListView::ResetNumbering() {
    RebuildNumbering();
}

// m_lowestHeld is the end of the unbroken run that starts at 1: for 1, 2, 3 and 5 it is 3, so the
// lowest free number is 4. It is 0 when number 1 is free. m_holderIndex is the record with that
// number. DBF_NEXT_FREE marks the records whose following number is free, here 3 and 5.
void CDBListView::RebuildNumbering() {
    CDBList* list = GetList();
    std::set<LONG> held;
    for (LONG i = 0; list && i < list->GetSize(); ++i)
        held.insert(list->GetAt(i).m_number);
    m_lowestHeld = 0;
    while (held.count(m_lowestHeld + 1))
        ++m_lowestHeld;
    m_holderIndex = m_lowestHeld > 0 ? FindRecordByNumber(m_lowestHeld) : -1;
    for (LONG i = 0; list && i < list->GetSize(); ++i) {
        DBRecord& r = list->ElementAt(i);
        if (held.count(r.m_number + 1))
            r.m_flags &= static_cast<BYTE>(~DBF_NEXT_FREE);
        else
            r.m_flags |= DBF_NEXT_FREE;
    }
}

// The number passed in is not used. The bookkeeping is rebuilt from the list, so this has to be
// called after the list has changed, and the same goes for NumberFreed.
void CDBListView::NumberTaken(LONG) {
    RebuildNumbering();
}

void CDBListView::NumberFreed(LONG) {
    RebuildNumbering();
}

void CDBListView::SetDocumentModified(BOOL modified) {
    if (CDatabaseViewer* viewer = Viewer())
        if (CDatabaseDoc* doc = viewer->GetDatabaseDoc())
            doc->SetModifiedFlag(modified);
}

// The common way into the list: the computed values are brought up to date, the place is found and
// the counts are kept. The list takes over the strings of the record, so the caller must not free
// them after an insertion. A result of -1 means that there was no viewer and nothing was inserted.
LONG CDBListView::InsertRecordSorted(DBRecord& record, bool sorted) {
    CDatabaseViewer* viewer = Viewer();
    if (!viewer)
        return -1;
    CDBList* list = viewer->GetList();
    if (!list) {
        // The document becomes the owner of the new list, while the viewer keeps a plain pointer
        // to it; both have to be told.
        auto made = std::make_unique<CDBList>();
        list = made.get();
        if (CDatabaseDoc* doc = viewer->GetDatabaseDoc())
            doc->SetList(std::move(made));
        viewer->SetList(list);
    }
    viewer->ComputeRecordTm(record);
    if (viewer->GetLinked()) {
        // An old level is dropped before the test, so that a record brought back by undo is
        // levelled anew.
        record.m_multiplexLevel = 0;
        viewer->TestAndLevelRecord(record);
    } else {
        record.m_dimerStability = DB_VALUE_UNKNOWN;
    }
    LONG index = list->GetSize();
    if (sorted) {
        const DatabaseSortKeys& keys = viewer->GetAppliedKeys();
        // A record with equal keys goes in front of those already there. If it sorts after the
        // others, or sorting is off, the index stays at the end.
        for (LONG i = 0; i < list->GetSize(); ++i)
            if (CompareRecords(keys, record, list->GetAt(i)) <= 0) {
                index = i;
                break;
            }
    }
    if (record.m_flags & DBF_SELECTED)
        viewer->AdjustSelectedCount(true);
    list->InsertAt(static_cast<int>(index), record);
    NumberTaken(record.m_number);
    return index;
}

// With check set, looks for the same sequence and the same number before inserting. The question
// about duplicates is asked once: m_duplicateAnswer is 0 before it, then 1 to keep them or 255 to
// drop them, until ClearUndo sets it back. A dropped record has its strings freed here and the
// result is -1, so the caller must not use it again. Two records without a sequence count as
// duplicates.
LONG CDBListView::InsertRecordChecked(DBRecord& record, bool sorted, bool check) {
    CDBList* list = GetList();
    if (check && list) {
        for (LONG i = 0; i < list->GetSize(); ++i) {
            const DBRecord& x = list->GetAt(i);
            if (m_duplicateAnswer != 1 && std::string(record.m_sequence ? record.m_sequence : "") ==
                                              std::string(x.m_sequence ? x.m_sequence : "")) {
                if (m_duplicateAnswer == 0) {
                    SetErrorCode(kDuplicateSequenceCode);
                    const int answer = ShowErrorMessage();
                    ClearErrorCode();
                    m_duplicateAnswer = answer == IDYES ? 1 : 255;
                }
                if (m_duplicateAnswer == 255) {
                    FreeDBRecordStrings(record);
                    return -1;
                }
            }
            if (record.m_number == x.m_number)
                record.m_number = GetLowestFree();
        }
    }
    return InsertRecordSorted(record, sorted);
}

// Takes the record out and keeps the number bookkeeping and the count of marked records, but
// neither frees the strings nor lowers the highlight count. The callers do both, freeing through a
// copy of the record made before the call.
void CDBListView::RemoveRecord(LONG index) {
    CDatabaseViewer* viewer = Viewer();
    CDBList* list = GetList();
    if (!viewer || !list || index < 0 || index >= list->GetSize())
        return;
    const DBRecord& r = list->GetAt(static_cast<int>(index));
    if (r.m_multiplexLevel == DB_MULTIPLEX_SEED)
        viewer->RelevelAfterDelete(r.m_number);
    if (list->GetAt(static_cast<int>(index)).m_flags & DBF_SELECTED)
        viewer->AdjustSelectedCount(false);
    // r refers into the list and no longer stands for this record after RemoveAt, so the number is
    // taken out first.
    const LONG number = r.m_number;
    list->RemoveAt(static_cast<int>(index));
    NumberFreed(number);
}

// Has to run before an edit marks its own records: marks left from the edit before would make the
// next undo take those records along. The edit sets m_undoKind itself after this call.
void CDBListView::ClearUndo() {
    m_undoList.reset();
    FreeDBRecordStrings(m_saved);
    m_saved = DBRecord{};
    m_duplicateAnswer = 0;
    if (CDBList* list = GetList())
        for (int i = 0; i < list->GetSize(); ++i)
            list->ElementAt(i).m_flags &= static_cast<BYTE>(~DBF_UNDO);
}

// Serves deletion with the highlight flag and the undo of an insertion with the undo flag. The
// copies in the undo list keep their highlight flag, from which ReinsertUndoRecords restores the
// highlight count.
void CDBListView::MoveFlaggedToUndo(BYTE flag) {
    CDBList* list = GetList();
    if (!list)
        return;
    if (!m_undoList)
        m_undoList = std::make_unique<CDBList>();
    // i moves on past records that stay; after a removal the next record has slid into place i.
    for (LONG i = 0; i < list->GetSize();) {
        DBRecord& r = list->ElementAt(static_cast<int>(i));
        if (!(r.m_flags & flag)) {
            ++i;
            continue;
        }
        // Marked, so that the redo finds it again once it is back.
        r.m_flags |= DBF_UNDO;
        m_undoList->Add(CopyRecordDeep(r));
        if (r.m_flags & DBF_HIGHLIGHTED)
            list->DecHighlighted();
        // Copies just the pointers. The undo list already has a deep copy, so the strings of the
        // original are freed once it is out of the list.
        DBRecord removed = r;
        RemoveRecord(i);
        FreeDBRecordStrings(removed);
    }
    RecomputeHighlightRange();
    MeasureRecords();
}

void CDBListView::RemoveHighlighted() {
    MoveFlaggedToUndo(DBF_HIGHLIGHTED);
}

void CDBListView::DeleteHighlighted() {
    CDBList* list = GetList();
    if (!list || list->GetHighlightedCount() <= 0)
        return;
    ClearUndo();
    m_undoKind = kUndoDelete;
    m_undoList = std::make_unique<CDBList>();
    RemoveHighlighted();
    SetDocumentModified(TRUE);
}

void CDBListView::CutHighlighted() {
    CDBList* list = GetList();
    if (!list || list->GetHighlightedCount() <= 0)
        return;
    ClearUndo();
    m_undoKind = kUndoCut;
    // Copied before the removal, while the range and the flags still describe the records to be
    // cut.
    CopyToClipboard();
    m_undoList = std::make_unique<CDBList>();
    RemoveHighlighted();
    SetDocumentModified(TRUE);
}

void CDBListView::CopyToClipboard() {
    CDBList* list = GetList();
    if (!list)
        return;
    std::vector<const DBRecord*> records;
    for (LONG i = std::max<LONG>(0, m_first); m_first >= 0 && i <= m_last && i < list->GetSize(); ++i)
        if (list->GetAt(static_cast<int>(i)).m_flags & DBF_HIGHLIGHTED)
            records.push_back(&list->GetAt(static_cast<int>(i)));
    SetClipboardBytes(DatabaseFormat(), EncodeDatabaseBlock(records));
}

void CDBListView::PasteFromClipboard() {
    std::vector<BYTE> bytes;
    std::vector<ClipboardRecord> records;
    // Without this format on the clipboard, or with a block that cannot be decoded, the list and
    // the undo data stay as they are.
    if (!GetClipboardBytes(DatabaseFormat(), bytes) || !DecodeDatabaseBlock(bytes, records))
        return;
    PasteRecords(records);
}

// DBF_UNDO is set from the start, so that undo can find the record and take it out again.
DBRecord CDBListView::NewRecord() const {
    DBRecord r;
    r.m_number = GetLowestFree();
    r.m_flags = DBF_NEW | DBF_UNDO;
    r.m_bestEfficiency = r.m_perfectEfficiency = DB_EFFICIENCY_UNKNOWN;
    Today(r);
    return r;
}

// Pasted records keep their dates but get new numbers. With 1, 2 and 4 in the list, three records
// become 3, 5 and 6, since an insertion updates the lowest free number before the next NewRecord.
void CDBListView::PasteRecords(const std::vector<ClipboardRecord>& records) {
    ClearUndo();
    m_undoKind = kUndoPaste;
    for (const ClipboardRecord& c : records) {
        DBRecord r = NewRecord();
        r.m_month = c.m_month;
        r.m_day = c.m_day;
        r.m_year = c.m_year;
        r.m_displayLines = c.m_displayLines;
        r.m_dimerStability = DB_VALUE_UNKNOWN;
        r.m_id = TextOrNone(c.m_id);
        r.m_sequence = TextOrNone(c.m_sequence);
        r.m_reference = TextOrNone(c.m_reference);
        r.m_comments = TextOrNone(c.m_comments);
        // A break pasted into a text would break the saved file's line.
        CleanRecordFields(r);
        // Must follow the cleaning, which can change the text; it replaces the line count that
        // came from the clipboard.
        CountRecordLines(r);
        InsertRecordChecked(r, true, true);
    }
    RecomputeHighlightRange();
    MeasureRecords();
    SetDocumentModified(TRUE);
}

void CDBListView::AddRecord() {
    DBRecord r = NewRecord();
    // The editor fills a record that is not in the list yet, so on cancel there is nothing to undo
    // but its strings to free.
    if (!g_editor || !g_editor(this, r)) {
        FreeDBRecordStrings(r);
        return;
    }
    InsertAdded(r);
}

// Takes over the strings of the record. Unlike a paste, this does not ask about duplicate
// sequences.
void CDBListView::InsertAdded(DBRecord record) {
    ClearUndo();
    m_undoKind = kUndoAdd;
    record.m_flags |= DBF_NEW | DBF_UNDO;
    record.m_bestEfficiency = record.m_perfectEfficiency = DB_EFFICIENCY_UNKNOWN;
    CleanRecordFields(record);
    CountRecordLines(record);
    InsertRecordSorted(record, true);
    RecomputeHighlightRange();
    MeasureRecords();
    SetDocumentModified(TRUE);
}

void CDBListView::ModifyRecord(LONG index) {
    CDBList* list = GetList();
    if (!list || index < 0 || index >= list->GetSize())
        return;
    // The editor gets a deep copy, so a cancelled dialog leaves the record in the list unchanged.
    DBRecord edited = CopyRecordDeep(list->GetAt(static_cast<int>(index)));
    if (!g_editor || !g_editor(this, edited)) {
        FreeDBRecordStrings(edited);
        return;
    }
    ReplaceModified(index, edited);
}

// Removes the old record and inserts the edited one, since a changed field can give it another
// place in the order. The old version goes to m_saved for the undo, and both versions carry
// DBF_UNDO. Efficiency and level are reset because they were found for the old text. The strings
// of edited are taken over, and freed if the index is out of range.
void CDBListView::ReplaceModified(LONG index, DBRecord edited) {
    CDBList* list = GetList();
    if (!list || index < 0 || index >= list->GetSize()) {
        FreeDBRecordStrings(edited);
        return;
    }
    ClearUndo();
    m_undoKind = kUndoModify;
    CleanRecordFields(edited);
    m_saved = CopyRecordDeep(list->GetAt(static_cast<int>(index)));
    m_saved.m_flags |= DBF_UNDO;
    edited.m_flags |= DBF_UNDO;
    edited.m_bestEfficiency = edited.m_perfectEfficiency = DB_EFFICIENCY_UNKNOWN;
    edited.m_multiplexLevel = 0;
    CountRecordLines(edited);
    DBRecord old = list->GetAt(static_cast<int>(index));
    const bool highlighted = old.m_flags & DBF_HIGHLIGHTED;
    RemoveRecord(index);
    FreeDBRecordStrings(old);
    if (highlighted)
        list->DecHighlighted();
    edited.m_flags &= static_cast<BYTE>(~DBF_HIGHLIGHTED);
    InsertRecordSorted(edited, true);
    RecomputeHighlightRange();
    MeasureRecords();
    SetDocumentModified(TRUE);
}

void CDBListView::RemoveUndoMarked() {
    MoveFlaggedToUndo(DBF_UNDO);
}

// The records come back with DBF_UNDO still set, so a redo can take them out again. The undo list
// is moved to a local first, which leaves m_undoList empty for MoveFlaggedToUndo to start a new
// one.
void CDBListView::ReinsertUndoRecords() {
    CDBList* list = GetList();
    if (!m_undoList)
        return;
    std::unique_ptr<CDBList> undo = std::move(m_undoList);
    while (undo->GetSize() > 0) {
        DBRecord r = undo->RemoveAt(0);
        // Numbers stay unique: one taken meanwhile (Renumber) gives way to the lowest free.
        if (FindRecordByNumber(r.m_number) >= 0)
            r.m_number = GetLowestFree();
        InsertRecordChecked(r, true, false);
        // InsertRecordSorted does not count highlights, so a record that returns highlighted is
        // counted here. The list is fetched again because the insertion may have made it.
        if (r.m_flags & DBF_HIGHLIGHTED)
            if ((list = GetList()))
                list->IncHighlighted();
    }
    RecomputeHighlightRange();
    MeasureRecords();
}

void CDBListView::OnEditUndo() {
    const WORD kind = m_undoKind;
    if (kind == kUndoNone)
        return;
    CDBList* list = GetList();
    // There are three ways back: put the kept records in again, take the marked ones out, or, for
    // 9 and 10, exchange the marked record with m_saved.
    switch (kind) {
        case 1:
        case 3:
        case 6:
        case 8:
        case 12: ReinsertUndoRecords(); break;
        case 2:
        case 4:
        case 5:
        case 7:
        case 11: RemoveUndoMarked(); break;
        case 9:
        case 10: {
            LONG x = -1;
            for (LONG i = 0; list && i < list->GetSize(); ++i)
                if (list->GetAt(static_cast<int>(i)).m_flags & DBF_UNDO) {
                    x = i;
                    break;
                }
            if (x < 0)
                return;
            DBRecord current = CopyRecordDeep(list->GetAt(static_cast<int>(x)));
            DBRecord removed = list->GetAt(static_cast<int>(x));
            if (removed.m_flags & DBF_HIGHLIGHTED)
                list->DecHighlighted();
            RemoveRecord(x);
            FreeDBRecordStrings(removed);
            // The strings pass from m_saved to the list, so m_saved is emptied without freeing
            // them. The version taken out then becomes m_saved, which makes the next call an
            // exchange in the other direction.
            DBRecord saved = m_saved;
            m_saved = DBRecord{};
            saved.m_flags &= static_cast<BYTE>(~DBF_HIGHLIGHTED);
            // Looked up after the removal, so that the saved version does not clash with the
            // number of the one it replaces.
            if (FindRecordByNumber(saved.m_number) >= 0)
                saved.m_number = GetLowestFree();
            saved.m_multiplexLevel = 0;
            InsertRecordSorted(saved, true);
            current.m_flags &= static_cast<BYTE>(~DBF_HIGHLIGHTED);
            m_saved = current;
            RecomputeHighlightRange();
            MeasureRecords();
            break;
        }
        default: return;
    }
    // Kinds come in pairs of an odd number and the even one after it: 5 becomes 6 and 6 becomes 5,
    // so the next call reverses this one. Undo and redo are thus the same command.
    m_undoKind = static_cast<WORD>(kind % 2 ? kind + 1 : kind - 1);
    // Redo changes the list again; undo takes it back, and only a document that was
    // saved before the change is then clean again - which the program cannot know, so
    // undo leaves the document modified.
    SetDocumentModified(TRUE);
}

void CDBListView::Renumber() {
    CDBList* list = GetList();
    if (!list || list->GetSize() == 0)
        return;
    // Numbers follow the present order, and the list is not sorted again. The undo data stays, and
    // ReinsertUndoRecords deals with numbers that clash as a result.
    for (int i = 0; i < list->GetSize(); ++i)
        list->ElementAt(i).m_number = i + 1;
    RebuildNumbering();
    InvalidateColumn(1);
    SetDocumentModified(TRUE);
}

void CDBListView::ToggleSelectMark() {
    CDBList* list = GetList();
    CDatabaseViewer* viewer = Viewer();
    if (!list || !viewer)
        return;
    LONG first = -1, last = -1;
    list->GetSelection(first, last);
    if (first < 0 || first > last || last >= list->GetSize()) {
        InvalidateColumn(0);
        return;
    }
    // The first highlighted record decides for the rest: with marks on, off and on, the result is
    // three times off and the count drops by two. Records already in the wanted state are passed
    // over, or the count would go wrong.
    const bool mark = !(list->GetAt(static_cast<int>(first)).m_flags & DBF_SELECTED);
    for (LONG i = first; i <= last; ++i) {
        DBRecord& r = list->ElementAt(static_cast<int>(i));
        if (!(r.m_flags & DBF_HIGHLIGHTED) || static_cast<bool>(r.m_flags & DBF_SELECTED) == mark)
            continue;
        r.m_flags ^= DBF_SELECTED;
        viewer->AdjustSelectedCount(mark);
    }
    InvalidateColumn(0);
}

// Adds strands of the linked sequence as new records: U or L gives the current primer, M the
// multiplexed primers, R the LCR probes. What one call adds is one undo step, because NewRecord
// sets DBF_UNDO on the records. Without a linked sequence the list and the undo data stay
// untouched.
void CDBListView::ImportStrands(char letter) {
    CDatabaseViewer* viewer = Viewer();
    CSequenceDoc* linked = viewer ? viewer->GetLinked() : nullptr;
    CSequenceDataPool* pool = linked ? linked->GetPool() : nullptr;
    if (!pool)
        return;
    ClearUndo();
    m_undoKind = kUndoImport;
    SetDocumentModified(TRUE);
    std::vector<MultiplexedPrimer> picks;
    const auto add = [this](const CString& id, const std::string& sequence) {
        DBRecord r = NewRecord();
        r.m_id = CopyDBText(id);
        r.m_sequence = CopyDBText(sequence.c_str());
        CountRecordLines(r);
        InsertRecordSorted(r, true);
    };
    if (letter == 'U' || letter == 'L') {
        const CSavedTarnu* slot = pool->GetSlot(letter == 'U' ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower);
        if (slot && !slot->GetCurrent().IsEmpty()) {
            CString id;
            pool->FormatPrimerName(id, letter == 'U' ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower, ':');
            add(id, slot->GetCurrent().m_letters);
        }
    } else if (letter == 'M' && MultiplexedPicks(linked, picks)) {
        // The multiplexing window's picks, at the length its candidates were prepared with.
        for (const MultiplexedPrimer& primer : picks)
            add(primer.m_id, primer.m_letters);
    } else if (letter == 'M' && linked->GetSearchExpert()) {
        // Reached when the multiplexing window has no picks; the marks of the search tables are
        // used in their place, table 0 for U and table 1 for L. A start counts if the whole strand
        // fits: with 100 letters and a length of 20, i runs from 0 to 80.
        const LONG length = pool->GetSequenceLength();
        const LONG tarnu = pool->GetTarnuLength();
        const char* text = pool->GetSequence();
        for (int table = 0; table < 2; ++table) {
            const CBitArray& marks = linked->GetSearchExpert()->GetTable(table);
            for (LONG i = 0; i + tarnu <= length && tarnu > 0; ++i) {
                if (!marks.Test(i))
                    continue;
                std::string letters(text + i, static_cast<std::size_t>(tarnu));
                if (table == 1)
                    ReverseInPlace(letters.data(), tarnu, TRUE, pool->GetRna());
                CString id;
                // A strand of 20 letters at position 35 in table 0 gets the sequence name followed
                // by :35U20. ParseRecordId reads the position and the letter back from this form,
                // so it must not change on one side alone.
                id.Format("%s:%ld%s%d", static_cast<const char*>(pool->m_name),
                          static_cast<long>(PositionNumber(i, pool->m_firstNumber)), table == 0 ? "U" : "L",
                          static_cast<int>(tarnu));
                add(id, letters);
            }
        }
    }
    if (letter == 'R') {
        if (const CLCRViewer* lcr = LCRViewerWithProbes(linked)) {
            const LONG p = lcr->m_selected >= 0 ? lcr->m_selected : lcr->m_junction;
            const LCRProbe* probes[6] = {&lcr->m_selection[0], &lcr->m_selection[1], &lcr->m_selection[2],
                                         &lcr->m_selection[3], &lcr->m_upperVariant, &lcr->m_lowerVariant};
            const char* kinds[6] = {"U", "L", "U", "L", "UM", "LM"};
            for (int k = 0; k < 6; ++k) {
                if (!probes[k]->Exists())
                    continue;
                const LONG len = probes[k]->Length();
                // One index for each probe, worked out with the length of the probe at hand: p =
                // 100 and a length of 20 give 81, 100, 101, 80, 81 and 100. An upper probe from 81
                // ends at 100, right beside the one that starts at 101.
                const LONG at[6] = {p - len + 1, p, p + 1, p - len, p - len + 1, p};
                CString id;
                id.Format("%s:%ld%s%d", static_cast<const char*>(pool->m_name),
                          static_cast<long>(PositionNumber(at[k], pool->m_firstNumber)), kinds[k],
                          static_cast<int>(len));
                add(id, probes[k]->Letters());
            }
        }
    }
    RecomputeHighlightRange();
    MeasureRecords();
}

// picks is overwritten even when there is nothing to give, so earlier contents do not stay. A
// result of false sends ImportStrands on to the search marks.
bool MultiplexedPicks(CSequenceDoc* doc, std::vector<MultiplexedPrimer>& picks) {
    const auto* source = doc ? dynamic_cast<const CMultiplexPickSource*>(doc->FindViewer(VT_MULTIPLEXING)) : nullptr;
    picks = source ? source->MultiplexedPrimers() : std::vector<MultiplexedPrimer>{};
    return !picks.empty();
}

// The first selected probe stands for the set; others may be missing, so ImportStrands tests them
// one by one.
const CLCRViewer* LCRViewerWithProbes(CSequenceDoc* doc) {
    const auto* lcr = doc ? dynamic_cast<const CLCRViewer*>(doc->FindViewer(VT_LCR)) : nullptr;
    return lcr && lcr->m_selection[0].Exists() ? lcr : nullptr;
}

// LoadScrollState reads in this same order: the undo count and, if it is not 0, the list, then
// m_saved, the duplicate answer, eight numbers and the undo kind. A change here has to be made
// there too.
void CDBListView::SaveScrollState(CArchive& ar) {
    CGridScrollView::SaveScrollState(ar);
    const DWORD undoCount = m_undoList ? static_cast<DWORD>(m_undoList->GetSize()) : 0;
    ar << undoCount;
    if (undoCount > 0)
        ar.WriteObject(m_undoList.get());
    const DBRecord& r = m_saved;
    StoreDBRecordHead(ar, r);
    for (const char* text : {r.m_id, r.m_sequence, r.m_reference, r.m_comments})
        WriteCountedString(ar, text);
    m_holderIndex = m_lowestHeld > 0 ? FindRecordByNumber(m_lowestHeld) : -1;
    ar << m_duplicateAnswer << m_first << m_dragFirst << m_last << m_dragLast << m_anchor << m_previousAnchor
       << m_holderIndex << m_lowestHeld << m_undoKind;
}

// Reads into locals and checks them before this class's own fields change, so bad data throws and
// leaves the undo data and the ranges as they were. The viewer must have its list by now, because
// the indices are checked against its size.
void CDBListView::LoadScrollState(CArchive& ar) {
    CGridScrollView::LoadScrollState(ar);
    DWORD undoCount = 0;
    ar >> undoCount;
    std::unique_ptr<CDBList> undo;
    if (undoCount > 0) {
        std::unique_ptr<CObject> object(ar.ReadNewObject(RUNTIME_CLASS(CDBList)));
        auto* read = dynamic_cast<CDBList*>(object.get());
        if (!read || static_cast<DWORD>(read->GetSize()) != undoCount)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        object.release();
        undo.reset(read);
    }
    DBRecord r;
    // Frees the strings read so far when a later read or check throws.
    struct Guard {
        DBRecord& record;
        ~Guard() { FreeDBRecordStrings(record); }
    } guard{r};
    LoadDBRecordHead(ar, r);
    for (char** text : {&r.m_id, &r.m_sequence, &r.m_reference, &r.m_comments})
        ReadCountedString(ar, *text);
    BYTE answer = 0;
    LONG values[8] = {};
    WORD kind = 0;
    ar >> answer;
    for (LONG& v : values)
        ar >> v;
    ar >> kind;
    if (kind > 12)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    CDBList* list = GetList();
    const LONG size = list ? list->GetSize() : 0;
    // The first seven values are record indices, with -1 for none. The eighth is a record number,
    // which the size of the list does not limit.
    for (int i = 0; i < 7; ++i)
        if (values[i] < -1 || values[i] >= std::max<LONG>(size, 1) + 0)
            if (!(values[i] == -1))
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    m_undoList = std::move(undo);
    FreeDBRecordStrings(m_saved);
    m_saved = r;
    // m_saved has the strings now; emptying r leaves the guard nothing to free.
    r = DBRecord{};
    m_duplicateAnswer = answer;
    m_first = values[0];
    m_dragFirst = values[1];
    m_last = values[2];
    m_dragLast = values[3];
    m_anchor = values[4];
    m_previousAnchor = values[5];
    m_undoKind = kind;
    // The lowest free number is the list's own fact; it is found again, not trusted.
    RebuildNumbering();
    MeasureRecords();
}
