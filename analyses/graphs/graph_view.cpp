/*
 * Runs a graph window: it stacks three panes and a scroll bar, and lays a transparent ruler window
 * over the panes to take the mouse and draw the cross-hair. The scroll bar's position is the one
 * record of the first visible column, and scrolling moves it and the panes' pixels together. Pane
 * layout must come before the scale and the scroll range, which are measured from the laid-out
 * panes. The cross-hair is drawn by inverting pixels, so it has to be taken off before anything
 * beneath it moves or is repainted. Activation and focus changes suspend or resume it, and idle
 * notifications remove it once the mouse has left.
 */
#include "analyses/graphs/graph_view.h"

#include <algorithm>
#include <cmath>

#include "analyses/analysis_view_support.h"
#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/style_dlg.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNCREATE(CGraphRulerView, CTarnuView)
IMPLEMENT_DYNAMIC(CGraphView, CTarnuView)

namespace {

// Holds one chooser for the whole program. While it is null, OnStyle opens the real dialog.
CGraphView::StyleChooser& Chooser() {
    static CGraphView::StyleChooser chooser = nullptr;
    return chooser;
}

// The dialog keeps pointers to both bitmaps, so they must live until DoModal returns. The caller's
// style is written only after OK.
bool RunStyleDialog(BYTE& style, UINT sample0, UINT sample1) {
    CBitmap first;
    CBitmap second;
    first.LoadBitmap(sample0);
    second.LoadBitmap(sample1);
    CStyleDlg dialog;
    dialog.m_style = style;
    dialog.m_pSample0 = &first;
    dialog.m_pSample1 = &second;
    if (dialog.DoModal() != IDOK)
        return false;
    style = dialog.m_style;
    return true;
}

// Goes through screen coordinates, so parent need not be the child's real parent: the ruler uses
// it to find the panes that lie beside it under the same view.
CRect WindowRectIn(const CWnd& child, const CWnd& parent) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Memory-table marks are dragged on the internal stability graph only.
constexpr int kMarkStripHeight = 6;

}  // namespace

StyleSamples StyleSamplesOf(ViewerType type) {
    switch (type) {
        case VT_MAIN_GRAPH: return {250, 248, 243};
        case VT_STABILITY_CURRENT: return {251, 249, 244};
        case VT_STABILITY_UPPER: return {253, 256, 246};
        case VT_STABILITY_LOWER: return {254, 256, 247};
        default: return {252, 249, 244};
    }
}

// ---------------------------------------------------------------------------------
// The ruler

CGraphView* CGraphRulerView::GraphView() const {
    // Null when the parent is of another type, which callers test for.
    return dynamic_cast<CGraphView*>(GetParent());
}

int CGraphRulerView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    SetCursorResource(kGraphCursorBitmap, 8, 8);
    return 0;
}

// Returns -1 left of the window and beyond the last plotted value. With first visible 120 and base
// width 7, x = 30 falls in column 120 + 4 = 124.
LONG CGraphRulerView::PositionFromPoint(int x) const {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = view ? view->Viewer() : nullptr;
    if (!viewer || x < 0)
        return -1;
    // The column's distance from the plotted stretch's start is its value index.
    const LONG column = view->GetFirstVisiblePos() + x / view->GetBaseWidth();
    return column < viewer->m_count ? viewer->PositionOfIndex(column) : -1;
}

// Works out where the cross-hair belongs without drawing it. An x of -1 means no cross-hair at
// all, and a y of -1 means a vertical line without the horizontal one.
void CGraphRulerView::PlaceCursor(LONG position) {
    m_position = position;
    CGraphView* view = GraphView();
    const CGraphViewer* viewer = view ? view->Viewer() : nullptr;
    m_cursorX = m_cursorY = -1;
    m_value = 0;
    if (!viewer || position < 0)
        return;
    const LONG index = viewer->ValueIndexOf(position);
    const int bw = view->GetBaseWidth();
    CRect client;
    GetClientRect(&client);
    const LONG column = index - view->GetFirstVisiblePos();
    // The middle of the column, held at the right edge: the fifth visible column at base width 7
    // gives 4 * 7 + 3 = 31.
    m_cursorX = static_cast<int>(std::min<LONG>(column * bw + bw / 2, client.right));
    // A position without a plotted value keeps its vertical line but gets neither a value nor a
    // row.
    if (index < 0 || index >= viewer->m_count)
        return;
    m_value = viewer->PointedValue(index);
    // RowOf counts from the top of the plot pane, so the pane's place within the ruler is added.
    const CRect plot = WindowRectIn(view->GetPlotPane(), *this);
    m_cursorY = plot.top + view->GetPlotPane().RowOf(viewer->ValueAt(index)) - 1;
}

