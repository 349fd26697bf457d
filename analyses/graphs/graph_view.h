#pragma once
// The view every graph window has: its position, plot and info panes under a
// transparent ruler that owns the mouse and draws the XOR cross-hair, the long scroll
// bar, the y axis, the legend and column ticks, the memory-table mark dragging, the
// status-bar modes on activation, the Style command and the scroll state in saved work.
#include <cstdint>

#include "analyses/graphs/graph_panes.h"
#include "app/viewers/long_scroll_bar.h"
#include "app/viewers/tarnu_view.h"
#include "platform/core/geometry.h"
#include "platform/ui/dc.h"

class CArchive;
class CGraphView;
class CGraphViewer;

// Child ids of the graph view.
inline constexpr UINT kGraphScrollBarId = 100;
inline constexpr UINT kPositionPaneId = 110;
inline constexpr UINT kPlotPaneId = 111;
inline constexpr UINT kInfoPaneId = 112;
inline constexpr UINT kGraphRulerId = 113;
inline constexpr UINT kOverviewId = 114;
inline constexpr UINT ID_GRAPH_STYLE = 32946;
// The cursor of the panes, the ruler and the overview.
inline constexpr UINT kGraphCursorBitmap = 208;

// The cross-hair and the mouse over the three panes.
class CGraphRulerView : public CTarnuView {
    DECLARE_DYNCREATE(CGraphRulerView)
public:
    CGraphView* GraphView() const;
    // -1 outside the plotted stretch.
    LONG PositionFromPoint(int x) const;
    // Takes the position's cursor column, row and pointed value.
    void PlaceCursor(LONG position);
    void Enable();
    void Disable();
    void Suspend();
    void Resume();
    // Hides the cursor when the mouse has left the ruler.
    void OnIdle();
    // The cross-hair as drawn now: shown, x and y (-1 none).
    bool IsCursorShown() const { return m_shown; }
    int CursorX() const { return m_cursorX; }
    int CursorY() const { return m_cursorY; }
    LONG PointedPosition() const { return m_position; }
    double PointedValue() const { return m_value; }
    bool IsDragging() const { return m_dragging; }
    // The mouse at a point of the ruler, as a move there would take it.
    void MoveTo(CPoint point);

protected:
    int OnCreate() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    // The keys belong to the graph view: a click here passes the focus on to it.
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

private:
    void Draw();
    void Hide();
    void ShowAtMouse();
    void UpdateStatus() const;
    bool MouseInside() const;
    // Memory-table marks: the row (0-2) and position under the point, false outside
    // the mark strip.
    bool HitMark(CPoint point, int& row, LONG& position) const;
    void Drag(CPoint point);

    LONG m_position = -1;
    double m_value = 0;
    int m_cursorX = -1;
    int m_cursorY = -1;
    CPoint m_mouse{-1, -1};
    bool m_inside = false;
    bool m_enabled = true;
    bool m_suspended = true;
    bool m_dragging = false;
    bool m_shown = false;
    int m_shownX = -1;
    int m_shownY = -1;
};

class CGraphView : public CTarnuView {
    DECLARE_DYNAMIC(CGraphView)
public:
    CGraphView();
    ~CGraphView() override;

    virtual void LoadScrollState(CArchive& ar);
    virtual void SaveScrollState(CArchive& ar);
    virtual void Deactivate(CWnd* pGaining);
    virtual void Activate();
    virtual void UpdateScrollRange();
    virtual void EnableCursor();
    virtual void DisableCursor();
    virtual void ScrollBy(LONG n, BOOL moveCurrent);
    virtual void OnScrollEnded(LONG firstVisible);
    virtual void GoTo(LONG position);

    // The view's context menu at the screen point (the ruler and overview pass theirs
    // on); none in the base.
    virtual void ShowContextMenu(CPoint screen);
    // The graph view becomes the active view of its frame.
    void MakeActive();

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    LONG GetVisibleBases() const;
    LONG GetFirstVisiblePos() const;
    void LayoutPanes();
    void ComputeScale();

    CGraphViewer* Viewer() const;
    int GetBaseWidth() const { return m_baseWidth; }
    float GetScale() const { return m_scale; }
    bool IsLinear() const { return m_linear; }
    // The document's current position (the start of the current tarnu) and the one
    // drawn last.
    LONG GetCurrentPosition() const { return m_pCurrentPosition ? *m_pCurrentPosition : 0; }
    LONG GetDrawnPosition() const { return m_drawnPosition; }
    void SetDrawnPosition(LONG position) { m_drawnPosition = position; }
    // The length of the strand the window plots.
    LONG GetPlottedLength() const;
    bool IsInitialised() const { return m_initialised; }

    CPositionView& GetPositionPane() { return *m_pPosition; }
    CPlotView& GetPlotPane() { return *m_pPlot; }
    CPlotInfoView& GetInfoPane() { return *m_pInfo; }
    CGraphRulerView& GetRuler() { return *m_pRuler; }
    CLongScrollBar& GetScrollBar() { return m_scrollBar; }
    // Font metrics: Courier New 8.5 pt, MS Serif 7 pt, MS Sans Serif 9.5 pt.
    const TEXTMETRIC& CourierMetrics() const { return m_courier; }
    const TEXTMETRIC& SerifMetrics() const { return m_serif; }
    const TEXTMETRIC& SansMetrics() const { return m_sans; }
    // The y axis ticks as drawn, for the plot pane's current scale.
    std::vector<AxisTick> AxisTicks() const;
    // The legend bitmap of a plot kind.
    static UINT LegendBitmapOf(BYTE kind);

    // The style dialog of the Style command; tests answer it.
    using StyleChooser = bool (*)(BYTE& style, UINT sample0, UINT sample1);
    static void SetStyleChooser(StyleChooser chooser);

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnViewerNotify(UINT code, void* record) override;

    // Scrolls so that the first visible position becomes first, within the range.
    void ScrollTo(LONG first);
    // The last first visible position.
    LONG LastFirstVisible() const;
    void OnStyle();
    void OnUpdateStyle(CCmdUI* pCmdUI);
    // Zoom 0 only: the base frames, ticks, axis and legend.
    virtual bool DrawsFrames() const { return true; }
    void DrawYAxis(CDC* pDC);
    void DrawLegend(CDC* pDC);
    void ShowPanes(bool show);

    CLongScrollBar m_scrollBar;
    // The first visible position at the last scroll end, moved along by every scroll
    // that does not come from the bar, so that a scroll end tells only the bar's moves.
    LONG m_lastScrollEnd = 0;
    // Set while a scroll bar action scrolls.
    bool m_fromBar = false;

private:
    CPositionView* m_pPosition = nullptr;
    CPlotView* m_pPlot = nullptr;
    CPlotInfoView* m_pInfo = nullptr;
    CGraphRulerView* m_pRuler = nullptr;
    bool m_initialised = false;
    bool m_linear = true;
    int m_baseWidth = 7;
    LONG* m_pCurrentPosition = nullptr;
    LONG m_drawnPosition = 0;
    float m_scale = 1.0f;
    TEXTMETRIC m_courier{};
    TEXTMETRIC m_serif{};
    TEXTMETRIC m_sans{};
};

// The sample bitmaps of the Style dialog by viewer type: style 0 on a colour display,
// style 0 otherwise, style 1.
struct StyleSamples {
    UINT colour0;
    UINT mono0;
    UINT style1;
};
StyleSamples StyleSamplesOf(ViewerType type);
