/*
 * Draws a whole sequence graph as stacked rows and lets the mouse read values off it. Relayout
 * derives the row geometry from the client width and the viewer's zoom; painting, hit testing and
 * scrolling work from that geometry, so it must be refreshed after either changes. The cross-hair
 * and the current position's mark are XOR lines over the finished picture, removed by drawing them
 * again at the same place. Painting and scrolling are therefore bracketed by Disable and Enable,
 * while Suspend and Resume follow the window's visibility.
 */
#include "analyses/graphs/large_view.h"

#include <algorithm>
#include <vector>

#include "analyses/graphs/graph_view.h"
#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/seq_graph_view.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNCREATE(CLargeView, CScrollView)

CSeqGraphView* CLargeView::GraphView() const {
    // Null when the parent is not a sequence graph view, so callers test the result before use.
    return dynamic_cast<CSeqGraphView*>(GetParent());
}

CGraphViewer* CLargeView::Viewer() const {
    const CSeqGraphView* view = GraphView();
    return view ? view->Viewer() : nullptr;
}

int CLargeView::OnCreate() {
    if (CScrollView::OnCreate() == -1)
        return -1;
    SetCursorResource(kGraphCursorBitmap, 8, 8);
    CClientDC dc(this);
    // Font 3 is also the one DrawRow writes the labels in; the band height is right only while
    // both select the same font.
    CFontSelector fonts(&dc);
    fonts.Select(3, FW_NORMAL);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    m_geometry.bandHeight = tm.tmHeight;
    return 0;
}

void CLargeView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    Relayout();
    // Set last, so that size and show messages arriving earlier do not start a layout of their
    // own.
    m_initialised = true;
}

void CLargeView::Relayout() {
    const CGraphViewer* viewer = Viewer();
    CRect client;
    GetViewClientRect(&client);
    // The rows take the width the vertical bar leaves.
    CRect whole;
    GetClientRect(&whole);
    // The floor of 18 keeps the width positive in a very narrow window: a client of 10 pixels and
    // a bar of 17 would otherwise give -7.
    m_geometry.width = std::max<int>(whole.Width() - GetSystemMetrics(SM_CXVSCROLL), 18);
    m_geometry.graphHeight = viewer && viewer->m_zoom == 2 ? kOverviewGraphZoom2 : kOverviewGraphZoom1;
    m_geometry.length = viewer ? viewer->m_length : 0;
    // Width 0 rules out horizontal scrolling, as the rows wrap to fit. The line step of 10 matches
    // ScrollUp and ScrollDown.
    SetScrollSizes(MM_TEXT, CSize(0, static_cast<LONG>(std::min<LONG>(m_geometry.TotalHeight(), 0x7FFFFFFF))),
                   CSize(0, whole.Height()), CSize(0, 10));
}

void CLargeView::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    if (m_initialised && nType != SIZE_MINIMIZED && nType != SIZE_MAXSHOW && nType != SIZE_MAXHIDE)
        Relayout();
}

void CLargeView::OnShowWindow(BOOL bShow, UINT) {
    if (bShow) {
        // The layout precedes Resume so that the cross-hair is placed by the new geometry. The
        // view starts suspended, so no cursor appears before the first show.
        if (m_initialised)
            Relayout();
        Resume();
    } else {
        Suspend();
    }
}

void CLargeView::OnPaint() {
    // The cross-hair must be off before the picture is repainted, or the next XOR meant to erase
    // it would draw a stray line.
    Disable();
    CScrollView::OnPaint();
    Enable();
}