// Draws or removes the cross-hair: under XOR a second pass over the same pixels restores them. It
// therefore uses the shown coordinates, not the cursor ones, which PlaceCursor may have changed
// since.
void CGraphRulerView::Draw() {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, 1, ColorByIndex(0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(m_shownX, 0);
    dc.LineTo(m_shownX, client.bottom);
    if (m_shownY >= 0 && m_shownX > 0) {
        dc.MoveTo(0, m_shownY);
        dc.LineTo(m_shownX, m_shownY);
    }
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

void CGraphRulerView::Hide() {
    // Without this test an extra pass would draw the cross-hair instead of removing it.
    if (!m_shown)
        return;
    Draw();
    m_shown = false;
}

// The old cross-hair is removed even when a new one may not be shown, so callers can use this
// after any change of state.
void CGraphRulerView::ShowAtMouse() {
    Hide();
    if (!m_enabled || m_suspended || m_dragging || !m_inside || !IsWindowVisible())
        return;
    PlaceCursor(PositionFromPoint(m_mouse.x));
    if (m_cursorX < 0)
        return;
    // Remembers exactly what is drawn, so that Hide can later go over the same pixels.
    m_shownX = m_cursorX;
    m_shownY = m_cursorY;
    m_shown = true;
    Draw();
}

void CGraphRulerView::UpdateStatus() const {
    const CGraphView* view = GraphView();
    if (const CGraphViewer* viewer = view ? view->Viewer() : nullptr)
        viewer->ShowStatusValue(m_enabled && !m_suspended && m_position >= 0, m_value, m_position);
}

// Enabled and suspended are separate switches, and the cross-hair needs the first on and the
// second off. Scrolling uses this pair, while activation and visibility use Suspend and Resume, so
// neither can bring it back while the other forbids it. The calls are not counted: one Enable ends
// several Disables.
void CGraphRulerView::Enable() {
    m_enabled = true;
    ShowAtMouse();
}

void CGraphRulerView::Disable() {
    // Hiding comes first, while the drawn coordinates still match the screen.
    Hide();
    m_enabled = false;
}

void CGraphRulerView::Suspend() {
    Hide();
    m_suspended = true;
}

void CGraphRulerView::Resume() {
    m_suspended = false;
    ShowAtMouse();
}

// Asks for the real mouse position, since a window without the capture gets no move messages once
// the mouse is elsewhere.
bool CGraphRulerView::MouseInside() const {
    POINT screen{};
    if (!GetCursorPos(&screen))
        return false;
    CPoint point(screen.x, screen.y);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point);
}

// Clears the pointed position as well, so the status bar stops showing a value for a place the
// mouse has left.
void CGraphRulerView::OnIdle() {
    if (m_shown && !m_dragging && !MouseInside()) {
        m_inside = false;
        Hide();
        m_position = -1;
        UpdateStatus();
    }
}

void CGraphRulerView::MoveTo(CPoint point) {
    OnMouseMove(0, point);
}

void CGraphRulerView::OnMouseMove(UINT, CPoint point) {
    if (m_dragging) {
        Drag(point);
        return;
    }
    // A repeated message for the same point is ignored, which avoids removing and redrawing the
    // lines for nothing. After the mouse has been away, even the same point counts as changed.
    const bool changed = point.x != m_mouse.x || point.y != m_mouse.y || !m_inside;
    // Stored before the tests below, so that Enable or Resume can show the cross-hair at the
    // latest point.
    m_mouse = point;
    m_inside = true;
    if (!m_enabled || m_suspended || !changed)
        return;
    ShowAtMouse();
    UpdateStatus();
}

void CGraphRulerView::OnShowWindow(BOOL bShow, UINT) {
    if (bShow)
        Resume();
    else
        Suspend();
}

// Finds the mark cell under a point. It succeeds only on the current-stability graph with its
// marks shown, and row and position are to be used only when it returns true.
bool CGraphRulerView::HitMark(CPoint point, int& row, LONG& position) const {
    CGraphView* view = GraphView();
    const CGraphViewer* viewer = view ? view->Viewer() : nullptr;
    if (!viewer || viewer->GetType() != VT_STABILITY_CURRENT || !viewer->m_showTableMarks || !viewer->m_tables[0])
        return false;
    const CRect info = WindowRectIn(view->GetInfoPane(), *this);
    const int stripTop = info.top + view->GetInfoPane().StripTop();
    if (point.y < stripTop || point.y >= info.bottom || point.x < 0 || point.x >= info.right)
        return false;
    // A point 13 pixels below the strip's top gives 13 / 6 = 2, the third row. Pixels left over
    // beneath the strip count as that row too.
    row = std::min(2, (point.y - stripTop) / kMarkStripHeight);
    position = view->GetFirstVisiblePos() + point.x / view->GetBaseWidth();
    return position < viewer->m_length;
}

namespace {

// What a drag has done: its mode and the rows it touched.
struct DragState {
    // The mode is set by the first cell and kept for the whole drag.
    bool marking = true;
    bool touched[3] = {false, false, false};
};
// One state serves all rulers; it is reset at the start and at the end of a drag.
DragState g_drag;

}  // namespace

// Applies the drag to the cell under the mouse. Points outside the strip are ignored without
// ending the drag, so the mouse may leave and come back.
void CGraphRulerView::Drag(CPoint point) {
    CGraphView* view = GraphView();
    CGraphViewer* viewer = view ? view->Viewer() : nullptr;
    int row = 0;
    LONG position = 0;
    if (!viewer || !HitMark(point, row, position))
        return;
    CString number;
    number.Format("%ld", static_cast<long>(PositionNumber(position, viewer->m_firstNumber)));
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusValues("", number.c_str());
    // Set for a row the mouse merely crossed as well, so such a row is also reported when the
    // button is released.
    g_drag.touched[row] = true;
    CBitArray& table = *viewer->m_tables[row];
    // A cell already in the wanted state is neither drawn nor changed, so passing over it again
    // has no effect.
    if (g_drag.marking && !table.Test(position)) {
        view->GetInfoPane().DrawTableCell(row, position, true);
        table.Add(position);
    } else if (!g_drag.marking && table.Test(position)) {
        view->GetInfoPane().DrawTableCell(row, position, false);
        table.Remove(position);
    }
}

// The ruler lies over the panes and is what gets clicked, but the keys are handled by the view.
void CGraphRulerView::OnSetFocus(CWnd* pOldWnd) {
    CTarnuView::OnSetFocus(pOldWnd);
    if (CGraphView* view = GraphView())
        view->SetFocus();
}

void CGraphRulerView::OnLButtonDown(UINT, CPoint point) {
    CGraphView* view = GraphView();
    if (!view)
        return;
    // Done before the hit test, so a click activates this view whatever it lands on.
    view->MakeActive();
    int row = 0;
    LONG position = 0;
    CGraphViewer* viewer = view->Viewer();
    if (viewer && HitMark(point, row, position)) {
        g_drag = DragState{};
        // Pressing on an unmarked cell starts marking and pressing on a marked one starts
        // clearing.
        g_drag.marking = !viewer->m_tables[row]->Test(position);
        m_dragging = true;
        // Keeps mouse messages coming to the ruler when the pointer leaves it during the drag.
        SetCapture();
        // Mark cells are about to be painted; inverting the old lines afterwards would leave stray
        // pixels across them.
        Hide();
        if (CMainFrame* main = GetMainFrame())
            main->SetStatusMode(STATUS_POSITION, SLM_NONE);
        // Treats the pressed cell as the first of the drag, so a plain click changes one cell.
        Drag(point);
        return;
    }
    const LONG pointed = PositionFromPoint(point.x);
    if (pointed >= 0)
        view->GoTo(pointed);
}

void CGraphRulerView::OnLButtonUp(UINT, CPoint point) {
    if (!m_dragging)
        return;
    // Cleared before ShowAtMouse below, which refuses to draw during a drag.
    m_dragging = false;
    CGraphView* view = GraphView();
    CGraphViewer* viewer = view ? view->Viewer() : nullptr;
    // Works from a copy, so the shared state is already reset when the document sends its
    // notifications.
    const DragState done = g_drag;
    g_drag = DragState{};
    if (viewer) {
        CSequenceDoc* doc = viewer->GetSequenceDoc();
        // The document hears of each touched row once, after the drag, rather than once per cell.
        for (int row = 0; row < 3; ++row) {
            if (!done.touched[row] || !viewer->m_tables[row])
                continue;
            viewer->m_tables[row]->SetModifiedByHand(1);
            if (doc)
                doc->NotifyMemoryTableChanged(static_cast<CDocViewer*>(viewer), row);
        }
        if (CMainFrame* main = GetMainFrame())
            main->SetStatusMode(STATUS_VALUE_POSITION, viewer->m_kind);
    }
    // The mouse was not recorded during the drag, so the cross-hair would otherwise return at the
    // place where the drag began.
    m_mouse = point;
    ShowAtMouse();
    UpdateStatus();
}

void CGraphRulerView::OnRButtonDown(UINT, CPoint) {
    if (CGraphView* view = GraphView())
        view->MakeActive();
}

void CGraphRulerView::OnContextMenu(CWnd*, CPoint point) {
    if (CGraphView* view = GraphView())
        view->ShowContextMenu(point);
}

// ---------------------------------------------------------------------------------
// The view

CGraphView::CGraphView() = default;
CGraphView::~CGraphView() = default;

void CGraphView::SetStyleChooser(StyleChooser chooser) {
    Chooser() = chooser;
}

CGraphViewer* CGraphView::Viewer() const {
    return FindViewerOf<CGraphViewer>(this);
}

UINT CGraphView::LegendBitmapOf(BYTE kind) {
    switch (kind) {
        case kPlotStability: return 233;
        case kPlotTm: return 234;
        case kPlotGC: return 232;
        case kPlotDegeneracy: return 237;
        default: return 235;
    }
}

// Measures the fonts that the layout depends on, then creates the child windows with empty
// rectangles; LayoutPanes sizes them later and ShowPanes makes them visible. A child that cannot
// be created makes the whole creation fail with -1.
int CGraphView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    {
        CClientDC dc(this);
        CFontSelector fonts(&dc);
        fonts.Select(1, FW_NORMAL);
        dc.GetTextMetrics(&m_courier);
        // The width of one letter is the width of a column in all panes. It is used as a divisor
        // throughout, hence the minimum of 1.
        m_baseWidth = std::max<int>(1, dc.GetTextExtent("C", 1).cx);
        fonts.Select(3, FW_NORMAL);
        dc.GetTextMetrics(&m_serif);
        fonts.Select(2, FW_NORMAL);
        dc.GetTextMetrics(&m_sans);
    }
    m_pPosition = new CPositionView;
    m_pPlot = new CPlotView;
    m_pInfo = new CPlotInfoView;
    m_pRuler = new CGraphRulerView;
    // Disabled panes take no mouse input of their own, which leaves the pointer to the ruler.
    const DWORD pane = WS_CHILD | WS_DISABLED;
    if (!m_pPosition->Create(nullptr, nullptr, pane, CRect(), this, kPositionPaneId) ||
        !m_pPlot->Create(nullptr, nullptr, pane, CRect(), this, kPlotPaneId) ||
        !m_pInfo->Create(nullptr, nullptr, pane, CRect(), this, kInfoPaneId) ||
        !m_pRuler->CreateEx(WS_EX_TRANSPARENT, nullptr, nullptr, WS_CHILD, CRect(), this, kGraphRulerId))
        return -1;
    for (CWnd* paneWnd : {static_cast<CWnd*>(m_pPosition), static_cast<CWnd*>(m_pPlot), static_cast<CWnd*>(m_pInfo)})
        paneWnd->SetCursorResource(kGraphCursorBitmap, 8, 8);
    if (!m_scrollBar.Create(SBS_HORZ | WS_CHILD, CRect(), this, kGraphScrollBarId))
        return -1;
    return 0;
}

