#pragma once
// The overview of a sequence graph window at zoom 1 and 2: the whole curve wrapped
// into rows of one pixel per position with position labels, the mean and threshold
// lines (zoom 1), the current position's XOR mark and a cross-hair of its own.
#include "analyses/graphs/graph_rules.h"
#include "platform/core/geometry.h"
#include "platform/ui/scroll_view.h"

class CGraphViewer;
class CSeqGraphView;

class CLargeView : public CScrollView {
    DECLARE_DYNCREATE(CLargeView)
public:
    CSeqGraphView* GraphView() const;
    CGraphViewer* Viewer() const;

    // Geometry and scroll sizes for the zoom and the client width.
    void Relayout();
    // Scrolls so that the current position's row shows.
    void EnsureVisible();
    void ScrollUp();
    void ScrollDown();
    // Toggles the current-position mark at the position.
    void MarkPosition(LONG position);
    void Enable();
    void Disable();
    void Suspend();
    void Resume();
    void OnIdle();

    const OverviewGeometry& Geometry() const { return m_geometry; }
    LONG PositionFromPoint(CPoint point) const;
    // The mouse at a client point, as a move there would take it.
    void MoveTo(CPoint point);
    bool IsCursorShown() const { return m_shown; }
    LONG PointedPosition() const { return m_position; }

    void OnInitialUpdate() override;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

private:
    void DrawRow(CDC* pDC, LONG row);
    void DrawCursor();
    void HideCursor();
    void ShowAtMouse();
    void UpdateStatus() const;
    int ScrollY() const { return GetScrollPosition().y; }

    OverviewGeometry m_geometry;
    LONG m_position = -1;
    double m_value = 0;
    int m_cursorX = -1;
    int m_rowTop = -1;
    CPoint m_mouse{-1, -1};
    bool m_inside = false;
    bool m_enabled = true;
    bool m_suspended = true;
    bool m_initialised = false;
    bool m_shown = false;
    int m_shownX = -1;
    int m_shownTop = -1;
};
