/*
 * Shows three position tables of a sequence document as lists, as one table's notes in detail and
 * as a text report. Prepare takes the tables, primer slots, current position and numbering from
 * the document, and the child views ask the viewer for them at each use. A row click goes up
 * through SetCurrentPosition to the sibling views and then the document. Changes come down through
 * OnNotify, which runs Prepare again before it passes them on.
 */
#include "search/windows/memory_tables_viewer.h"

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/reports/report_writer.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNAMIC(CMemoryTablesViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CMemTableListView, CGridScrollView)
IMPLEMENT_DYNCREATE(CMemInfoView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CMemTablesView, CTarnuView)

using result_windows::LoadText;
using result_windows::ViewerOfWindow;

namespace {

constexpr UINT kTitle = 396;
constexpr int kNumbersPerLine = 8;
constexpr UINT kButtonCaptions[] = {4279, 4280, 4281};
constexpr UINT kCloseCaption = 4282;

CString NoteLine(const CBitArray::Note& note) {
    CString line;
    CBitArray::NoteKindText(note.m_kind, line);
    line += note.m_text;
    return line;
}

CString KindText(WORD kind) {
    CString text;
    CBitArray::NoteKindText(kind, text);
    return text;
}

// The text of this kind is itself the format string, so it has to hold one conversion for a long
// and no other.
CString PositionsFound(const CBitArray& table) {
    CString line;
    line.Format(KindText(CBitArray::notePositionsFound).c_str(), static_cast<long>(table.GetCount()));
    return line;
}

}  // namespace

void WriteMemoryTableReport(CReportWriter& writer, const CBitArray& table, int number, LONG firstNumber) {
    CString title;
    title.Format("Memory Table [%d]", number);
    writer.WriteTitleBlock(title.c_str());
    if (!table.GetNotes().empty()) {
        const CString heading = PositionsFound(table);
        writer.WriteString(heading);
        writer.WriteChar('\n');
        writer.WriteRepeated(static_cast<int>(heading.GetLength()), '-');
        writer.WriteChar('\n');
        for (const CBitArray::Note& note : table.GetNotes()) {
            writer.WriteString(NoteLine(note));
            if (note.m_interrupted) {
                writer.WriteSpaces(2);
                writer.WriteString(KindText(CBitArray::noteInterrupted));
            }
            writer.WriteChar('\n');
        }
    }
    // A change by hand takes precedence over being empty: a table emptied by hand gets the manual
    // remark, not the empty one.
    if (table.IsModifiedByHand()) {
        writer.WriteString(KindText(CBitArray::noteManual));
        writer.WriteChar('\n');
    } else if (table.GetCount() == 0) {
        writer.WriteString(KindText(CBitArray::noteEmpty));
    }
    if (table.GetCount() == 0)
        return;
    writer.WriteChar('\n');
    writer.WriteRepeated(kReportWidth, '-');
    writer.WriteChar('\n');
    const LONG count = table.GetCount();
    LONG written = 0;
    for (LONG i = 0; i < table.GetSize() && written < count; ++i) {
        if (!table.Test(i))
            continue;
        CString number;
        number.Format("%10ld", static_cast<long>(PositionNumber(i, firstNumber)));
        writer.WriteString(number);
        ++written;
        // Breaks after each eighth number and after the last: 10 members give lines of 8 and 2,
        // and with 16 both conditions meet at the last one, which still gives a single break.
        if (written % kNumbersPerLine == 0 || written == count)
            writer.WriteChar('\n');
    }
    writer.WriteRepeated(kReportWidth, '-');
}

CMemoryTablesViewer::CMemoryTablesViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc) {}

// Runs again after each change OnNotify reports. Without a document, expert or pool the members
// fall back to null, position 0 and first number 1, so nothing from an earlier call stays behind.
void CMemoryTablesViewer::Prepare() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    CSearchExpertBase* expert = doc ? doc->GetSearchExpert() : nullptr;
    for (int i = 0; i < kTables; ++i)
        m_tables[i] = expert ? &expert->GetTable(i) : nullptr;
    CSequenceDataPool* pool = doc ? doc->GetPool() : nullptr;
    m_upper = pool ? pool->GetUpper() : nullptr;
    m_lower = pool ? pool->GetLower() : nullptr;
    m_currentPosition = pool ? pool->m_currentPosition : 0;
    m_firstNumber = pool ? pool->m_firstNumber : 1;
}

void CMemoryTablesViewer::UpdateTitle() {
    SetTitleId(kTitle);
}