LONG CGraphView::GetPlottedLength() const {
    const CGraphViewer* viewer = Viewer();
    return viewer ? viewer->m_length : 0;
}

// Counts whole columns only: a ruler 640 pixels wide at base width 7 shows 91. It never returns
// less than 1, so paging always moves.
LONG CGraphView::GetVisibleBases() const {
    if (!m_pRuler || !m_pRuler->GetWidget())
        return 1;
    CRect client;
    m_pRuler->GetClientRect(&client);
    return std::max<LONG>(1, client.Width() / m_baseWidth);
}

LONG CGraphView::GetFirstVisiblePos() const {
    return m_scrollBar.GetPos();
}

LONG CGraphView::LastFirstVisible() const {
    // With 500 positions and 91 visible the last start is 409. When everything fits it is 0 and
    // the window cannot scroll.
    return std::max<LONG>(0, GetPlottedLength() - GetVisibleBases());
}

// Position pane and ruler are placed from the top, the scroll bar and info pane from the bottom,
// and the plot gets what is left between them. The size limits at 0 keep a very small window from
// producing negative widths or heights.
void CGraphView::LayoutPanes() {
    if (!m_pRuler || !m_pRuler->GetWidget())
        return;
    CRect client;
    GetClientRect(&client);
    const CGraphViewer* viewer = Viewer();
    const ViewerType type = GetViewerType();
    const bool primer = type == VT_STABILITY_UPPER || type == VT_STABILITY_LOWER;
    const int h3 = m_serif.tmHeight;
    // Rows are packed without the font's internal leading; windows other than the main graph also
    // leave out half of the descent.
    const int rowH = type == VT_MAIN_GRAPH ? m_courier.tmHeight - m_courier.tmInternalLeading
                                           : m_courier.tmAscent + m_courier.tmDescent / 2 - m_courier.tmInternalLeading;
    // The two primer windows keep room for two lines of text beneath the info pane.
    const int extra = primer ? 2 * m_sans.tmHeight + 5 : 0;
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    const int width = std::max(0, R - 76);
    m_pPosition->MoveWindow(L + 60, T + 4, width, h3);
    const int plotTop = T + 4 + h3 + 5;
    if (primer) {
        // OnDraw works out the line above the bar from these same two heights, so a change here
        // must be made there too.
        const int bar = GetSystemMetrics(SM_CYHSCROLL);
        m_scrollBar.MoveWindow(L, B - bar, R - L, bar);
    } else {
        m_scrollBar.MoveWindow(L + 48, B - 16, std::max(0, R - 64), 16);
    }
    int infoHeight = rowH;
    // The main graph has four text rows and a fifth with 2 extra pixels for the translation. The
    // current-stability graph has one text row and, if shown, three mark rows of 6 pixels.
    if (type == VT_MAIN_GRAPH)
        infoHeight = viewer && viewer->m_showTranslation ? 5 * rowH + 2 : 4 * rowH;
    else if (type == VT_STABILITY_CURRENT && viewer && viewer->m_showTableMarks)
        infoHeight = rowH + 3 * kMarkStripHeight;
    const int infoTop = B - infoHeight - 21 - extra;
    m_pInfo->MoveWindow(L + 60, infoTop, width, std::max(0, infoHeight));
    m_pPlot->MoveWindow(L + 60, plotTop, width, std::max(0, infoTop - 5 - plotTop));
    // The ruler shares the panes' left edge and width, so their x coordinates agree. With the
    // client top at 0 it ends at B - extra - 21, the bottom edge of the info pane.
    m_pRuler->MoveWindow(L + 60, T + 4, width, std::max(0, B - extra - 25));
}

