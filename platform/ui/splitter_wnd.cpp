/*
 * Divides a window into a grid of panes and lets the user drag the bars between them. Rows and
 * columns are both lists of Track and share the same static helpers, so a change to LayOut,
 * BarRect or DragTo affects both directions. Callers and drags write only the wanted sizes (ideal
 * and minimum); RecalcLayout then derives current and start from them and moves the panes. Bars
 * are not stored but read off as the gaps between neighbouring tracks, for painting and hit
 * testing alike. CreateStatic must come first, then CreateView for the panes.
 */
#include "platform/ui/splitter_wnd.h"

#include <QCursor>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>

#include "platform/ui/dc.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/system.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() {
    // A splitter kept as a member of its frame may outlive the frame's window only
    // when the frame goes without being destroyed; its widget then goes with it.
    if (GetWidget())
        DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    if (GetWidget() || !pParentWnd || nRows < 1 || nRows > kMaxPanes || nCols < 1 || nCols > kMaxPanes)
        return FALSE;
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    QWidget* host = frame ? frame->GetViewHost() : pParentWnd->GetWidget();
    if (!host)
        return FALSE;
    // The track lists define the grid: their lengths are the row and column counts that the index
    // checks use. With m_laidOut false, GetRowInfo and GetColumnInfo answer with the ideals.
    m_rows.assign(static_cast<std::size_t>(nRows), Track{});
    m_cols.assign(static_cast<std::size_t>(nCols), Track{});
    m_laidOut = false;
    auto* widget = new CWndWidget<QWidget>(this, host);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle | WS_CHILD;
    widget->EnableSurface();
    auto* window = qobject_cast<QMainWindow*>(host);
    // Only a frame whose main window has no central widget yet takes the splitter as its centre,
    // where Qt resizes it with the window. Otherwise it gets the host's present rectangle.
    if (frame && window && !window->centralWidget())
        window->setCentralWidget(widget);
    else
        widget->setGeometry(host->rect());
    // Clearing the lists puts the counts back to 0, so that a failed splitter has no panes to
    // address.
    if (!AttachWidget(widget)) {
        m_rows.clear();
        m_cols.clear();
        return FALSE;
    }
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    if (!GetWidget() || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || GetPane(row, col) ||
        !pViewClass)
        return FALSE;
    CObject* object = pViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    // The class may create something other than a CView; that object is still owned here and has
    // to be deleted.
    if (!view) {
        delete object;
        return FALSE;
    }
    // The minimum is kept and the ideal overwritten, so the last view created in a row decides its
    // height: 100 and then 150 gives 150. The sizes stay set even if creating the view fails
    // below.
    SetRowInfo(row, sizeInit.cy, m_rows[static_cast<std::size_t>(row)].minimum);
    SetColumnInfo(col, sizeInit.cx, m_cols[static_cast<std::size_t>(col)].minimum);
    // A view that fails has deleted itself.
    if (!view->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(IdFromRowCol(row, col)),
                      pContext))
        return FALSE;
    // Panes keep the arrow unless they choose their own cursor; the bars' cursor is
    // the splitter's.
    if (QWidget* pane = view->GetWidget(); pane && !pane->testAttribute(Qt::WA_SetCursor))
        pane->setCursor(Qt::ArrowCursor);
    // The view was created with an empty rectangle and gets its real place here.
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount())
        return nullptr;
    // There is no table of panes; a pane is found by its child id alone, so a view must keep the
    // id CreateView gave it.
    return GetDlgItem(IdFromRowCol(row, col));
}

