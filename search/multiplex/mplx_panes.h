#pragma once
// The two candidate panes of the Multiplexing window, one per strand: every position
// of the strand's range as a small cell, five to a slanted column, in numbered lines.
// A click on a candidate of the current level picks it.
#include "app/viewers/tarnu_scroll_view.h"
#include "app/viewers/tarnu_view.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CMplxViewer;

// Where the cells of a range lie. A column holds the positions whose numbers share
// one quotient by 5, slot = number mod 5 from the bottom; number 0 does not exist
// when the first number is not positive, and its slot stays empty.
struct MplxPaneLayout {
    int cellSize = 6;
    int textHeight = 10;
    int clientWidth = 0;
    LONG start = 0;
    LONG count = 0;
    LONG firstNumber = 1;

    int LineHeight() const { return textHeight + 5 * cellSize + 6; }
    // Columns of five positions in one line; at least one, so that a pane narrower
    // than two cells still lays its cells out.
    int ColumnsPerLine() const;
    LONG PositionsPerLine() const { return 5L * ColumnsPerLine(); }
    // The slot of the range's first position.
    int FirstSlot() const;
    LONG LineCount() const;
    LONG ExtentHeight() const { return static_cast<LONG>(LineHeight()) * LineCount() + 4; }
    // The cell's place in the grid of five-slot columns counted from the first
    // line's first column; -1 outside the range.
    LONG GridIndex(LONG position) const;
    // The top-left corner of the cell (content coordinates); the line in line.
    CPoint CellOrigin(LONG position, LONG* line = nullptr) const;
    // The position of the cell under the content point; -1 for none.
    LONG HitTest(LONG x, LONG y) const;
    // The number of the first position in the line's column, 0 for a column without one.
    LONG ColumnFirstNumber(LONG line, int column) const;
    // Columns of the line that hold a position.
    int ColumnsInLine(LONG line) const;
};

class CMplxView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CMplxView)
public:
    void OnInitialUpdate() override;
    // Repaints the cells of the visible lines.
    void RedrawLines();
    // The viewer's new zoom: new cell size, extent and everything repainted.
    void OnZoomChanged();
    // -1 outside every cell of the range.
    LONG HitTest(int x, int y) const;
    // On idle: the mark goes when the mouse has left the pane or is over no cell.
    void CheckHover();
    void SetStrand(BYTE strand) { m_strand = strand; }
    // Hover allowed or not (focus and visibility of the pane); off erases the mark.
    void SetInactive(bool inactive);

    BYTE GetStrand() const { return m_strand; }
    LONG GetHoverPosition() const { return m_hoverPosition; }
    CPoint GetHoverCorner() const { return {m_hoverX, m_hoverY}; }
    int GetCellSize() const { return m_cellSize; }
    bool IsInactive() const { return m_inactive != 0; }
    // The layout for the current client width.
    MplxPaneLayout Layout() const;

protected:
    void OnPaint() override;
    void OnDraw(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    CMplxViewer* Viewer() const;
    char StrandLetter() const { return m_strand ? 'L' : 'U'; }
    void UpdateExtent();
    void DrawLines(CDC* pDC, LONG firstLine, LONG lastLine);
    void DrawCell(CDC* pDC, const MplxPaneLayout& layout, LONG position, CPoint scroll);
    void DrawRuler(CDC* pDC, const MplxPaneLayout& layout, LONG line, CPoint scroll);
    // XOR: drawing it twice leaves the cell as it was.
    void DrawHoverMark();
    void EraseHover();
    void TrackHover(CPoint point);

    LONG m_hoverPosition = -1;
    LONG m_firstLine = 0;
    LONG m_lastLine = -1;
    short m_cellSize = 6;
    LONG m_count = 0;
    LONG m_start = 0;
    int m_hoverX = -1;
    int m_hoverY = -1;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    BYTE m_strand = 0;
    BYTE m_tracking = 1;
    BYTE m_inactive = 1;
    BYTE m_initialized = 0;
};

// The child cell area is a view: it deletes itself with its window.
class CMultiplexingView : public CTarnuView {
    DECLARE_DYNCREATE(CMultiplexingView)
public:
    static constexpr UINT kCandidatesId = 100;
    void SetStrand(BYTE strand);
    CMplxView* GetCandidates() const { return m_candidates; }
    int GetHeaderHeight() const { return m_headerHeight; }
    void OnInitialUpdate() override;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CMplxView* m_candidates = nullptr;
    int m_headerHeight = 0;
    BYTE m_strand = 0;
};