void CGraphView::ComputeScale() {
    CGraphViewer* viewer = Viewer();
    if (!viewer || !m_pPlot || !m_pPlot->GetWidget())
        return;
    CRect plot;
    m_pPlot->GetClientRect(&plot);
    // Half a base width is left free at the top and at the bottom of the plot. AxisTicks subtracts
    // the same amount, and both must agree or the ticks would not match the curve.
    const int h = std::max(1, plot.Height() - m_baseWidth);
    m_linear = viewer->IsLinearScale(h);
    m_scale = viewer->GetPixelsPerUnit(h, m_serif.tmAscent + 1);
}

void CGraphView::UpdateScrollRange() {
    if (!m_initialised)
        return;
    // Read before the range changes, so the same place can be restored within the new limits.
    const LONG first = GetFirstVisiblePos();
    m_scrollBar.SetRange(GetPlottedLength(), GetVisibleBases());
    m_scrollBar.SetPos(std::min(first, LastFirstVisible()));
}

void CGraphView::OnInitialUpdate() {
    CGraphViewer* viewer = Viewer();
    // Points into the shared sequence data instead of copying, so a later change of the current
    // position there is seen here.
    if (viewer && viewer->GetPool())
        m_pCurrentPosition = &viewer->GetPool()->m_currentPosition;
    m_drawnPosition = GetCurrentPosition();
    m_lastScrollEnd = GetFirstVisiblePos();
    LayoutPanes();
    ComputeScale();
    CTarnuView::OnInitialUpdate();
    // UpdateScrollRange does nothing until this is set, so the order of these last two lines
    // matters.
    m_initialised = true;
    UpdateScrollRange();
}

