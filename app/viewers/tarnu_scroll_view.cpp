/*
 * Scrolls content of m_extent pixels by holding a position and shifting what is already on screen.
 * Scroll codes and keys reach OnHScroll or OnVScroll, LongScrollTarget turns them into a target,
 * ScrollBy limits it and moves the pixels, and ScrollToPosition stores it and sets the thumbs.
 * ScrollToPosition moves no pixels itself, so a caller with content on screen must shift or
 * repaint it. Extent changes and resizing go through UpdateScrollBars, which decides which bars
 * show.
 */
#include "app/viewers/tarnu_scroll_view.h"

#include <algorithm>

#include "app/viewers/long_scroll_bar.h"
#include "platform/core/archive.h"

IMPLEMENT_DYNCREATE(CTarnuScrollView, CTarnuView)

int CTarnuScrollView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    // The bars need this view's window, so they are made after the base has created it.
    m_bars.Create(this);
    return 0;
}

CRect CTarnuScrollView::GetScrollClientRect() const {
    CRect rect;
    m_bars.GetClientRect(rect);
    return rect;
}

void CTarnuScrollView::SetScrollSizes(LONG cx, LONG cy) {
    m_extent = CSize(cx, cy);
    // A position beyond the new extent is pulled back to it. Going from y 900 to an extent of 600
    // gives dy 300: the position becomes 600 and the pixels move down by 300.
    const LONG dx = m_position.x > cx ? m_position.x - cx : 0;
    const LONG dy = m_position.y > cy ? m_position.y - cy : 0;
    if (dx || dy) {
        m_position = CPoint(m_position.x - dx, m_position.y - dy);
        if (GetWidget()) {
            const CRect client = GetScrollClientRect();
            ScrollWindow(dx, dy, client, client);
        }
    }
    UpdateScrollBars();
}

void CTarnuScrollView::SetLineSize(LONG x, LONG y) {
    m_lineStep = CSize(x, y);
}

void CTarnuScrollView::ScrollToPosition(LONG x, LONG y) {
    // The limit here is the whole extent, not the extent less the client; ScrollBy and OnSize
    // apply the tighter limits themselves.
    m_position = CPoint(std::clamp<LONG>(x, 0, std::max<LONG>(0, m_extent.cx)),
                        std::clamp<LONG>(y, 0, std::max<LONG>(0, m_extent.cy)));
    m_bars.SetScrollPos(SB_HORZ, LongToBarPos(m_position.x, m_extent.cx));
    m_bars.SetScrollPos(SB_VERT, LongToBarPos(m_position.y, m_extent.cy));
}

void CTarnuScrollView::ScrollBy(LONG dx, LONG dy) {
    const CRect client = GetScrollClientRect();
    // The maximum with 0 is taken last, for content smaller than the client: extent 100 and client
    // 200 give an upper limit of -99, which becomes 0. Extent 1000 and client 200 allow up to 801.
    const LONG x = std::max<LONG>(0, std::min<LONG>(m_position.x + dx, m_extent.cx - client.Width() + 1));
    const LONG y = std::max<LONG>(0, std::min<LONG>(m_position.y + dy, m_extent.cy - client.Height() + 1));
    if (x == m_position.x && y == m_position.y)
        return;
    // Old minus new, so moving down from 0 to 40 shifts the pixels by -40. This has to precede
    // ScrollToPosition, which overwrites the old position.
    if (GetWidget())
        ScrollWindow(m_position.x - x, m_position.y - y, client, client);
    ScrollToPosition(x, y);
}

void CTarnuScrollView::SaveScrollState(CArchive& ar) {
    ar << static_cast<DWORD>(m_position.x) << static_cast<DWORD>(m_position.y);
}

void CTarnuScrollView::LoadScrollState(CArchive& ar) {
    DWORD x = 0;
    DWORD y = 0;
    ar >> x >> y;
    // Clamped to the current extent, so the extent must be set before loading or the position
    // falls back to 0.
    ScrollToPosition(static_cast<LONG>(x), static_cast<LONG>(y));
}