// The range check lets Report pass an index worked out from the type: one outside 0 to 2 gives
// null, like a missing table.
const CBitArray* CMemoryTablesViewer::GetTable(int index) const {
    return index >= 0 && index < kTables ? m_tables[index] : nullptr;
}

// VT_MEMORY_TABLES covers indices 0 to 2, another type the single index at its distance from
// VT_TABLE_R1: VT_TABLE_R1 + 1 gives index 1, printed as number 2. Null tables are skipped, so
// Prepare has to come first.
void CMemoryTablesViewer::Report(CReportWriter& writer) {
    const int type = static_cast<int>(GetType());
    const int first = type == VT_MEMORY_TABLES ? 0 : type - VT_TABLE_R1;
    const int last = type == VT_MEMORY_TABLES ? kTables - 1 : first;
    for (int i = first; i <= last; ++i)
        if (const CBitArray* table = GetTable(i))
            WriteMemoryTableReport(writer, *table, i + 1, m_firstNumber);
}

// A slot counts only with a length above 0, whatever position it holds. The results are string
// literals, so the caller has nothing to free.
const char* CMemoryTablesViewer::PrimerMarks(LONG position) const {
    const auto at = [position](const CSavedTarnu* slot) {
        return slot && slot->GetCurrent().m_length > 0 && slot->GetCurrent().m_position == position;
    };
    const bool upper = at(m_upper);
    const bool lower = at(m_lower);
    return upper && lower ? "UL" : upper ? "U" : lower ? "L" : "";
}

// Calls the relay's version by name. This class's own OnNotify would drop a position notice that
// carries this viewer as its first field, and the views would not hear of it.
void CMemoryTablesViewer::TellViews(UINT code, LONG second) {
    NotifyRecord record;
    record.m_first = this;
    record.m_second = second;
    CNotifyRelay::OnNotify(code, &record);
}

// The early return ends repeats of the same position. The member is stored before the views are
// told, because their SelectCurrent reads it back through GetCurrentPosition. The document comes
// last and gets this viewer as the source.
void CMemoryTablesViewer::SetCurrentPosition(LONG position) {
    if (position == m_currentPosition)
        return;
    m_currentPosition = position;
    TellViews(NOTIFY_POSITION_CHANGED, position);
    if (auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument()))
        doc->SetCurrentPosition(position, this);
}

void CMemoryTablesViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
            if (note && note->m_first == this)
                return;
            Prepare();
            CNotifyRelay::OnNotify(code, record);
            return;
        // The viewer goes away with its sequence, so it must live on the heap and nothing may
        // touch a member after this.
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_NUMBERING_CHANGED:
        case NOTIFY_PRIMER_CHANGED:
        case NOTIFY_TABLE_CHANGED:
            Prepare();
            CNotifyRelay::OnNotify(code, record);
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

CMemoryTablesViewer* CMemTableListView::Viewer() const {
    return ViewerOfWindow<CMemoryTablesViewer>(this);
}

const CBitArray* CMemTableListView::Table() const {
    const CMemoryTablesViewer* viewer = Viewer();
    return viewer ? viewer->GetTable(m_tableIndex) : nullptr;
}

// The range test has to precede Test, since the position comes from the document and may lie
// outside this table. A position the table does not hold gives row -1, which means no selection.
void CMemTableListView::SelectCurrent() {
    const CMemoryTablesViewer* viewer = Viewer();
    const CBitArray* table = Table();
    const LONG position = viewer ? viewer->GetCurrentPosition() : -1;
    const bool held = table && position >= 0 && position < table->GetSize() && table->Test(position);
    SelectRow(held ? table->RankOf(position) : -1);
}

// After a change of members the old row number may stand for another position, so the selection is
// dropped and looked up again once the row count and extent are set.
void CMemTableListView::Refresh() {
    const CBitArray* table = Table();
    m_rowCount = table ? table->GetCount() : 0;
    m_selectedRow = -1;
    UpdateExtent();
    SelectCurrent();
    if (GetWidget())
        Invalidate();
}