void CGraphView::ShowPanes(bool show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    m_pPosition->ShowWindow(command);
    m_pPlot->ShowWindow(command);
    m_pInfo->ShowWindow(command);
    m_pRuler->ShowWindow(command);
    m_scrollBar.ShowWindow(command);
}

void CGraphView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    // These cases give no useful client area to lay out.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    // The visible column count comes from the ruler's width and the scale from the plot's height,
    // so both must follow the layout.
    LayoutPanes();
    UpdateScrollRange();
    ComputeScale();
}

// Moves by n columns without checking limits; ScrollTo does the limiting and is the way in for
// keys, bar and restored state.
void CGraphView::ScrollBy(LONG n, BOOL) {
    if (n == 0)
        return;
    // ScrollWindow copies pixels, and a cross-hair left on would be carried along and could no
    // longer be removed.
    DisableCursor();
    // Scrolls made with the bar are left out here because they end with their own SB_ENDSCROLL
    // message.
    if (!m_fromBar)
        m_lastScrollEnd += n;
    m_scrollBar.SetPos(GetFirstVisiblePos() + n);
    // Moving forward shifts the picture left: n = 3 at base width 7 gives -21. The limit keeps
    // very long jumps within a range an int can hold.
    const int dx = static_cast<int>(std::clamp<LONG>(-n * m_baseWidth, -1000000, 1000000));
    m_pPosition->ScrollWindow(dx, 0);
    m_pPlot->ScrollWindow(dx, 0);
    m_pInfo->ScrollWindow(dx, 0);
    EnableCursor();
}