void CTarnuScrollView::UpdateScrollBars() {
    if (!GetWidget())
        return;
    // Showing one bar narrows the other direction; two passes settle it.
    for (int pass = 0; pass < 2; ++pass) {
        const CRect client = GetScrollClientRect();
        const LONG sizes[2] = {client.Width(), client.Height()};
        const LONG extents[2] = {m_extent.cx, m_extent.cy};
        // SB_HORZ is 0 and SB_VERT is 1, so the bar code also indexes the two arrays.
        for (int bar : {SB_HORZ, SB_VERT}) {
            const LONG maximum = LongBarMaximum(extents[bar]);
            if (maximum > sizes[bar]) {
                SCROLLINFO info;
                info.fMask = SIF_RANGE | SIF_PAGE;
                info.nMin = 0;
                info.nMax = maximum;
                // The page is scaled like the range: extent 100000 and client 500 give 0.32767 *
                // 500, cut to 163. Up to 32767 it is simply the client size. The extent cannot be
                // 0 here, since the maximum exceeded the client size.
                info.nPage = static_cast<UINT>(static_cast<double>(maximum) / extents[bar] * sizes[bar]);
                m_bars.SetScrollInfo(bar, &info);
                m_bars.ShowScrollBar(bar, TRUE);
            } else {
                m_bars.ShowScrollBar(bar, FALSE);
            }
        }
    }
    // Clamps the position again and sets both thumbs for the new ranges.
    ScrollToPosition(m_position.x, m_position.y);
}

void CTarnuScrollView::OnSize(UINT nType, int cx, int cy) {
    // These two codes report that another window was maximized or restored, so this view's own
    // size has not changed.
    if (nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    CTarnuView::OnSize(nType, cx, cy);
    // The bars are placed first, because the client rectangle read below depends on them.
    m_bars.Layout();
    UpdateScrollBars();
    // A client grown past the content brings the content back to its edge.
    const CRect client = GetScrollClientRect();
    LONG x = m_position.x;
    LONG y = m_position.y;
    // With extent 1000 and y 700, a client grown to 400 brings y back to 600 and moves the pixels
    // down by 100.
    if (x > m_extent.cx - client.Width())
        x = std::max<LONG>(0, m_extent.cx - client.Width());
    if (y > m_extent.cy - client.Height())
        y = std::max<LONG>(0, m_extent.cy - client.Height());
    if (x != m_position.x || y != m_position.y) {
        ScrollWindow(m_position.x - x, m_position.y - y, client, client);
        ScrollToPosition(x, y);
    }
}

void CTarnuScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const CRect client = GetScrollClientRect();
    // nPos matters for the thumb codes alone, and for an extent above 32767 it is a scaled value.
    // The target goes on as a difference, so ScrollBy applies the final limit.
    const LONG x =
        LongScrollTarget(nSBCode, m_position.x, m_extent.cx, client.Width(), m_lineStep.cx, static_cast<int>(nPos));
    if (x != m_position.x)
        ScrollBy(x - m_position.x, 0);
}

void CTarnuScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const CRect client = GetScrollClientRect();
    const LONG y =
        LongScrollTarget(nSBCode, m_position.y, m_extent.cy, client.Height(), m_lineStep.cy, static_cast<int>(nPos));
    if (y != m_position.y)
        ScrollBy(0, y - m_position.y);
}

void CTarnuScrollView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CTarnuView::OnKeyDown(nChar, nRepCnt, nFlags);
    const CRect client = GetScrollClientRect();
    // Keys act only in a direction where the content is larger than the client, so they do nothing
    // along an axis that fits.
    const bool across = m_extent.cx > client.Width();
    const bool down = m_extent.cy > client.Height();
    switch (nChar) {
        case VK_PRIOR:
            if (down)
                OnVScroll(SB_PAGEUP, 0, nullptr);
            break;
        case VK_NEXT:
            if (down)
                OnVScroll(SB_PAGEDOWN, 0, nullptr);
            break;
        case VK_HOME:
            if (across)
                OnHScroll(SB_LEFT, 0, nullptr);
            if (down)
                OnVScroll(SB_TOP, 0, nullptr);
            break;
        case VK_END:
            if (across)
                OnHScroll(SB_RIGHT, 0, nullptr);
            if (down)
                OnVScroll(SB_BOTTOM, 0, nullptr);
            break;
        case VK_LEFT:
            if (across)
                OnHScroll(SB_LINELEFT, 0, nullptr);
            break;
        case VK_RIGHT:
            if (across)
                OnHScroll(SB_LINERIGHT, 0, nullptr);
            break;
        case VK_UP:
            if (down)
                OnVScroll(SB_LINEUP, 0, nullptr);
            break;
        case VK_DOWN:
            if (down)
                OnVScroll(SB_LINEDOWN, 0, nullptr);
            break;
        default: break;
    }
}
