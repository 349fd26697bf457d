/*
 * Draws the candidates of one strand as lines of small cells, five positions to a column, and
 * turns clicks on them into picks. MplxPaneLayout does the arithmetic between positions, grid
 * places and pixels without touching a window, and CMplxView fills one afresh from its width, zoom
 * and range when it draws, scrolls or tests a point. Cell colours come from the engine's levels; a
 * click goes to the viewer, and RedrawLines brings the cells up to date afterwards.
 * CMultiplexingView puts a header band above the cells and passes strand, size, focus and
 * visibility down to them.
 */
#include "search/multiplex/mplx_panes.h"

#include <algorithm>

#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/menu.h"
#include "platform/ui/system.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/search_ids.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNCREATE(CMplxView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CMultiplexingView, CTarnuView)

using result_windows::LoadText;
using result_windows::ViewerOfWindow;

namespace {

// The remainder is brought into 0..4 for negative numbers too: -2 % 5 is -2 in C++, and the result
// here is 3.
LONG Mod5(LONG n) {
    return ((n % 5) + 5) % 5;
}

// Measures with a client DC of its own, so the height is also available outside painting. Kind 3
// is used for the ruler and kind 2 for the header.
int TextHeight(CWnd* wnd, int kind) {
    CClientDC dc(wnd);
    CFontSelector fonts(&dc);
    fonts.Select(kind, FW_NORMAL);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    return static_cast<int>(metrics.tmHeight);
}

}  // namespace

// ---------------------------------------------------------------------------------
// The layout

int MplxPaneLayout::ColumnsPerLine() const {
    // Four pixels are left free on each side and one column is given up. A width of 408 with cells
    // of 5 gives 80 - 1 = 79 columns. A pane too narrow for that, or without a cell size, still
    // counts as one column.
    const int cells = cellSize > 0 ? (clientWidth - 8) / cellSize : 0;
    return std::max(1, cells - 1);
}

// The slot follows the position's number, not its distance from the start, so multiples of 5 fall
// in slot 0 of their column. A range that starts at number 23 begins in slot 3 and leaves slots 0
// to 2 empty.
int MplxPaneLayout::FirstSlot() const {
    return static_cast<int>(Mod5(PositionNumber(start, firstNumber)));
}

LONG MplxPaneLayout::LineCount() const {
    if (count <= 0)
        return 0;
    // The empty slots before the start count as cells. Numbers 23 to 122 take 3 + 100 = 103 cells,
    // which at 50 to a line rounds up to 3 lines.
    const LONG cells = GridIndex(start + count - 1) + 1;
    const LONG perLine = PositionsPerLine();
    return (cells + perLine - 1) / perLine;
}

// Gives the place of a position in the grid, counted from slot 0 of the first column, or -1
// outside the range. If the range starts at number -2, that is place 3, -1 is place 4 and 1 is
// place 6, while place 5 stays empty.
LONG MplxPaneLayout::GridIndex(LONG position) const {
    if (position < start || position >= start + count)
        return -1;
    // Numbers skip 0 when the first number is not positive, which leaves its slot empty.
    return PositionNumber(position, firstNumber) - PositionNumber(start, firstNumber) + FirstSlot();
}

// Returns the top left corner of a cell in unscrolled coordinates, or (-1, -1) outside the range.
// Slot 0 is the lowest row of a line, and each row above it is shifted one pixel further to the
// right. The line is written only when the caller passes a pointer and the position is in the
// range.
CPoint MplxPaneLayout::CellOrigin(LONG position, LONG* line) const {
    const LONG index = GridIndex(position);
    if (index < 0)
        return {-1, -1};
    const LONG perLine = PositionsPerLine();
    const LONG k = index / perLine;
    const LONG column = (index % perLine) / 5;
    const LONG slot = index % 5;
    if (line)
        *line = k;
    return {static_cast<int>(4 + slot + column * cellSize),
            static_cast<int>(LineHeight() * (k + 1) - (slot + 1) * cellSize - textHeight - 2)};
}