void CGraphView::ScrollTo(LONG first) {
    first = std::clamp<LONG>(first, 0, LastFirstVisible());
    const LONG now = GetFirstVisiblePos();
    // Asking for the current place does nothing, so the cross-hair does not flicker at either end.
    if (first != now)
        ScrollBy(first - now, FALSE);
}

void CGraphView::OnScrollEnded(LONG) {}

void CGraphView::GoTo(LONG) {}

void CGraphView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const LONG first = GetFirstVisiblePos();
    // Tells ScrollBy that the bar is the source; it is cleared again before this method returns.
    m_fromBar = true;
    switch (nSBCode) {
        case SB_LINELEFT:
            if (first >= 1)
                ScrollTo(first - 1);
            break;
        case SB_LINERIGHT:
            if (first < LastFirstVisible())
                ScrollTo(first + 1);
            break;
        // Paging may ask for a place beyond either end, which ScrollTo limits.
        case SB_PAGELEFT: ScrollTo(first - GetVisibleBases()); break;
        case SB_PAGERIGHT: ScrollTo(first + GetVisibleBases()); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: ScrollTo(m_scrollBar.FromBarPos(static_cast<int>(nPos))); break;
        case SB_LEFT: ScrollTo(0); break;
        case SB_RIGHT: ScrollTo(LastFirstVisible()); break;
        case SB_ENDSCROLL:
            // Cleared before the call, so a scroll started from OnScrollEnded is counted as the
            // view's own.
            m_fromBar = false;
            OnScrollEnded(GetFirstVisiblePos());
            break;
        default: break;
    }
    m_fromBar = false;
}

void CGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const LONG first = GetFirstVisiblePos();
    const LONG visible = GetVisibleBases();
    const LONG last = LastFirstVisible();
    switch (nChar) {
        case VK_PRIOR: ScrollTo(first > visible ? first - visible : 0); break;
        // A full page from near the end overshoots and is cut back to the last start by ScrollTo.
        case VK_NEXT: ScrollTo(first < last ? first + visible : last); break;
        case VK_END: ScrollTo(last); break;
        case VK_HOME: ScrollTo(0); break;
        case VK_LEFT:
        case VK_UP:
            if (first > 0)
                ScrollTo(first - 1);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            if (first < last)
                ScrollTo(first + 1);
            break;
        // Keys without a meaning here go on to the base class.
        default: CTarnuView::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

void CGraphView::EnableCursor() {
    if (m_pRuler)
        m_pRuler->Enable();
}

void CGraphView::DisableCursor() {
    if (m_pRuler)
        m_pRuler->Disable();
}

void CGraphView::MakeActive() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
        frame->SetActiveView(this);
}

void CGraphView::ShowContextMenu(CPoint) {}