int CSplitterWnd::IdFromRowCol(int row, int col) const {
    // Row 2, column 3 gives AFX_IDW_PANE_FIRST + 35. Ids stay distinct only while columns number
    // at most 16, which ties the factor to kMaxPanes.
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

void CSplitterWnd::ReadTrack(const std::vector<Track>& tracks, int index, bool laidOut, int& current, int& minimum) {
    current = 0;
    minimum = 0;
    if (index < 0 || index >= static_cast<int>(tracks.size()))
        return;
    const Track& track = tracks[static_cast<std::size_t>(index)];
    current = laidOut ? track.current : track.ideal;
    minimum = track.minimum;
}

void CSplitterWnd::WriteTrack(std::vector<Track>& tracks, int index, int ideal, int minimum) {
    if (index < 0 || index >= static_cast<int>(tracks.size()))
        return;
    Track& track = tracks[static_cast<std::size_t>(index)];
    track.ideal = std::max(0, ideal);
    track.minimum = std::max(0, minimum);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    ReadTrack(m_rows, row, m_laidOut, cyCur, cyMin);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    WriteTrack(m_rows, row, cyIdeal, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    ReadTrack(m_cols, col, m_laidOut, cxCur, cxMin);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    WriteTrack(m_cols, col, cxIdeal, cxMin);
}

// Walks the tracks once, handing out total from the start. With 300 pixels, ideals 100 and 100 and
// no minimums, three rows start at 0, 106 and 212, and the last one gets the remaining 88.
void CSplitterWnd::LayOut(std::vector<Track>& tracks, int total) {
    int remaining = std::max(0, total);
    int position = 0;
    const std::size_t count = tracks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Track& track = tracks[i];
        const bool last = i + 1 == count;
        int size = remaining;
        if (!last)
            size = track.ideal < track.minimum ? 0 : std::min(track.ideal, remaining);
        // A last row too small to be of use gives its room to the one above; the bar
        // between them stays at the end, where it can be dragged back from.
        if (last && i > 0 && size < track.minimum) {
            // With 300 pixels, an ideal of 280 and a last minimum of 20, only 14 are left after
            // the bar: the first row grows to 294, the bar covers 294 to 300 and the last row is
            // hidden. The ideal stays 280, so a larger window shows the last row again.
            tracks[i - 1].current += size;
            position += size;
            size = 0;
        }
        track.start = position;
        track.current = size;
        position += size;
        remaining -= size;
        if (!last) {
            // The bar gets thinner, down to nothing, when the room runs out, so the tracks and
            // bars together never exceed total.
            const int bar = std::min(kBarSize, remaining);
            position += bar;
            remaining -= bar;
        }
    }
}

void CSplitterWnd::RecalcLayout() {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    CRect client;
    GetClientRect(&client);
    // A splitter not yet given its size keeps the sizes asked for.
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    LayOut(m_rows, client.Height());
    LayOut(m_cols, client.Width());
    m_laidOut = true;
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CWnd* pane = GetPane(r, c);
            QWidget* paneWidget = pane ? pane->GetWidget() : nullptr;
            if (!paneWidget)
                continue;
            const Track& row = m_rows[static_cast<std::size_t>(r)];
            const Track& col = m_cols[static_cast<std::size_t>(c)];
            const bool shown = row.current > 0 && col.current > 0;
            // A hidden pane is not moved and keeps its old rectangle until it is shown again.
            if (shown)
                pane->MoveWindow(col.start, row.start, col.current, row.current);
            // isHidden tells the pane's own state even while the splitter itself is not visible,
            // which isVisible would not. Equal values mean the state is wrong and has to be
            // switched.
            if (paneWidget->isHidden() == shown)
                paneWidget->setHidden(!shown);
        }
    // The splitter paints the bars itself, so it must be redrawn once they have moved.
    Invalidate();
}

// Measures the gap from the end of one track to the start of the next. Before the first layout
// both are 0, which gives an empty rectangle that hit testing and painting skip.
CRect CSplitterWnd::BarRect(const std::vector<Track>& tracks, int index, int length, bool vertical) {
    if (index < 0 || index + 1 >= static_cast<int>(tracks.size()))
        return CRect(0, 0, 0, 0);
    const Track& before = tracks[static_cast<std::size_t>(index)];
    const int start = before.start + before.current;
    const int end = std::max(start, tracks[static_cast<std::size_t>(index) + 1].start);
    return vertical ? CRect(start, 0, end, length) : CRect(0, start, length, end);
}

CRect CSplitterWnd::GetRowBarRect(int row) const {
    CRect client;
    GetClientRect(&client);
    return BarRect(m_rows, row, client.Width(), false);
}

CRect CSplitterWnd::GetColumnBarRect(int col) const {
    CRect client;
    GetClientRect(&client);
    return BarRect(m_cols, col, client.Height(), true);
}

// Rows and columns are searched separately, so a point where two bars cross is found by both and a
// drag there moves both.
int CSplitterWnd::RowBarAt(CPoint point) const {
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        const CRect bar = GetRowBarRect(r);
        if (!bar.IsRectEmpty() && bar.PtInRect(point))
            return r;
    }
    return -1;
}