void CLargeView::DrawRow(CDC* pDC, LONG row) {
    CGraphViewer* viewer = Viewer();
    const LONG n = m_geometry.PerRow();
    const LONG rowStart = row * n;
    // The limit is the number of values, not of positions, so surplus rows requested by OnDraw end
    // here.
    if (!viewer || rowStart >= viewer->m_count)
        return;
    const int r = m_geometry.RowHeight();
    const int g = m_geometry.graphHeight;
    const int h3 = m_geometry.bandHeight;
    const int top = static_cast<int>(m_geometry.RowTop(row) - ScrollY());
    const CRect rect(8, top, static_cast<int>(n) + 8, top + r);
    pDC->FillSolidRect(&rect, ColorByIndex(7));
    Draw3DFrame(pDC, rect, TRUE);
    {
        CBrush band(ColorByIndex(19));
        CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
        CBrush* oldBrush = pDC->SelectObject(&band);
        pDC->Rectangle(rect.left, rect.top, rect.right, rect.top + h3);
        // Deselected before the brush leaves its scope, since GDI cannot delete an object that is
        // still selected.
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    // Labels along the band.
    {
        CFontSelector fonts(pDC);
        fonts.Select(3, FW_NORMAL);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(ColorByIndex(1));
        CPen pen(PS_SOLID, 1, ColorByIndex(1));
        CPen* oldPen = pDC->SelectObject(&pen);
        CString text;
        for (const ColumnLabel& label : OverviewLabels(rowStart, n, viewer->m_firstNumber)) {
            const int x = rect.left + 1 + static_cast<int>(label.column);
            pDC->MoveTo(x, rect.top + h3 - 3);
            pDC->LineTo(x, rect.top + h3);
            text.Format("%ld", static_cast<long>(label.number));
            // The tick is already drawn; just the number is dropped when it would reach the right
            // edge.
            if (x + 1 + pDC->GetTextExtent(text).cx >= rect.right)
                continue;
            pDC->TextOut(x + 1, rect.top, text);
        }
        pDC->SelectObject(oldPen);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
    const bool logarithmic = viewer->m_kind != kPlotDegeneracy;
    const int bottom = rect.bottom - 1;
    if (viewer->m_zoom == 1) {
        const bool linear = viewer->IsLinearScale(g);
        const float scale = viewer->GetPixelsPerUnit(g, 1);
        // A logarithmic scale cannot start at 0, so a minimum below 1 is raised to 1 and an offset
        // of 1 is passed on: 0.2 becomes 1.0 with offset 1, while 5 stays 5 with offset 0.
        const bool zeroBand = !linear && logarithmic && viewer->m_minimum < 1.0f;
        const float minimum = zeroBand ? 1.0f : viewer->m_minimum;
        const int offset = zeroBand ? 1 : 0;
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const auto level = [&](float value, short color) {
            CPen pen(PS_DOT, 1, ColorByIndex(color));
            CPen* old = pDC->SelectObject(&pen);
            const int y = viewer->ValueToY(value, scale, minimum, bottom, g, offset, linear);
            pDC->MoveTo(rect.left + 1, y);
            pDC->LineTo(rect.right - 2, y);
            pDC->SelectObject(old);
        };
        if (viewer->m_showMean)
            level(viewer->m_mean, 10);
        // Degeneracy gets no threshold line, frequency gets A alone and the other kinds get both.
        if (viewer->m_showThresholds && viewer->m_kind != kPlotDegeneracy) {
            level(viewer->m_thresholdA, 2);
            if (viewer->m_kind != kPlotFrequency)
                level(viewer->m_thresholdB, 2);
        }
        pDC->SetBkMode(oldMode);
    }
    // The curve is scaled to 2 pixels less height than the level lines, so the scale and the
    // linear choice are worked out again.
    const bool linear = viewer->IsLinearScale(g - 2);
    const float scale = viewer->GetPixelsPerUnit(g - 2, 1);
    const bool zeroBand = !linear && logarithmic && viewer->m_minimum < 1.0f;
    const float minimum = zeroBand ? 1.0f : viewer->m_minimum;
    const int offset = zeroBand ? 1 : 0;
    // Keeps the curve off the right frame edge: with n 100 the rectangle runs from 8 to 108, p
    // ends at 97 and lands on x 106, next to the edge at 107. The last row stops at the last
    // value.
    const LONG end = std::min<LONG>(rowStart + n - 2, viewer->m_count);
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(std::max<LONG>(0, end - rowStart)));
    for (LONG p = rowStart; p < end; ++p)
        points.push_back(
            {rect.left + 1 + (p - rowStart), viewer->IndexToY(p, scale, minimum, bottom, g - 2, offset, linear)});
    CPen curve(PS_SOLID, 1, ColorByIndex(6));
    CPen* old = pDC->SelectObject(&curve);
    if (!points.empty())
        pDC->Polyline(points.data(), static_cast<int>(points.size()));
    pDC->SelectObject(old);
}

void CLargeView::OnDraw(CDC* pDC) {
    CRect box;
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(&box, ColorByIndex(8));
    const int step = m_geometry.RowHeight() + 8;
    // Rows repeat every step pixels after a margin of 8. With a step of 100, no scrolling and
    // box.top 250, (250 - 8) / 100 gives row 2, which starts at 208. Inside the top margin the
    // result is held at 0.
    const LONG first = std::max<LONG>(0, (box.top + ScrollY() - 8) / step);
    const LONG last = (box.bottom + ScrollY() - 8) / step + 1;
    for (LONG row = first; row <= last; ++row)
        DrawRow(pDC, row);
    const CSeqGraphView* view = GraphView();
    if (!view)
        return;
    // The current position's mark, drawn so that drawing it again removes it.
    const LONG current = view->GetCurrentPosition();
    const LONG row = current / m_geometry.PerRow();
    if (row >= first && row <= last) {
        const int x = m_geometry.ColumnOf(current);
        const int top = static_cast<int>(m_geometry.RowTop(row) - ScrollY());
        CGdiObject* oldPen = pDC->SelectStockObject(WHITE_PEN);
        const int mode = pDC->SetROP2(R2_XORPEN);
        pDC->MoveTo(x, top);
        pDC->LineTo(x, top + m_geometry.RowHeight());
        pDC->SetROP2(mode);
        pDC->SelectObject(oldPen);
    }
}

// Being a toggle, it has to be called once for the old position and once for the new one when the
// mark moves, with the same layout and scroll offset as when the old mark was drawn. A hidden
// window is left alone, as OnDraw adds the mark when it paints.
void CLargeView::MarkPosition(LONG position) {
    if (position < 0 || position >= m_geometry.length || !IsWindowVisible())
        return;
    Disable();
    {
        CClientDC dc(this);
        const int x = m_geometry.ColumnOf(position);
        const int top = static_cast<int>(m_geometry.RowTop(position / m_geometry.PerRow()) - ScrollY());
        CGdiObject* oldPen = dc.SelectStockObject(WHITE_PEN);
        const int mode = dc.SetROP2(R2_XORPEN);
        dc.MoveTo(x, top);
        dc.LineTo(x, top + m_geometry.RowHeight());
        dc.SetROP2(mode);
        dc.SelectObject(oldPen);
    }
    Enable();
}

LONG CLargeView::PositionFromPoint(CPoint point) const {
    return m_geometry.PositionAt(point.x, ScrollY() + point.y);
}

void CLargeView::DrawCursor() {
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, ColorByIndex(0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_XORPEN);
    // Uses the stored place rather than the mouse, so a second call erases exactly what the first
    // drew. The line stays inside the row's top and bottom frame.
    dc.MoveTo(m_shownX, m_shownTop + 1);
    dc.LineTo(m_shownX, m_shownTop + m_geometry.RowHeight() - 1);
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

void CLargeView::HideCursor() {
    if (!m_shown)
        return;
    DrawCursor();
    m_shown = false;
}

// Takes the old line down, then clears the position before any early return, so UpdateStatus finds
// -1 when the cursor may not show.
void CLargeView::ShowAtMouse() {
    HideCursor();
    m_position = -1;
    m_cursorX = m_rowTop = -1;
    if (!m_enabled || m_suspended || !m_inside || !IsWindowVisible())
        return;
    m_position = PositionFromPoint(m_mouse);
    const CGraphViewer* viewer = Viewer();
    if (m_position < 0 || !viewer)
        return;
    m_cursorX = m_geometry.ColumnOf(m_position);
    // With 100 positions per row, a row height of 60 and a scroll offset of 50, position 250 is in
    // row 2 and its top is 2 * 68 - 50 + 8 = 94.
    m_rowTop = static_cast<int>((m_position / m_geometry.PerRow()) * (m_geometry.RowHeight() + 8) - ScrollY() + 8);
    // The sequence can be longer than the list of values; positions past the last value show 0.
    m_value = m_position < viewer->m_count ? viewer->PointedValue(m_position) : 0.0;
    m_shownX = m_cursorX;
    m_shownTop = m_rowTop;
    m_shown = true;
    DrawCursor();
}

void CLargeView::UpdateStatus() const {
    if (const CGraphViewer* viewer = Viewer())
        viewer->ShowStatusValue(m_enabled && !m_suspended && m_position >= 0, m_value, m_position);
}

// A plain flag, not a count: one Enable ends any number of Disable calls. It is separate from the
// suspended flag, so enabling after a paint cannot bring the cursor back in a suspended view.
void CLargeView::Enable() {
    m_enabled = true;
    ShowAtMouse();
}

void CLargeView::Disable() {
    HideCursor();
    m_enabled = false;
}

void CLargeView::Suspend() {
    HideCursor();
    m_suspended = true;
}

void CLargeView::Resume() {
    m_suspended = false;
    ShowAtMouse();
}

// The class handles no mouse-leave message, so the real pointer is polled here while the
// cross-hair shows. Once it is outside the client area, the line and the status texts are cleared.
void CLargeView::OnIdle() {
    if (!m_shown)
        return;
    POINT screen{};
    GetCursorPos(&screen);
    CPoint point(screen.x, screen.y);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        m_inside = false;
        ShowAtMouse();
        UpdateStatus();
    }
}

void CLargeView::MoveTo(CPoint point) {
    OnMouseMove(0, point);
}

void CLargeView::OnMouseMove(UINT, CPoint point) {
    // Compared before the new point is stored. Testing m_inside as well brings the cursor back
    // when the mouse returns to the very pixel it left from.
    const bool changed = point.x != m_mouse.x || point.y != m_mouse.y || !m_inside;
    m_mouse = point;
    m_inside = true;
    // The point is kept even while the cursor is off, so Enable and Resume can place it at the
    // latest mouse position.
    if (!m_enabled || m_suspended || !changed)
        return;
    ShowAtMouse();
    UpdateStatus();
}

void CLargeView::OnLButtonDown(UINT, CPoint point) {
    if (CSeqGraphView* view = GraphView()) {
        view->MakeActive();
        view->GoTo(PositionFromPoint(point));
    }
}

void CLargeView::OnRButtonDown(UINT, CPoint) {
    if (CSeqGraphView* view = GraphView())
        view->MakeActive();
}

void CLargeView::OnContextMenu(CWnd*, CPoint point) {
    if (CSeqGraphView* view = GraphView())
        view->ShowContextMenu(point);
}

void CLargeView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    Disable();
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    Enable();
    if (CSeqGraphView* view = GraphView())
        view->MakeActive();
}