// Reached from both view activation and focus, often for the same click. Repeating it sets the
// same flag and status mode again.
void CGraphView::Activate() {
    if (m_pRuler)
        m_pRuler->Resume();
    if (CMainFrame* main = GetMainFrame())
        if (const CGraphViewer* viewer = Viewer())
            main->SetStatusMode(STATUS_VALUE_POSITION, viewer->m_kind);
}

void CGraphView::Deactivate(CWnd* pGaining) {
    // Focus moving to the view itself or to a window inside it, such as the ruler, is no loss, so
    // the parents of the gaining window are searched for this view. A null window means the focus
    // left altogether.
    for (CWnd* wnd = pGaining; wnd; wnd = wnd->GetParent()) {
        if (wnd == this) {
            Activate();
            return;
        }
    }
    if (m_pRuler)
        m_pRuler->Suspend();
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusMode(STATUS_NOTHING, SLM_NONE);
}

void CGraphView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CTarnuView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate && pActivateView == this)
        Activate();
    else if (!bActivate && pDeactiveView == this)
        Deactivate(pActivateView);
}

void CGraphView::OnSetFocus(CWnd* pOldWnd) {
    CTarnuView::OnSetFocus(pOldWnd);
    Activate();
}

void CGraphView::OnKillFocus(CWnd* pNewWnd) {
    CTarnuView::OnKillFocus(pNewWnd);
    Deactivate(pNewWnd);
}

// Returns rows relative to the plot pane; DrawYAxis adds the pane's top. It relies on the mode and
// scale last stored by ComputeScale.
std::vector<AxisTick> CGraphView::AxisTicks() const {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || !m_pPlot)
        return {};
    CRect plot;
    m_pPlot->GetClientRect(&plot);
    const int h = std::max(1, plot.Height() - m_baseWidth);
    if (m_linear)
        return LinearAxisTicks(viewer->m_minimum, viewer->m_maximum, m_scale, h, m_baseWidth, plot.bottom);
    return LogAxisTicks(viewer->m_kind, viewer->m_minimum, viewer->m_maximum, m_scale, 0, plot.bottom, m_baseWidth,
                        LookupString(4096));
}

void CGraphView::DrawYAxis(CDC* pDC) {
    const CRect plot = WindowRectIn(*m_pPlot, *this);
    // Too low for readable labels, so the axis is left out.
    if (plot.Height() <= 20)
        return;
    const int x = plot.left - 1;
    CFontSelector fonts(pDC);
    fonts.Select(3, FW_NORMAL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // The label colour shows the kind of axis: black for linear, another palette colour for
    // logarithmic.
    const COLORREF oldColor = pDC->SetTextColor(m_linear ? RGB(0, 0, 0) : ColorByIndex(1));
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    for (const AxisTick& tick : AxisTicks()) {
        const int y = plot.top + tick.y;
        pDC->MoveTo(x - (tick.major ? 5 : 3), y);
        pDC->LineTo(x, y);
        // Right alignment ends the text 6 pixels left of the axis, just beyond the 5-pixel major
        // tick, and half the ascent centres it on the tick.
        if (!tick.label.IsEmpty())
            pDC->TextOut(x - 6, y - m_serif.tmAscent / 2, tick.label);
    }
    pDC->SelectObject(oldPen);
    pDC->SetTextAlign(oldAlign);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CGraphView::DrawLegend(CDC* pDC) {
    const CGraphViewer* viewer = Viewer();
    CBitmap legend;
    if (!viewer || !legend.LoadBitmap(LegendBitmapOf(viewer->m_kind)))
        return;
    BITMAP info{};
    legend.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&legend);
    pDC->BitBlt(2, 2, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The legend must be out of the memory context before either of them is destroyed.
    memory.SelectObject(old);
}

// Paints only the background around the panes, which draw their own contents. Nothing is drawn at
// a zoom other than 0.
void CGraphView::OnDraw(CDC* pDC) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || !DrawsFrames() || viewer->m_zoom != 0)
        return;
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, static_cast<CBrush*>(GetStockObject(LTGRAY_BRUSH)));
    const CRect position = WindowRectIn(*m_pPosition, *this);
    const CRect plot = WindowRectIn(*m_pPlot, *this);
    const CRect info = WindowRectIn(*m_pInfo, *this);
    for (const CRect& pane : {position, plot, info}) {
        CRect outside = pane;
        // The frames lie one pixel outside the panes, so the panes do not paint over them.
        outside.InflateRect(1, 1);
        Draw3DFrame(pDC, outside, TRUE);
    }
    const ViewerType type = viewer->GetType();
    // The line directly above the scroll bar, following the two bar heights used by LayoutPanes.
    const int barTop = type == VT_STABILITY_UPPER || type == VT_STABILITY_LOWER
                           ? client.bottom - GetSystemMetrics(SM_CYHSCROLL) - 1
                           : client.bottom - 16 - 1;
    {
        CPen grey(PS_SOLID, 1, ColorByIndex(0));
        CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(client.left, barTop);
        pDC->LineTo(client.right, barTop);
        pDC->SelectObject(&grey);
        pDC->MoveTo(client.left, barTop - 1);
        pDC->LineTo(client.right, barTop - 1);
        // A tick for every column in the gaps between the panes.
        pDC->SelectStockObject(BLACK_PEN);
        // Ticks stop with the sequence: with 500 positions, first visible 450 and room for 91
        // columns, 50 are drawn.
        const LONG columns =
            std::min<LONG>(GetVisibleBases(), std::max<LONG>(0, viewer->m_length - GetFirstVisiblePos()));
        for (LONG k = 0; k < columns; ++k) {
            const int x = plot.left + m_baseWidth / 2 + static_cast<int>(k) * m_baseWidth + 1;
            pDC->MoveTo(x, position.bottom + 1);
            pDC->LineTo(x, plot.top - 1);
            pDC->MoveTo(x, plot.bottom + 1);
            pDC->LineTo(x, info.top - 1);
        }
        // The grey pen is a local object and must not be selected when it is destroyed.
        pDC->SelectObject(old);
    }
    DrawYAxis(pDC);
    DrawLegend(pDC);
}