LONG MplxPaneLayout::HitTest(LONG x, LONG y) const {
    if (count <= 0 || cellSize <= 0 || y < 4)
        return -1;
    const LONG line = (y - 4) / LineHeight();
    const LONG top = line * LineHeight() + 4;
    const LONG bottom = top + 5L * cellSize;
    // Both edges are excluded. At y = top the division below would give slot 5, which belongs to
    // no row.
    if (y <= top || y >= bottom)
        return -1;
    const LONG slot = (bottom - y) / cellSize;
    // Tested before dividing, because integer division rounds towards zero and a point just left
    // of the first column would otherwise count as column 0.
    if (x - 4 - slot < 0)
        return -1;
    const LONG column = (x - 4 - slot) / cellSize;
    if (column >= ColumnsPerLine())
        return -1;
    const LONG index = (column + static_cast<LONG>(ColumnsPerLine()) * line) * 5 + slot;
    const LONG number = index - FirstSlot() + PositionNumber(start, firstNumber);
    // The empty place of the skipped number 0 is not a position.
    if (number == 0 && firstNumber <= 0)
        return -1;
    const LONG position = PositionIndex(number, firstNumber);
    // Places before the start in the first column, or after the end in the last line, are in the
    // grid but hold no position.
    return position >= start && position < start + count ? position : -1;
}

// Returns the lowest number in a column, or 0 when the column holds none. The result 0 is
// unambiguous because the number 0 itself is passed over: a column with the places of 0 to 4
// reports 1.
LONG MplxPaneLayout::ColumnFirstNumber(LONG line, int column) const {
    const LONG base = (line * ColumnsPerLine() + column) * 5;
    const LONG first = PositionNumber(start, firstNumber);
    const LONG last = PositionNumber(start + count - 1, firstNumber);
    for (LONG slot = 0; slot < 5; ++slot) {
        const LONG number = base + slot - FirstSlot() + first;
        if (number < first || number > last)
            continue;
        if (number == 0 && firstNumber <= 0)
            continue;
        return number;
    }
    return 0;
}

int MplxPaneLayout::ColumnsInLine(LONG line) const {
    if (count <= 0 || line < 0 || line >= LineCount())
        return 0;
    const LONG cells = GridIndex(start + count - 1) + 1 - line * PositionsPerLine();
    return static_cast<int>(std::min<LONG>(ColumnsPerLine(), (cells + 4) / 5));
}

// ---------------------------------------------------------------------------------
// The cell area

CMplxViewer* CMplxView::Viewer() const {
    return ViewerOfWindow<CMplxViewer>(this);
}

// Built anew on each call, so a change of width, zoom or first number takes effect without
// anything to refresh. Without a viewer the numbering starts at 1.
MplxPaneLayout CMplxView::Layout() const {
    MplxPaneLayout layout;
    layout.cellSize = m_cellSize;
    layout.textHeight = TextHeight(const_cast<CMplxView*>(this), 3);
    layout.clientWidth = GetScrollClientRect().Width();
    layout.start = m_start;
    layout.count = m_count;
    layout.firstNumber = Viewer() ? Viewer()->GetFirstNumber() : 1;
    return layout;
}

void CMplxView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    if (const CMplxViewer* viewer = Viewer()) {
        const char strand = StrandLetter();
        m_start = viewer->Engine().RangeStart(strand);
        // The engine's ranges are inclusive, and its default of 0 to -1 gives a count of 0, which
        // draws nothing.
        m_count = std::max<LONG>(0, viewer->Engine().RangeEnd(strand) - m_start + 1);
        // Zoom step 1 gives cells of 5 pixels; OnZoomChanged must use the same rule.
        m_cellSize = static_cast<short>(viewer->GetZoom() + 4);
    }
    // Has to be set before UpdateExtent, which does nothing until then.
    m_initialized = 1;
    UpdateExtent();
}

// The scroll step is a whole line of cells with its ruler. There is no horizontal extent, since
// the columns are fitted to the width; a new width or cell size therefore changes the height and
// needs another call.
void CMplxView::UpdateExtent() {
    if (!m_initialized)
        return;
    const MplxPaneLayout layout = Layout();
    SetLineSize(0, layout.LineHeight());
    SetScrollSizes(0, layout.ExtentHeight());
}

void CMplxView::OnSize(UINT nType, int cx, int cy) {
    CTarnuScrollView::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && nType != SIZE_MAXSHOW && nType != SIZE_MAXHIDE)
        UpdateExtent();
}

void CMplxView::OnZoomChanged() {
    if (const CMplxViewer* viewer = Viewer())
        m_cellSize = static_cast<short>(viewer->GetZoom() + 4);
    EraseHover();
    UpdateExtent();
    if (GetWidget())
        Invalidate();
}

