#pragma once
// A view over content larger than its window, with the window's own scroll bars
// (WS_HSCROLL | WS_VSCROLL): the bars show only when the content does not fit, the
// arrows move a line, the track a page, and the thumb where it is dragged. Positions
// are in pixels from the content's top-left corner.
#include "platform/core/geometry.h"
#include "platform/ui/dc.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/view.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    // The content size, and the steps of the track and the arrows (0: a tenth of the
    // content for a page, a tenth of a page for a line).
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(), const SIZE& sizeLine = CSize());
    CSize GetTotalSize() const { return m_totalSize; }
    CPoint GetScrollPosition() const { return m_position; }
    // Clamped to the content.
    void ScrollToPosition(POINT pt);
    // Makes the frame just large enough for the content; with bShrinkOnly it only
    // ever gets smaller.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

    CWindowScrollBars& GetWindowBars() { return m_bars; }
    // The client area less the shown bars.
    void GetViewClientRect(LPRECT lpRect) const { m_bars.GetClientRect(lpRect); }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    // Moves what shows by delta inside the view's client part: the drawing; a form
    // moves its controls too, as the framework's scrolling moves child windows.
    virtual void ScrollContent(CSize delta, const CRect& view);

private:
    void UpdateBars();
    // The new position of one direction for a scroll code.
    int ScrollTarget(int nBar, UINT nSBCode, UINT nPos) const;

    CWindowScrollBars m_bars;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;
    CPoint m_position;
};