void CGraphView::OnStyle() {
    CGraphViewer* viewer = Viewer();
    CSequenceDoc* doc = viewer ? viewer->GetSequenceDoc() : nullptr;
    if (!viewer || !doc)
        return;
    CClientDC dc(this);
    const StyleSamples samples = StyleSamplesOf(viewer->GetType());
    // The coloured sample needs a display with more than 4 bits per pixel.
    const UINT first = HasColorDepthAbove(&dc, 4) ? samples.colour0 : samples.mono0;
    // The choice is made on a copy, so cancelling leaves the viewer as it was.
    BYTE style = viewer->m_style;
    const bool chosen =
        Chooser() ? Chooser()(style, first, samples.style1) : RunStyleDialog(style, first, samples.style1);
    // The change goes through the document rather than straight into the viewer, and choosing the
    // same style again does nothing.
    if (chosen && style != viewer->m_style)
        doc->SetGraphStyle(viewer, style);
}

void CGraphView::OnUpdateStyle(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->Enable(viewer && viewer->m_zoom == 0);
}

BOOL CGraphView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    using V = CGraphView;
    static constexpr CommandEntry<V> kCommands[] = {
        {ID_GRAPH_STYLE, &V::OnStyle, &V::OnUpdateStyle},
    };
    // The view's own commands are tried first, and what they do not handle goes to the base class.
    return DispatchCommand<V>(*this, kCommands, nID, pCmdUI) || CTarnuView::OnCmdMsg(nID, pCmdUI);
}

void CGraphView::SaveScrollState(CArchive& ar) {
    ar << static_cast<LONG>(GetFirstVisiblePos());
}

// Must read the same single LONG that SaveScrollState writes. The place is limited to the present
// window, so a state saved in a narrower window may come back further left.
void CGraphView::LoadScrollState(CArchive& ar) {
    LONG first = 0;
    ar >> first;
    ScrollTo(first);
    // Counts the restored place as the end of a scroll, whatever ScrollBy added on the way.
    m_lastScrollEnd = GetFirstVisiblePos();
}

void CGraphView::OnViewerNotify(UINT code, void* record) {
    auto* note = static_cast<NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_IDLE:
            if (m_pRuler)
                m_pRuler->OnIdle();
            return;
        // A style changes how the plot is drawn but not its scale, so the other panes are left
        // alone.
        case NOTIFY_GRAPH_STYLE: m_pPlot->Invalidate(); return;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            // For these two codes the record carries the archive; without a record or an archive
            // nothing is read or written.
            if (auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr) {
                if (code == NOTIFY_LOAD_STATE)
                    LoadScrollState(*ar);
                else
                    SaveScrollState(*ar);
            }
            return;
        default: return;
    }
}