void CMemTableListView::DrawRow(CDC* pDC, LONG row, int x, int y) {
    const CMemoryTablesViewer* viewer = Viewer();
    const CBitArray* table = Table();
    // Checks the table itself, as it can shrink before Refresh updates the row count.
    if (!viewer || !table || row < 0 || row >= table->GetCount())
        return;
    const int width = m_widths ? m_widths[0] : 0;
    pDC->FillSolidRect(x, y, width, static_cast<int>(m_rowHeight), ColorByIndex(7));
    const LONG position = table->NthPosition(row + 1);
    const int markWidth = pDC->GetTextExtent("UL", 2).cx;
    // Right edge of the numbers. Each row keeps room for both marks, so numbers line up with or
    // without them: at x 0, width 88, a 17 pixel scroll bar and 14 for the marks it is 88 - 17 - 4
    // - 14 = 53.
    const int right = x + width - GetSystemMetrics(SM_CXVSCROLL) - 4 - markWidth;
    CString number;
    number.Format("%ld", static_cast<long>(PositionNumber(position, viewer->GetFirstNumber())));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(0));
    pDC->TextOut(right - pDC->GetTextExtent(number.c_str(), static_cast<int>(number.GetLength())).cx, y + 2, number);
    const CString marks = viewer->PrimerMarks(position);
    int markX = right;
    for (int i = 0; i < static_cast<int>(marks.GetLength()); ++i) {
        const char letter = marks.c_str()[i];
        pDC->SetTextColor(ColorByIndex(letter == 'U' ? 6 : 2));
        pDC->TextOut(markX, y + 2, &letter, 1);
        markX += pDC->GetTextExtent(&letter, 1).cx;
    }
}

// The base class handles the click first, as the selected row is read after it. Rows count from 0
// and NthPosition from 1, so row 0 asks for member 1.
void CMemTableListView::OnLButtonDown(UINT nFlags, CPoint point) {
    CGridScrollView::OnLButtonDown(nFlags, point);
    const CBitArray* table = Table();
    CMemoryTablesViewer* viewer = Viewer();
    if (viewer && table && m_selectedRow >= 0 && m_selectedRow < table->GetCount())
        viewer->SetCurrentPosition(table->NthPosition(m_selectedRow + 1));
}

CMemTablesView::~CMemTablesView() {
    for (CButton* button : m_buttons)
        delete button;
}

// Measures the font first, because the panes need the column width. The children get empty
// rectangles, as OnSize places them, and one that cannot be created makes the result -1.
int CMemTablesView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    {
        CClientDC dc(this);
        CFontSelector fonts(&dc);
        fonts.Select(2, FW_NORMAL);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        // Nine digits, the scroll bar and 8 spare: digits of 7 pixels and a bar of 17 give 63 + 17
        // + 8 = 88.
        m_columnWidth = static_cast<short>(9 * dc.GetTextExtent("0", 1).cx + GetSystemMetrics(SM_CXVSCROLL) + 8);
        m_rowHeight = static_cast<short>(metrics.tmHeight + 4);
    }
    const auto* viewer = ViewerOfWindow<CMemoryTablesViewer>(this);
    for (int i = 0; i < CMemoryTablesViewer::kTables; ++i) {
        m_panes[i] = new CMemTableListView;
        m_panes[i]->SetTableIndex(static_cast<BYTE>(i));
        const CBitArray* table = viewer ? viewer->GetTable(i) : nullptr;
        m_panes[i]->SetGrid(table ? table->GetCount() : 0, 1, &m_columnWidth);
        if (!m_panes[i]->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(), this,
                                kFirstPaneId + static_cast<UINT>(i)))
            return -1;
    }
    auto* font = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < CMemoryTablesViewer::kTables; ++i) {
        m_buttons[i] = new CButton;
        if (!m_buttons[i]->Create(LoadText(kButtonCaptions[i]).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(),
                                  this, kFirstButtonId + static_cast<UINT>(i)))
            return -1;
        m_buttons[i]->SetFont(font, FALSE);
    }
    m_detail = new CMemInfoView;
    // Created without WS_VISIBLE, so the window starts in list mode.
    if (!m_detail->Create(nullptr, nullptr, WS_CHILD | WS_VSCROLL | WS_HSCROLL, CRect(), this, kDetailId))
        return -1;
    return 0;
}

void CMemTablesView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (!m_detailMode && m_panes[0] && m_panes[0]->GetWidget())
        m_panes[0]->SetFocus();
}

// The first button stays and becomes the way back, while the other two are hidden with the panes.
// The index is set before measuring, because the lines measured are those of that table.
void CMemTablesView::ShowDetail(BYTE table) {
    if (table >= CMemoryTablesViewer::kTables || !m_detail)
        return;
    for (CMemTableListView* pane : m_panes)
        pane->ShowWindow(SW_HIDE);
    m_buttons[1]->ShowWindow(SW_HIDE);
    m_buttons[2]->ShowWindow(SW_HIDE);
    m_detail->SetTableIndex(table);
    m_detail->MeasureExtent();
    m_detail->ShowWindow(SW_SHOW);
    m_detail->Invalidate();
    m_detail->SetFocus();
    m_buttons[0]->SetCaption(LoadText(kCloseCaption).c_str());
    m_detailMode = 1;
    m_detailTable = table;
    Invalidate();
}

