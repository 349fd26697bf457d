/*
 * Keeps the scroll position in m_position and makes ScrollToPosition the one place that changes
 * it. Scroll messages pass through ScrollTarget, which computes a wish that may lie outside the
 * content, and ScrollToPosition clamps it, sets both bars and shifts the picture. A change of
 * content or window size first runs UpdateBars and then scrolls to the current position again.
 * That order matters because the clamp depends on the area the shown bars leave.
 */
#include "platform/ui/scroll_view.h"

#include <QWidget>
#include <algorithm>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

int CScrollView::OnCreate() {
    if (CView::OnCreate() == -1)
        return -1;
    // The bars are children of this view's widget, so they are made after the base class has
    // created the window.
    m_bars.Create(this);
    return 0;
}

void CScrollView::SetScrollSizes(int, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_totalSize = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_pageSize = sizePage;
    m_lineSize = sizeLine;
    if (m_pageSize.cx == 0)
        m_pageSize.cx = m_totalSize.cx / 10;
    if (m_pageSize.cy == 0)
        m_pageSize.cy = m_totalSize.cy / 10;
    // Lines are derived after pages because they build on them: a content width of 2000 gives a
    // page of 200 and a line of 20.
    if (m_lineSize.cx == 0)
        m_lineSize.cx = m_pageSize.cx / 10;
    if (m_lineSize.cy == 0)
        m_lineSize.cy = m_pageSize.cy / 10;
    UpdateBars();
    ScrollToPosition(m_position);
}

void CScrollView::UpdateBars() {
    if (!GetWidget())
        return;
    CRect client;
    GetClientRect(client);
    // A bar shows when the content does not fit beside the other bar.
    bool across = m_totalSize.cx > client.Width();
    bool down = m_totalSize.cy > client.Height();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // One bar takes room from the other direction. With bars 16 thick, content of 290 by 400 in a
    // 300 by 200 client needs the vertical bar; 290 no longer fits in the remaining 284, so the
    // horizontal one appears too.
    if (down && !across)
        across = m_totalSize.cx > client.Width() - barWidth;
    if (across && !down)
        down = m_totalSize.cy > client.Height() - barHeight;
    m_bars.ShowScrollBar(SB_HORZ, across);
    m_bars.ShowScrollBar(SB_VERT, down);
    // Read after the bars are switched, since the rectangle leaves out those now shown.
    CRect view;
    GetViewClientRect(view);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // The last pixel is the size less one. Content 400 in a view of 184 gives a thumb limit of 399
    // - 184 + 1 = 216, the same as the 400 - 184 that ScrollToPosition clamps to.
    info.nMax = std::max<LONG>(0, m_totalSize.cx - 1);
    info.nPage = static_cast<UINT>(std::max(0, view.Width()));
    m_bars.SetScrollInfo(SB_HORZ, &info);
    info.nMax = std::max<LONG>(0, m_totalSize.cy - 1);
    info.nPage = static_cast<UINT>(std::max(0, view.Height()));
    m_bars.SetScrollInfo(SB_VERT, &info);
}

void CScrollView::ScrollToPosition(POINT pt) {
    CRect view;
    GetViewClientRect(view);
    const CPoint target(std::clamp<LONG>(pt.x, 0, std::max<LONG>(0, m_totalSize.cx - view.Width())),
                        std::clamp<LONG>(pt.y, 0, std::max<LONG>(0, m_totalSize.cy - view.Height())));
    // Old minus new: going down from 100 to 150 gives -50, which moves the picture up.
    const CSize delta = m_position - target;
    m_position = target;
    // The bars are set even when nothing moved, so a thumb dragged past the limit returns to the
    // true position.
    m_bars.SetScrollPos(SB_HORZ, target.x);
    m_bars.SetScrollPos(SB_VERT, target.y);
    if ((delta.cx || delta.cy) && GetWidget())
        ScrollContent(delta, view);
}

void CScrollView::ScrollContent(CSize delta, const CRect& view) {
    // The view rectangle is also the clip, which keeps the strips of the shown bars out of the
    // move.
    ScrollWindow(delta.cx, delta.cy, view, view);
}

int CScrollView::ScrollTarget(int nBar, UINT nSBCode, UINT nPos) const {
    const bool across = nBar == SB_HORZ;
    const int current = across ? m_position.x : m_position.y;
    const int page = across ? m_pageSize.cx : m_pageSize.cy;
    // At least one pixel, since content under 100 pixels gives a default line of 0 and the arrows
    // would not move.
    const int line = std::max<LONG>(1, across ? m_lineSize.cx : m_lineSize.cy);
    switch (nSBCode) {
        case SB_LINEUP: return current - line;
        case SB_LINEDOWN: return current + line;
        case SB_PAGEUP: return current - page;
        case SB_PAGEDOWN: return current + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return static_cast<int>(nPos);
        case SB_TOP: return 0;
        // Beyond the last valid position on purpose; the clamp in ScrollToPosition brings it back.
        case SB_BOTTOM: return across ? m_totalSize.cx : m_totalSize.cy;
        default: return current;
    }
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    ScrollToPosition(CPoint(ScrollTarget(SB_HORZ, nSBCode, nPos), m_position.y));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    ScrollToPosition(CPoint(m_position.x, ScrollTarget(SB_VERT, nSBCode, nPos)));
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
    m_bars.Layout();
    // A larger window lowers the highest position, so the old one may have to move back.
    ScrollToPosition(m_position);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CFrameWnd* frame = GetParentFrame();
    QWidget* frameWidget = frame ? frame->GetWidget() : nullptr;
    QWidget* widget = GetWidget();
    if (!frameWidget || !widget)
        return;
    // What the frame adds around the view: caption, borders, bars.
    const int extraWidth = frameWidget->width() - widget->width();
    const int extraHeight = frameWidget->height() - widget->height();
    int width = m_totalSize.cx + extraWidth;
    int height = m_totalSize.cy + extraHeight;
    if (bShrinkOnly) {
        width = std::min(width, frameWidget->width());
        height = std::min(height, frameWidget->height());
    }
    ForgetAreaPlace(frameWidget);
    frameWidget->resize(std::max(0, width), std::max(0, height));
}