void CLargeView::EnsureVisible() {
    const CSeqGraphView* view = GraphView();
    // Also guards the division below against a geometry without columns.
    if (!view || m_geometry.PerRow() <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    const LONG row = view->GetCurrentPosition() / m_geometry.PerRow();
    const LONG top = m_geometry.RowTop(row);
    const LONG height = m_geometry.RowHeight();
    const LONG y = ScrollY();
    // Moves as little as possible: a row above the window is aligned to the top, one below it to
    // the bottom. With client height 300, offset 0, row top 280 and row height 60, the target is
    // 40.
    LONG target = y;
    if (top < y)
        target = top;
    else if (top + height > y + client.Height() && height <= client.Height())
        target = top + height - client.Height();
    if (target == y)
        return;
    Disable();
    ScrollToPosition(CPoint(0, static_cast<int>(target)));
    Enable();
}

void CLargeView::ScrollUp() {
    // Steps are a full 10 pixels, so an offset of 1 to 9 is left as it is.
    if (ScrollY() < 10)
        return;
    Disable();
    ScrollToPosition(CPoint(0, ScrollY() - 10));
    Enable();
}

void CLargeView::ScrollDown() {
    CRect client;
    GetClientRect(&client);
    // With a total height of 1000 and a client height of 300, the step from 690 to 700 is taken,
    // but from 691 it is refused.
    if (ScrollY() + 10 + client.Height() > m_geometry.TotalHeight())
        return;
    Disable();
    ScrollToPosition(CPoint(0, ScrollY() + 10));
    Enable();
}
