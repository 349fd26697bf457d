/*
 * Draws two graph views and adds their own controls and captions around the panes that the base
 * classes manage. The sequence view carries three table buttons and a bitmap legend; the primer
 * view prints strand captions, position and length around the info pane. Both read their state
 * from the viewer, which may be absent, so drawing and updating test it first. Clicks go to the
 * document, and the picture follows later when a viewer notification arrives. Positions are
 * derived from the info pane's current rectangle, so panes have to be laid out before anything is
 * placed beside them.
 */
#include "analyses/graphs/stability_graph_views.h"

#include <algorithm>

#include "analyses/graphs/graph_viewer.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/menu.h"

IMPLEMENT_DYNCREATE(CInternalStabilityGraphView, CSeqGraphView)
IMPLEMENT_DYNCREATE(CSavedTarnuGraphView, CGraphView)

namespace {

// Up (not current), up (current) and down pictures of R1, R2, R3.
constexpr UINT kTablePictures[3][3] = {{221, 223, 222}, {224, 226, 225}, {227, 228, 229}};

// GetWindowRect answers in screen coordinates, while MoveWindow and drawing need the parent's
// client coordinates, hence the conversion.
CRect RectIn(const CWnd& child, const CWnd& parent) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// An id without a string yields an empty text, so callers can build a CString from the result
// without testing for null.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

}  // namespace

// ---------------------------------------------------------------------------------
// Internal stability of the sequence

int CInternalStabilityGraphView::OnCreate() {
    // The base goes first because the buttons become children of this window; -1 from here makes
    // the window's creation fail.
    if (CSeqGraphView::OnCreate() == -1)
        return -1;
    for (int i = 0; i < 3; ++i) {
        if (!m_tables[i].CreateButton(ID_TABLE_BUTTON_R1 + i, this, WS_VISIBLE))
            return -1;
        SetButtonState(i, false);
    }
    return 0;
}

// The columns of kTablePictures are up, up when current, and down. Table 0 as the current one
// therefore shows 223 and, pressed, 222; otherwise it shows 221. The table index is not checked
// here, so callers must pass 0 to 2.
void CInternalStabilityGraphView::SetButtonState(int table, bool current) {
    const UINT* pictures = kTablePictures[table];
    const UINT up = current ? pictures[1] : pictures[0];
    m_tables[table].SetPictures(up, pictures[2], up);
}

// OnCreate gave the buttons the not-current picture; the viewer's real current table is shown from
// here on.
void CInternalStabilityGraphView::OnInitialUpdate() {
    CSeqGraphView::OnInitialUpdate();
    const CGraphViewer* viewer = Viewer();
    for (int i = 0; i < 3; ++i)
        SetButtonState(i, viewer && viewer->m_currentTable == i);
    PlaceButtons();
}

// Lines the three buttons up along the lower edge of the info pane. It has to run again whenever
// that pane moves, as after a resize or a new layout.
void CInternalStabilityGraphView::PlaceButtons() {
    // A size message can arrive before the buttons or the pane have windows; there is nothing to
    // measure then.
    if (!m_tables[0].GetWidget() || !GetInfoPane().GetWidget())
        return;
    const CRect info = RectIn(GetInfoPane(), *this);
    CRect size;
    m_tables[0].GetWindowRect(&size);
    const int width = size.Width();
    // The first button's size serves for the three. With a width of 16 the row starts at (56 - 48)
    // / 2 - 1 = 3, and the 2 pixel gaps put the buttons at 3, 21 and 39.
    int x = (56 - 3 * width) / 2 - 1;
    for (CGraphButton& button : m_tables) {
        button.MoveWindow(x, info.bottom + 1 - size.Height(), width, size.Height());
        x += width + 2;
    }
}

void CInternalStabilityGraphView::OnSize(UINT nType, int cx, int cy) {
    CSeqGraphView::OnSize(nType, cx, cy);
    // SIZE_MAXSHOW and SIZE_MAXHIDE report that some other window was restored or maximized, and a
    // minimized window has no useful layout, so the buttons stay where they are.
    if (nType != SIZE_MINIMIZED && nType != SIZE_MAXSHOW && nType != SIZE_MAXHIDE)
        PlaceButtons();
}

void CInternalStabilityGraphView::ApplyZoom() {
    const CGraphViewer* viewer = Viewer();
    // The buttons belong to the unzoomed picture, zoom 0; without a viewer they are hidden too.
    for (CGraphButton& button : m_tables)
        button.ShowWindow(viewer && viewer->m_zoom == 0 ? SW_SHOW : SW_HIDE);
    CSeqGraphView::ApplyZoom();
}