// Paints the visible lines straight to the window without waiting for a paint message. The scroll
// position and the client height decide which lines these are.
void CMplxView::RedrawLines() {
    if (!GetWidget() || !m_initialized)
        return;
    // The mark is removed before the cells change, because erasing it works only on the pixels it
    // was drawn over.
    EraseHover();
    CClientDC dc(this);
    const MplxPaneLayout layout = Layout();
    const CRect client = GetScrollClientRect();
    const LONG y = GetPosition().y;
    DrawLines(&dc, std::max<LONG>(0, (y - 4) / layout.LineHeight()), (y + client.bottom - 4) / layout.LineHeight());
}

void CMplxView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CMplxView::OnDraw(CDC* pDC) {
    // Mouse tracking is off while the surface is being drawn, so no mark is put on it halfway.
    m_tracking = 0;
    // The paint wipes the surface, and the mark with it.
    m_hoverX = m_hoverY = -1;
    const CRect client = GetScrollClientRect();
    pDC->FillSolidRect(&client, ColorByIndex(8));
    if (m_initialized) {
        const MplxPaneLayout layout = Layout();
        const LONG y = GetPosition().y;
        m_firstLine = std::max<LONG>(0, (y + client.top - 4) / layout.LineHeight());
        m_lastLine = (y + client.bottom - 4) / layout.LineHeight();
        DrawLines(pDC, m_firstLine, m_lastLine);
    }
    m_tracking = 1;
}

void CMplxView::DrawLines(CDC* pDC, LONG firstLine, LONG lastLine) {
    const CMplxViewer* viewer = Viewer();
    if (!viewer || m_count <= 0)
        return;
    const MplxPaneLayout layout = Layout();
    const CPoint scroll = GetPosition();
    // Callers work out the last line from the client height, which can reach past the end of the
    // candidates.
    lastLine = std::min(lastLine, layout.LineCount() - 1);
    CFontSelector fonts(pDC);
    fonts.Select(3, FW_NORMAL);
    for (LONG line = firstLine; line <= lastLine; ++line) {
        // The line's first and last positions by their grid places.
        const LONG perLine = layout.PositionsPerLine();
        const LONG firstIndex = line * perLine;
        const LONG startNumber = PositionNumber(m_start, layout.firstNumber);
        for (LONG index = firstIndex; index < firstIndex + perLine; ++index) {
            // Turns a grid place back into a number. For a range starting at number 23, place 0
            // gives 20, which lies before the start and is skipped, and place 3 gives 23.
            const LONG number = index - layout.FirstSlot() + startNumber;
            if (number == 0 && layout.firstNumber <= 0)
                continue;
            const LONG position = PositionIndex(number, layout.firstNumber);
            if (position < m_start)
                continue;
            if (position >= m_start + m_count)
                break;
            DrawCell(pDC, layout, position, scroll);
        }
        DrawRuler(pDC, layout, line, scroll);
    }
}

// Needs a viewer and a position within the range; DrawLines checks both.
void CMplxView::DrawCell(CDC* pDC, const MplxPaneLayout& layout, LONG position, CPoint scroll) {
    const CMplxViewer* viewer = Viewer();
    const CPoint at = layout.CellOrigin(position);
    // The rectangle is one pixel larger than the cell size, so neighbouring cells share their
    // border line.
    const CRect cell(at.x - scroll.x, at.y - scroll.y, at.x - scroll.x + layout.cellSize + 1,
                     at.y - scroll.y + layout.cellSize + 1);
    const BYTE level = viewer->Engine().LevelAt(position, StrandLetter());
    const int current = viewer->Engine().CurrentLevel();
    CBrush brush;
    CBrush* old = nullptr;
    if (level == CMplxEngine::kPicked) {
        brush.CreateSolidBrush(ColorByIndex(3));
        // The test for at least 1 matters at current level 0, where a level of 0 would otherwise
        // match and be coloured as a candidate.
        old = pDC->SelectObject(&brush);
    } else if (current >= 1 && level == current) {
        brush.CreateSolidBrush(ColorByIndex(m_strand ? 2 : 6));
        old = pDC->SelectObject(&brush);
    } else {
        old = static_cast<CBrush*>(pDC->SelectStockObject(WHITE_BRUSH));
    }
    CPen* oldPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
    DrawFrame(pDC, cell, TRUE);
    // The old pen and brush go back before the local brush is destroyed at the end of the method.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(old);
}