void CMemTablesView::ShowList() {
    // Kept because the member is reset below before the focus is set. When called in list mode it
    // is kNoDetail, and the check there keeps it from indexing the panes.
    const BYTE shown = m_detailTable;
    for (CMemTableListView* pane : m_panes)
        pane->ShowWindow(SW_SHOW);
    m_buttons[1]->ShowWindow(SW_SHOW);
    m_buttons[2]->ShowWindow(SW_SHOW);
    m_detail->ShowWindow(SW_HIDE);
    m_buttons[0]->SetCaption(LoadText(kButtonCaptions[0]).c_str());
    m_detailMode = 0;
    m_detailTable = kNoDetail;
    if (shown < CMemoryTablesViewer::kTables)
        m_panes[shown]->SetFocus();
    Invalidate();
}

// Button ids 103 to 105 map to tables 0 to 2. The first button has two meanings: it closes an open
// detail view, otherwise it opens table 0.
BOOL CMemTablesView::OnCommand(UINT nID) {
    if (nID < kFirstButtonId || nID >= kFirstButtonId + CMemoryTablesViewer::kTables)
        return CTarnuView::OnCommand(nID);
    const BYTE table = static_cast<BYTE>(nID - kFirstButtonId);
    if (table == 0 && m_detailMode)
        ShowList();
    else
        ShowDetail(table);
    return TRUE;
}

// The order is the stored format: three panes, the detail view, then one byte. LoadState reads in
// the same order, so both have to change together.
void CMemTablesView::SaveState(CArchive& ar) {
    for (CMemTableListView* pane : m_panes)
        pane->SaveScrollState(ar);
    m_detail->SaveScrollState(ar);
    ar << m_detailTable;
}

// The mode byte comes last in the archive, after the scroll states. A 1 opens the detail of the
// second table, while 255 returns to the lists if a detail is open.
void CMemTablesView::LoadState(CArchive& ar) {
    for (CMemTableListView* pane : m_panes)
        pane->LoadScrollState(ar);
    m_detail->LoadScrollState(ar);
    BYTE table = kNoDetail;
    ar >> table;
    // Any value but a table's index means list mode.
    if (table < CMemoryTablesViewer::kTables)
        ShowDetail(table);
    else if (m_detailMode)
        ShowList();
}

// With w 80 and h 16 the panes start at x 16, 112 and 208 and at y 32, and end 32 above the
// bottom, which leaves room for the counts drawn in OnDraw. The detail view starts one pixel below
// the line drawn there.
void CMemTablesView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        return;
    const int w = m_columnWidth;
    const int h = m_rowHeight;
    // A size message can come before OnCreate has made the children, so each is checked first.
    for (int i = 0; i < CMemoryTablesViewer::kTables; ++i)
        if (m_panes[i] && m_panes[i]->GetWidget())
            m_panes[i]->MoveWindow(16 + i * (w + 16), h + 16, w, std::max(0, cy - h - 48));
    for (int i = 0; i < CMemoryTablesViewer::kTables; ++i)
        if (m_buttons[i] && m_buttons[i]->GetWidget())
            m_buttons[i]->MoveWindow(20 + i * (w + 16), 8, std::max(0, w - 8), 20);
    if (m_detail && m_detail->GetWidget())
        m_detail->MoveWindow(0, h + 15, cx, std::max(0, cy - h - 15));
}

void CMemTablesView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(8));
    const auto* viewer = ViewerOfWindow<CMemoryTablesViewer>(this);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    if (m_detailMode) {
        pDC->MoveTo(0, m_rowHeight + 14);
        pDC->LineTo(client.right, m_rowHeight + 14);
        return;
    }
    for (int i = 0; i < CMemoryTablesViewer::kTables; ++i) {
        if (!m_panes[i] || !m_panes[i]->GetWidget())
            continue;
        CRect pane;
        m_panes[i]->GetWindowRect(&pane);
        ScreenToClient(&pane);
        Draw3DFrame(pDC, pane, FALSE);
        CRect box(pane.left, pane.bottom + 4, pane.right, pane.bottom + 4 + m_rowHeight);
        pDC->FillSolidRect(&box, ColorByIndex(7));
        const CBitArray* table = viewer ? viewer->GetTable(i) : nullptr;
        CString count;
        count.Format("# %ld", static_cast<long>(table ? table->GetCount() : 0));
        const int textWidth = pDC->GetTextExtent(count.c_str(), static_cast<int>(count.GetLength())).cx;
        pDC->SetTextColor(ColorByIndex(0));
        pDC->TextOut(box.left + (box.Width() - textWidth) / 2, box.top + 2, count);
    }
}