// The legend stands 4 pixels right of the info pane and takes its size from the bitmap itself:
// with info.right at 60 and a bitmap 40 wide it spans 64 to 104. If the bitmap can't be loaded the
// rectangle is empty. The cast is there because the pane is reached through a non-const view.
CRect CInternalStabilityGraphView::LegendRect() const {
    auto* self = const_cast<CInternalStabilityGraphView*>(this);
    const CRect info = RectIn(self->GetInfoPane(), *this);
    CBitmap legend;
    BITMAP size{};
    if (!legend.LoadBitmap(kMarkRowsLegend) || !legend.GetBitmap(&size))
        return CRect();
    const int top = info.top + self->GetInfoPane().StripTop() - 1;
    return CRect(info.right + 4, top, info.right + 4 + size.bmWidth, top + size.bmHeight);
}

void CInternalStabilityGraphView::OnDraw(CDC* pDC) {
    CSeqGraphView::OnDraw(pDC);
    const CGraphViewer* viewer = Viewer();
    // The legend explains the mark rows, so it appears under the same condition as the menu
    // command is enabled, zoom 0, and just while the marks are shown.
    if (!viewer || viewer->m_zoom != 0 || !viewer->m_showTableMarks)
        return;
    CBitmap legend;
    if (!legend.LoadBitmap(kMarkRowsLegend))
        return;
    const CRect rect = LegendRect();
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&legend);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // A GDI bitmap can't be deleted while it is selected into a DC, so the DC gets its former one
    // back before both objects go out of scope.
    memory.SelectObject(old);
}

void CInternalStabilityGraphView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    const CGraphViewer* viewer = Viewer();
    switch (code) {
        case NOTIFY_CURRENT_TABLE:
            // The previous table is cleared before the new one is set, so if both are the same the
            // button ends up current. Clamping keeps the values valid as indexes of the button and
            // picture arrays.
            if (viewer) {
                // The viewer still holds the table current until now.
                SetButtonState(std::clamp<int>(viewer->m_currentTableCopy, 0, 2), false);
                SetButtonState(std::clamp<int>(viewer->m_currentTable, 0, 2), true);
                PlaceButtons();
            }
            return;
        case NOTIFY_SHOW_TABLE_MARKS:
            // The order matters: the panes are laid out anew, then the scale is computed for them,
            // and the buttons follow the info pane's new place. The repaint comes last so that it
            // shows the finished layout.
            LayoutPanes();
            ComputeScale();
            PlaceButtons();
            Invalidate();
            GetPositionPane().Invalidate();
            GetPlotPane().Invalidate();
            GetInfoPane().Invalidate();
            return;
        case NOTIFY_TABLE_CHANGED:
            // The record's second value is the table's row, 0 to 2. Other values and a missing
            // record are ignored, and just that row is repainted.
            if (note && note->m_second >= 0 && note->m_second <= 2)
                GetInfoPane().InvalidateTableRow(static_cast<int>(note->m_second));
            return;
        default: CSeqGraphView::OnViewerNotify(code, record); return;
    }
}

// Asks the document for the change and leaves the buttons alone; their pictures change when
// NOTIFY_CURRENT_TABLE comes back. Choosing the table that is already current does nothing.
void CInternalStabilityGraphView::ChooseTable(int table) {
    const CGraphViewer* viewer = Viewer();
    if (viewer && viewer->m_currentTable != table)
        if (CSequenceDoc* doc = GetSequenceDoc())
            doc->SetCurrentMemoryTable(static_cast<std::int16_t>(table));
}

void CInternalStabilityGraphView::OnTableMarks() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->ShowMemoryTableMarks(Viewer(), TRUE);
}

void CInternalStabilityGraphView::OnUpdateTableMarks(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    // The command's text depends on whether the marks are shown at the moment, so it is set anew
    // at each update.
    pCmdUI->SetText(Text(viewer && viewer->m_showTableMarks ? 2064 : 2065));
    pCmdUI->Enable(viewer && viewer->m_zoom == 0);
}

