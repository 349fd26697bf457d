/*
 * Keeps the numbers of a scroll bar in CScrollBarState and treats the Qt widget as a display of
 * them. A user action arrives in OnAction or OnReleased and leaves through SendScroll as a
 * message; the stored position changes when the owner answers with SetScrollPos or SetScrollInfo.
 * Those setters clamp the state first and then call Apply, which copies it to the widget.
 * CWindowScrollBars holds a horizontal and a vertical bar for one window, remembers which are
 * shown and places them in Layout.
 */
#include "platform/ui/scroll_bar.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/system.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

void CScrollBarState::SetRange(int nMin, int nMax) {
    m_min = nMin;
    // The maximum is never stored below the minimum, because SetPos hands both ends to std::clamp,
    // which needs them in order.
    m_max = std::max(nMin, nMax);
    // Setting the same position again pulls it inside the new limits.
    SetPos(m_pos);
}

void CScrollBarState::SetPage(UINT nPage) {
    m_page = nPage;
    SetPos(m_pos);
}

int CScrollBarState::GetThumbLimit() const {
    if (m_page == 0)
        return m_max;
    // With range 0 to 99 and page 20 the limit is 80, where the thumb covers 80 to 99. The sum is
    // done in long long because the page is unsigned and may exceed the range; the limit then
    // falls back to the minimum.
    const long long limit = static_cast<long long>(m_max) - m_page + 1;
    return static_cast<int>(std::max<long long>(m_min, limit));
}

int CScrollBarState::SetPos(int nPos) {
    const int before = m_pos;
    m_pos = std::clamp(nPos, m_min, GetThumbLimit());
    return before;
}

namespace {

using CScrollBarWidget = CWndWidget<QScrollBar>;

// The SB_ code of a Qt slider action; -1 for the thumb moving.
int CodeOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum: return SB_TOP;
        case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
        default: return -1;
    }
}

}  // namespace

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    // A second Create on the same object is refused, as is one without a parent widget.
    if (GetWidget() || !parent)
        return FALSE;
    m_bVertical = (dwStyle & SBS_VERT) != 0;
    auto* widget = new CScrollBarWidget(this, m_bVertical ? Qt::Vertical : Qt::Horizontal, parent);
    widget->m_nID = nID;
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    widget->setSingleStep(1);
    widget->setTracking(true);
    QObject::connect(widget, &QAbstractSlider::actionTriggered, widget, [this](int action) { OnAction(action); });
    QObject::connect(widget, &QAbstractSlider::sliderReleased, widget, [this] { OnReleased(); });
    if (!AttachWidget(widget))
        return FALSE;
    // Range, page and position may be set before the widget exists, since Apply then does nothing;
    // this call brings them onto the new widget.
    Apply();
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CScrollBar::Apply() {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar)
        return;
    // With tracking on, setSliderPosition raises a SliderMove action. The flag makes OnAction
    // ignore it; otherwise moving the bar from code would send the owner a thumb message.
    m_bApplying = true;
    // Qt's maximum is the highest value the slider reaches, so it takes the thumb limit and not
    // the end of the range.
    bar->setRange(m_state.GetMin(), m_state.GetThumbLimit());
    bar->setPageStep(std::max<int>(1, static_cast<int>(std::min<UINT>(m_state.GetPage(), 0x7FFFFFFF))));
    bar->setSliderPosition(m_state.GetPos());
    bar->setValue(m_state.GetPos());
    m_bApplying = false;
}

void CScrollBar::OnAction(int action) {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar || m_bApplying)
        return;
    const int code = CodeOfAction(action);
    if (code < 0) {
        if (action != QAbstractSlider::SliderMove)
            return;
        // The thumb follows the mouse; the position is the owner's to set.
        m_trackPos = bar->sliderPosition();
        SendScroll(SB_THUMBTRACK, m_trackPos);
        return;
    }
    // The bar stays where it was unless the owner moves it.
    bar->setSliderPosition(m_state.GetPos());
    SendScroll(static_cast<UINT>(code));
}

// The owner gets the final thumb position, then the end of scrolling. Apply comes last, so a thumb
// whose position the owner did not accept jumps back to the stored one.
void CScrollBar::OnReleased() {
    SendScroll(SB_THUMBPOSITION, m_trackPos);
    SendScroll(SB_ENDSCROLL);
    Apply();
}

void CScrollBar::SendScroll(UINT nSBCode, int nThumb) {
    CWnd* target = m_pWindowOwner ? m_pWindowOwner : GetParent();
    if (!target)
        return;
    // Stored before sending, so that the owner can ask for SIF_TRACKPOS while it handles the
    // message and get the full value. The message itself carries 16 bits: 70000 would arrive as
    // 4464.
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
        m_trackPos = nThumb;
    // A window's own bar sends null here and a bar control sends itself, which is how the receiver
    // tells them apart.
    const LPARAM self = m_pWindowOwner ? 0 : reinterpret_cast<LPARAM>(this);
    target->SendMessage(m_bVertical ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nThumb)), self);
}

int CScrollBar::GetScrollPos() const {
    return m_state.GetPos();
}