// Does the least each change needs: a new position moves the selection, new primers or numbering
// repaint the rows, and a changed table rebuilds its pane.
void CMemTablesView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
            for (CMemTableListView* pane : m_panes)
                if (pane)
                    pane->SelectCurrent();
            return;
        case NOTIFY_PRIMER_CHANGED:
        case NOTIFY_NUMBERING_CHANGED:
            for (CMemTableListView* pane : m_panes)
                if (pane && pane->GetWidget())
                    pane->Invalidate();
            return;
        case NOTIFY_TABLE_CHANGED: {
            const LONG table = note ? note->m_second : -1;
            if (table >= 0 && table < CMemoryTablesViewer::kTables && m_panes[table])
                m_panes[table]->Refresh();
            if (m_detailMode && m_detail && m_detail->GetTableIndex() == table) {
                m_detail->MeasureExtent();
                m_detail->Invalidate();
            }
            if (GetWidget())
                Invalidate();
            return;
        }
        case NOTIFY_MIN_SIZE:
            // Three columns, both frame edges and 68, of which 64 are the four gaps of 16 around
            // the panes. Columns of 88 give 264 + 68 = 332 plus the frame.
            if (auto* info = note ? static_cast<MINMAXINFO*>(note->m_first) : nullptr)
                result_windows::HoldFrameWidth(*info, 3 * m_columnWidth + 2 * GetSystemMetrics(SM_CXFRAME) + 68);
            return;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            if (auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr) {
                if (code == NOTIFY_LOAD_STATE)
                    LoadState(*ar);
                else
                    SaveState(*ar);
            }
            return;
        default: CTarnuView::OnViewerNotify(code, record); return;
    }
}

// Built anew at each call for both MeasureExtent and OnDraw, so the measured lines and the drawn
// ones come from the same rules.
std::vector<CMemInfoView::Line> CMemInfoView::Lines() const {
    std::vector<Line> lines;
    const auto* viewer = ViewerOfWindow<CMemoryTablesViewer>(this);
    const CBitArray* table = viewer ? viewer->GetTable(m_tableIndex) : nullptr;
    if (!table)
        return lines;
    if (!table->GetNotes().empty()) {
        lines.push_back({PositionsFound(*table), 6, 0, 0, {}});
        bool first = true;
        for (const CBitArray::Note& note : table->GetNotes()) {
            Line line{NoteLine(note), 1, 8, first ? 4 : 0, {}};
            if (note.m_text.IsEmpty() && note.m_interrupted)
                line.suffix = KindText(CBitArray::noteInterrupted);
            lines.push_back(line);
            first = false;
        }
    }
    const int gap = table->GetNotes().empty() ? 0 : 4;
    if (table->IsModifiedByHand())
        lines.push_back({KindText(CBitArray::noteManual), 6, 0, gap, {}});
    else if (table->GetCount() == 0)
        lines.push_back({KindText(CBitArray::noteEmpty), 6, 0, gap, {}});
    return lines;
}

// Does nothing before the window exists, as it needs a device context. A count line and two notes
// in a font 13 high give 15 + 19 + 15 = 49, and with the margin of 8 a height of 57.
void CMemInfoView::MeasureExtent() {
    if (!GetWidget())
        return;
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    LONG widest = 0;
    LONG height = 0;
    for (const Line& line : Lines()) {
        const CString whole = line.text + line.suffix;
        const int width = dc.GetTextExtent(whole.c_str(), static_cast<int>(whole.GetLength())).cx;
        widest = std::max<LONG>(widest, line.indent + width);
        height += line.gapBefore + metrics.tmHeight + 2;
    }
    SetScrollSizes(widest + 16, height + 8);
}

// Has to use the same font, gaps and line height as MeasureExtent, or the last lines might not
// scroll into view.
void CMemInfoView::OnDraw(CDC* pDC) {
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    pDC->SetBkMode(TRANSPARENT);
    const CPoint origin = GetPosition();
    int y = 4 - static_cast<int>(origin.y);
    for (const Line& line : Lines()) {
        y += line.gapBefore;
        pDC->SetTextColor(ColorByIndex(line.color));
        const int x = 8 + line.indent - static_cast<int>(origin.x);
        pDC->TextOut(x, y, line.text);
        if (!line.suffix.IsEmpty()) {
            pDC->SetTextColor(ColorByIndex(6));
            pDC->TextOut(x + pDC->GetTextExtent(line.text.c_str(), static_cast<int>(line.text.GetLength())).cx, y,
                         line.suffix);
        }
        y += metrics.tmHeight + 2;
    }
}