BOOL CInternalStabilityGraphView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    using V = CInternalStabilityGraphView;
    static constexpr CommandEntry<V> kCommands[] = {
        {ID_TABLE_BUTTON_R1, &V::OnR1, nullptr},
        {ID_TABLE_BUTTON_R2, &V::OnR2, nullptr},
        {ID_TABLE_BUTTON_R3, &V::OnR3, nullptr},
        {ID_SHOW_TABLE_MARKS, &V::OnTableMarks, &V::OnUpdateTableMarks},
    };
    // The view's own commands are tried first, and the base class sees what they did not handle.
    // The button entries have no update handler.
    return DispatchCommand<V>(*this, kCommands, nID, pCmdUI) || CSeqGraphView::OnCmdMsg(nID, pCmdUI);
}

// ---------------------------------------------------------------------------------
// Internal stability of a primer

void CSavedTarnuGraphView::OnInitialUpdate() {
    CGraphView::OnInitialUpdate();
    ShowPanes(true);
}

void CSavedTarnuGraphView::OnDraw(CDC* pDC) {
    CGraphView::OnDraw(pDC);
    // Without a record there is no primer to describe, and the base class's drawing stands alone.
    const CGraphViewer* viewer = Viewer();
    const TarnuRecord* record = viewer ? viewer->GetRecord() : nullptr;
    if (!record)
        return;
    const CRect info = RectIn(GetInfoPane(), *this);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_BOLD);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(ColorByIndex(3));
    // With TA_RIGHT the x coordinate is the text's right edge, so the first caption ends 4 pixels
    // left of the pane; the second, aligned left, starts 4 pixels right of it. Both stand at the
    // height of the pane's first row.
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    const int letterTop = info.top + GetInfoPane().RowTop(0);
    pDC->TextOut(info.left - 4, letterTop, CString(Text(4100)));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(info.right + 4, letterTop, CString(Text(4101)));
    pDC->SetTextColor(ColorByIndex(1));
    const int lineHeight = SansMetrics().tmHeight;
    int y = info.bottom + 5;
    // Prints one line below the pane: bold label, plain value, optional bold tail. Each width is
    // measured while the font that drew the text is still selected, so the measuring must stay
    // ahead of the next Select. y is captured by reference and moves down a line per call.
    const auto line = [&](const char* label, const CString& value, const char* tail) {
        int x = info.left;
        fonts.Select(2, FW_BOLD);
        pDC->TextOut(x, y, CString(label));
        x += pDC->GetTextExtent(CString(label)).cx;
        fonts.Select(2, FW_NORMAL);
        pDC->TextOut(x, y, value);
        x += pDC->GetTextExtent(value).cx;
        if (tail) {
            fonts.Select(2, FW_BOLD);
            pDC->TextOut(x, y, CString(tail));
        }
        y += lineHeight;
    };
    CString value;
    // The stored position is turned into the number the user sees, which depends on the sequence's
    // first number.
    value.Format("%ld", static_cast<long>(PositionNumber(record->m_position, viewer->m_firstNumber)));
    line(Text(4097), value, nullptr);
    // The trailing space separates the length from the tail that follows it.
    value.Format("%ld ", static_cast<long>(record->m_length));
    line(Text(4098), value, Text(4099));
    // The caller's DC gets its alignment, colour and background mode back, as later drawing may
    // rely on them.
    pDC->SetTextAlign(oldAlign);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CSavedTarnuGraphView::OnViewerNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_PRIMER_CHANGED:
            // A different primer can change the extent and the values of the curve, so scroll
            // range and scale are renewed before everything is repainted.
            UpdateScrollRange();
            ComputeScale();
            Invalidate();
            GetPositionPane().Invalidate();
            GetPlotPane().Invalidate();
            GetInfoPane().Invalidate();
            return;
        case NOTIFY_NUMBERING_CHANGED:
            // New numbering alters the printed position and the position pane but not the
            // energies; the plot and info panes are left as they are.
            Invalidate();
            GetPositionPane().Invalidate();
            return;
        default: CGraphView::OnViewerNotify(code, record); return;
    }
}

void CSavedTarnuGraphView::ShowContextMenu(CPoint screen) {
    // The cursor is off while the menu is tracked. EnableCursor has to be reached on every way
    // out, so put no early return in between.
    DisableCursor();
    MakeActive();
    TrackContextMenu(CMenu::FromResource(138), screen.x, screen.y);
    EnableCursor();
}

void CSavedTarnuGraphView::OnContextMenu(CWnd*, CPoint point) {
    // WM_CONTEXTMENU delivers screen coordinates, which is what ShowContextMenu expects.
    ShowContextMenu(point);
}