int CSplitterWnd::ColumnBarAt(CPoint point) const {
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        const CRect bar = GetColumnBarRect(c);
        if (!bar.IsRectEmpty() && bar.PtInRect(point))
            return c;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC* pDC) {
    CRect box;
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CSplitterWnd::OnDraw(CDC* pDC) {
    // Each bar as a raised edge: light above (left of) it, shadow below (right of) it.
    const auto edges = [pDC](const CRect& bar, bool vertical) {
        if (bar.IsRectEmpty())
            return;
        if (vertical) {
            pDC->FillSolidRect(bar.left, bar.top, 1, bar.Height(), RGB(255, 255, 255));
            pDC->FillSolidRect(bar.right - 1, bar.top, 1, bar.Height(), RGB(128, 128, 128));
        } else {
            pDC->FillSolidRect(bar.left, bar.top, bar.Width(), 1, RGB(255, 255, 255));
            pDC->FillSolidRect(bar.left, bar.bottom - 1, bar.Width(), 1, RGB(128, 128, 128));
        }
    };
    for (int r = 0; r + 1 < GetRowCount(); ++r)
        edges(GetRowBarRect(r), false);
    // Drawn after the row bars, so the column bars lie on top where they cross.
    for (int c = 0; c + 1 < GetColumnCount(); ++c)
        edges(GetColumnBarRect(c), true);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    const int row = RowBarAt(point);
    const int col = ColumnBarAt(point);
    if (row < 0 && col < 0)
        return;
    const auto begin = [](const std::vector<Track>& tracks, Drag& drag, int index, int at, int barStart) {
        // Also switches off the direction that was not hit; its index of -1 is never used on the
        // tracks.
        drag.active = index >= 0;
        if (!drag.active)
            return;
        drag.index = index;
        // Keeps the bar from jumping to the pointer: a bar at 100 pressed at 103 gives a grab of
        // 3.
        drag.grab = at - barStart;
        drag.span =
            tracks[static_cast<std::size_t>(index)].current + tracks[static_cast<std::size_t>(index) + 1].current;
    };
    begin(m_rows, m_rowDrag, row, point.y, GetRowBarRect(row).top);
    begin(m_cols, m_colDrag, col, point.x, GetColumnBarRect(col).left);
    // Moves and the release keep coming here while the pointer is over a pane or outside the
    // window.
    SetCapture();
}

void CSplitterWnd::DragTo(std::vector<Track>& tracks, Drag& drag, int position) {
    if (!drag.active)
        return;
    Track& before = tracks[static_cast<std::size_t>(drag.index)];
    // With start 0, grab 3 and a span of 200, a pointer at 143 gives size 140 and leaves 60 for
    // the next track. The clamp stops the bar at the far ends of the two neighbours. Since span is
    // fixed when the drag begins, repeated moves do not add up errors.
    const int size = std::clamp(position - drag.grab - before.start, 0, drag.span);
    before.ideal = size;
    // The rows further on keep their places: the next one takes what this one gave up
    // (all of it once this one is too small to show). A last row takes the rest anyway.
    const std::size_t next = static_cast<std::size_t>(drag.index) + 1;
    if (next + 1 < tracks.size())
        tracks[next].ideal = size < before.minimum ? drag.span : drag.span - size;
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_rowDrag.active && !m_colDrag.active) {
        ShowCursorFor(point);
        return;
    }
    // Changes only the ideals; RecalcLayout has to follow for the panes to move. The direction not
    // being dragged is left alone.
    DragTo(m_rows, m_rowDrag, point.y);
    DragTo(m_cols, m_colDrag, point.x);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point) {
    if (!m_rowDrag.active && !m_colDrag.active)
        return;
    DragTo(m_rows, m_rowDrag, point.y);
    DragTo(m_cols, m_colDrag, point.x);
    m_rowDrag.active = false;
    m_colDrag.active = false;
    // The capture may have passed to another window meanwhile, and then it is not ours to release.
    if (GetCapture() == this)
        ReleaseCapture();
    RecalcLayout();
}

void CSplitterWnd::ShowCursorFor(CPoint point) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const bool onRow = RowBarAt(point) >= 0;
    const bool onCol = ColumnBarAt(point) >= 0;
    if (onRow && onCol)
        widget->setCursor(Qt::SizeAllCursor);
    else if (onRow)
        widget->setCursor(Qt::SplitVCursor);
    else if (onCol)
        widget->setCursor(Qt::SplitHCursor);
    else
        widget->unsetCursor();
}