void CMplxView::DrawRuler(CDC* pDC, const MplxPaneLayout& layout, LONG line, CPoint scroll) {
    const int bottom = static_cast<int>(layout.LineHeight() * (line + 1) - scroll.y);
    const CRect band(4, bottom - layout.textHeight, layout.clientWidth - 4, bottom);
    if (HasColorDepthAbove(pDC, 8)) {
        CBrush brush(ColorByIndex(19));
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, ColorByIndex(0));
        CBrush* oldBrush = pDC->SelectObject(&brush);
        CPen* oldPen = pDC->SelectObject(&pen);
        DrawFrame(pDC, band, TRUE);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    }
    pDC->SetBkMode(TRANSPARENT);
    const int columns = layout.ColumnsInLine(line);
    for (int column = 0; column < columns; ++column) {
        const LONG number = layout.ColumnFirstNumber(line, column);
        // Labels number 1 and the multiples of 50. Looking at the first number of a column is
        // enough, because a multiple of 50 sits in slot 0. The value 0 means an empty column and
        // has to be excluded by hand, since 0 % 50 is 0 as well.
        if (number != 1 && (number == 0 || number % 50 != 0))
            continue;
        // The middle of the column's lowest cell, the one in slot 0.
        const int x = layout.cellSize / 2 + 4 + column * layout.cellSize;
        pDC->MoveTo(x, band.top);
        pDC->LineTo(x, band.top + 4);
        CString text;
        text.Format("%ld", static_cast<long>(number));
        const int width = pDC->GetTextExtent(text.c_str(), static_cast<int>(text.GetLength())).cx;
        // A label that would run past the band is left out, but its tick stays.
        if (x + 2 + width < band.right)
            pDC->TextOut(x + 2, band.top, text);
    }
}

LONG CMplxView::HitTest(int x, int y) const {
    if (!m_initialized)
        return -1;
    const CPoint scroll = GetPosition();
    return Layout().HitTest(x + scroll.x, y + scroll.y);
}

// Draws in XOR mode, so a second call at the same place and size restores the pixels. The white
// brush inverts the inside of the cell and the black pen leaves its border unchanged. A negative
// m_hoverX means that no mark is on the screen.
void CMplxView::DrawHoverMark() {
    if (m_hoverX < 0 || !GetWidget())
        return;
    CClientDC dc(this);
    const int old = dc.SetROP2(R2_XORPEN);
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(m_hoverX, m_hoverY, m_hoverX + m_cellSize + 1, m_hoverY + m_cellSize + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SetROP2(old);
}

// The mark is drawn over itself first; once the coordinates are cleared, its place is no longer
// known.
void CMplxView::EraseHover() {
    DrawHoverMark();
    m_hoverX = m_hoverY = -1;
    m_hoverPosition = -1;
}

void CMplxView::SetInactive(bool inactive) {
    if (inactive)
        EraseHover();
    m_inactive = inactive ? 1 : 0;
}

// Removes the old mark, finds the position under the mouse and draws the new mark. A message that
// repeats the last mouse point is ignored, which avoids needless flicker.
void CMplxView::TrackHover(CPoint point) {
    if (!m_tracking || m_inactive || (point.x == m_lastMouseX && point.y == m_lastMouseY))
        return;
    m_lastMouseX = point.x;
    m_lastMouseY = point.y;
    DrawHoverMark();
    m_hoverX = m_hoverY = -1;
    m_hoverPosition = HitTest(point.x, point.y);
    if (m_hoverPosition >= 0) {
        const CPoint scroll = GetPosition();
        const CPoint at = Layout().CellOrigin(m_hoverPosition);
        const CRect client = GetScrollClientRect();
        const CPoint corner(at.x - scroll.x, at.y - scroll.y);
        // Only a cell that lies wholly inside the client area is marked. The position of a partly
        // visible cell is still reported to the viewer.
        if (client.PtInRect(corner) && corner.x + m_cellSize < client.right && corner.y + m_cellSize < client.bottom) {
            m_hoverX = corner.x;
            m_hoverY = corner.y;
        }
    }
    DrawHoverMark();
    if (CMplxViewer* viewer = Viewer())
        viewer->ShowHoverPosition(m_hoverPosition >= 0, m_hoverPosition);
}

void CMplxView::OnMouseMove(UINT nFlags, CPoint point) {
    TrackHover(point);
    CTarnuScrollView::OnMouseMove(nFlags, point);
}

// Called at idle time, because a mouse that leaves the window sends it no further move messages
// and the mark would stay behind.
void CMplxView::CheckHover() {
    if (m_hoverX < 0 || !GetWidget())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CRect client = GetScrollClientRect();
    if (!client.PtInRect(CPoint(cursor.x, cursor.y)) || HitTest(cursor.x, cursor.y) < 0) {
        EraseHover();
        // Forgetting the last mouse point lets a return to exactly the same point be tracked
        // again.
        m_lastMouseX = m_lastMouseY = -1;
        if (CMplxViewer* viewer = Viewer())
            viewer->ShowHoverPosition(false, -1);
    }
}

void CMplxView::OnLButtonDown(UINT nFlags, CPoint point) {
    m_tracking = 0;
    const LONG position = HitTest(point.x, point.y);
    CMplxViewer* viewer = Viewer();
    // The engine is asked before the pick is made, so a click on a cell that is no candidate of
    // the current level, or beside the cells, gives a beep.
    if (viewer && position >= 0 && viewer->Engine().CanPick(position, StrandLetter())) {
        EraseHover();
        viewer->PickPrimer(position, StrandLetter());
    } else {
        MessageBeep(0);
    }
    m_tracking = 1;
    CTarnuScrollView::OnLButtonDown(nFlags, point);
}

void CMplxView::OnSetFocus(CWnd* pOldWnd) {
    CTarnuScrollView::OnSetFocus(pOldWnd);
    // Tracking follows the focus: OnKillFocus turns it off again and removes the mark.
    SetInactive(false);
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusMode(STATUS_POSITION, 5);
}

void CMplxView::OnKillFocus(CWnd* pNewWnd) {
    CTarnuScrollView::OnKillFocus(pNewWnd);
    SetInactive(true);
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusMode(STATUS_NOTHING, 5);
}

void CMplxView::OnContextMenu(CWnd*, CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_MPLX_CONTEXT))
        return;
    TrackContextMenu(&menu, point.x, point.y);
}