int CScrollBar::SetScrollPos(int nPos, BOOL) {
    const int before = m_state.SetPos(nPos);
    Apply();
    return before;
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
    if (lpMinPos)
        *lpMinPos = m_state.GetMin();
    if (lpMaxPos)
        *lpMaxPos = m_state.GetMax();
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
    m_state.SetRange(nMinPos, nMaxPos);
    Apply();
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL) {
    if (!lpScrollInfo)
        return FALSE;
    if (lpScrollInfo->fMask & SIF_RANGE)
        m_state.SetRange(lpScrollInfo->nMin, lpScrollInfo->nMax);
    if (lpScrollInfo->fMask & SIF_PAGE)
        m_state.SetPage(lpScrollInfo->nPage);
    // The position goes last because each setter clamps. On a fresh bar, setting position 50 ahead
    // of range 0 to 99 would clamp it to 0.
    if (lpScrollInfo->fMask & SIF_POS)
        m_state.SetPos(lpScrollInfo->nPos);
    Apply();
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    if (!lpScrollInfo)
        return FALSE;
    // The caller's mask is overwritten with nMask, and fields outside it are left as they were.
    lpScrollInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        lpScrollInfo->nMin = m_state.GetMin();
        lpScrollInfo->nMax = m_state.GetMax();
    }
    if (nMask & SIF_PAGE)
        lpScrollInfo->nPage = m_state.GetPage();
    if (nMask & SIF_POS)
        lpScrollInfo->nPos = m_state.GetPos();
    if (nMask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = m_trackPos;
    return TRUE;
}

void CScrollBar::ShowScrollBar(BOOL bShow) {
    if (QWidget* widget = GetWidget())
        widget->setVisible(bShow != FALSE);
}

CWindowScrollBars::~CWindowScrollBars() {
    Destroy();
}

void CWindowScrollBars::Create(CWnd* pOwner) {
    // Bars from an earlier call are deleted first, so Create can be repeated.
    Destroy();
    m_pOwner = pOwner;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        auto* bar = new CScrollBar;
        // Set before the bar is created, so that its messages go to the window as those of a
        // window bar from the start.
        bar->m_pWindowOwner = pOwner;
        if (!bar->Create(nBar == SB_VERT ? SBS_VERT : SBS_HORZ, CRect(), pOwner, 0)) {
            // A bar that could not be made leaves its slot null; the calls that go through GetBar
            // then do nothing or return 0 or FALSE.
            delete bar;
            continue;
        }
        m_bars[nBar] = bar;
    }
    Layout();
}

void CWindowScrollBars::Destroy() {
    for (CScrollBar*& bar : m_bars) {
        delete bar;
        bar = nullptr;
    }
    m_shown[0] = m_shown[1] = false;
}

CScrollBar* CWindowScrollBars::GetBar(int nBar) const {
    // SB_CTL and SB_BOTH are 2 and 3, outside the two-element array, so they give null.
    return nBar == SB_HORZ || nBar == SB_VERT ? m_bars[nBar] : nullptr;
}

void CWindowScrollBars::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    if (CScrollBar* bar = GetBar(nBar))
        bar->SetScrollInfo(lpScrollInfo, bRedraw);
}

BOOL CWindowScrollBars::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    CScrollBar* bar = GetBar(nBar);
    return bar && bar->GetScrollInfo(lpScrollInfo, nMask);
}

int CWindowScrollBars::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    CScrollBar* bar = GetBar(nBar);
    return bar ? bar->SetScrollPos(nPos, bRedraw) : 0;
}

int CWindowScrollBars::GetScrollPos(int nBar) const {
    CScrollBar* bar = GetBar(nBar);
    return bar ? bar->GetScrollPos() : 0;
}

void CWindowScrollBars::ShowScrollBar(int nBar, BOOL bShow) {
    for (int which : {SB_HORZ, SB_VERT})
        if (nBar == which || nBar == SB_BOTH)
            m_shown[which] = bShow != FALSE;
    // Layout runs after both flags are set, since the room for one bar depends on whether the
    // other is shown.
    Layout();
}

BOOL CWindowScrollBars::IsBarShown(int nBar) const {
    return (nBar == SB_HORZ || nBar == SB_VERT) && m_shown[nBar];
}

void CWindowScrollBars::GetClientRect(LPRECT lpRect) const {
    CRect rect;
    if (m_pOwner)
        m_pOwner->GetClientRect(rect);
    // Each shown bar takes its thickness from one side, but never past the opposite edge. If bars
    // are 16 thick, a 200 by 100 client with both shown leaves 184 by 84.
    if (m_shown[SB_VERT])
        rect.right = std::max(rect.left, rect.right - GetSystemMetrics(SM_CXVSCROLL));
    if (m_shown[SB_HORZ])
        rect.bottom = std::max(rect.top, rect.bottom - GetSystemMetrics(SM_CYHSCROLL));
    *lpRect = rect;
}

void CWindowScrollBars::Layout() {
    if (!m_pOwner)
        return;
    CRect client;
    GetClientRect(client);
    const int across = GetSystemMetrics(SM_CXVSCROLL);
    const int down = GetSystemMetrics(SM_CYHSCROLL);
    if (CScrollBar* bar = m_bars[SB_VERT]) {
        // The bar starts where the reduced client area ends and is as tall as that area, so the
        // corner between two shown bars stays free.
        bar->MoveWindow(client.right, 0, across, client.Height(), FALSE);
        bar->ShowScrollBar(m_shown[SB_VERT]);
    }
    if (CScrollBar* bar = m_bars[SB_HORZ]) {
        bar->MoveWindow(0, client.bottom, client.Width(), down, FALSE);
        bar->ShowScrollBar(m_shown[SB_HORZ]);
    }
}