// ---------------------------------------------------------------------------------
// The pane with its header band

int CMultiplexingView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    // The header band is the text height plus 4 pixels; OnSize and OnDraw both build on this
    // value.
    m_headerHeight = TextHeight(this, 2) + 4;
    m_candidates = new CMplxView;
    m_candidates->SetStrand(m_strand);
    // Created with an empty rectangle; OnSize gives it its place below the header.
    if (!m_candidates->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(), this, kCandidatesId))
        return -1;
    return 0;
}

// Works before and after OnCreate: the strand is kept here and handed to the cell area when that
// is created, or at once if it already exists.
void CMultiplexingView::SetStrand(BYTE strand) {
    m_strand = strand;
    if (m_candidates)
        m_candidates->SetStrand(strand);
}

void CMultiplexingView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (m_candidates)
        m_candidates->OnInitialUpdate();
}

void CMultiplexingView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE || !m_candidates)
        return;
    // A pane lower than its header gives the cells a height of 0 instead of a negative one.
    m_candidates->MoveWindow(0, m_headerHeight, cx, std::max(0, cy - m_headerHeight));
}

void CMultiplexingView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    if (HasColorDepthAbove(pDC, 8))
        pDC->FillSolidRect(&client, ColorByIndex(m_strand ? 16 : 15));
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(4, 1, LoadText(m_strand ? 4284 : 4283));
    CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
    // The line takes the last pixel row of the band, directly above the cell area.
    pDC->MoveTo(0, m_headerHeight - 1);
    pDC->LineTo(client.right, m_headerHeight - 1);
    pDC->SelectObject(old);
}

void CMultiplexingView::OnSetFocus(CWnd* pOldWnd) {
    CTarnuView::OnSetFocus(pOldWnd);
    // The cell area is the part that handles the mouse and tracks it only while active, so the
    // focus is passed on to it.
    if (m_candidates)
        m_candidates->SetFocus();
}

void CMultiplexingView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CTarnuView::OnShowWindow(bShow, nStatus);
    // Hiding the pane also removes the hover mark, as SetInactive erases it.
    if (m_candidates)
        m_candidates->SetInactive(!bShow);
}

void CMultiplexingView::OnViewerNotify(UINT code, void* record) {
    if (code == NOTIFY_IDLE && m_candidates)
        m_candidates->CheckHover();
    CTarnuView::OnViewerNotify(code, record);
}
