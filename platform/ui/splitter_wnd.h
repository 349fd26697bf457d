#pragma once
// A static splitter: a window divided into a fixed grid of rows and columns, one view
// per pane, with bars between them. Dragging a bar gives the rows (or columns) on
// either side of it new sizes; the panes further on stay where they are.
//
// Each row has the height it would like (its ideal) and a minimum. The layout gives
// the rows their ideals in order and the last row the rest; a row whose ideal is
// below its minimum is not shown (height 0, its bar stays, so it can be dragged
// back), and a last row left with less than its minimum is not shown either, its
// room going to the row above. Columns are laid out the same way across.
#include <vector>

#include "platform/core/types.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/wnd.h"

struct CCreateContext;
struct CRuntimeClass;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    using CWnd::Create;
    // Rows and columns a splitter may have: pane ids hold 16 of each.
    static constexpr int kMaxPanes = 16;
    // The thickness of a bar between two panes, in pixels.
    static constexpr int kBarSize = 6;

    CSplitterWnd();
    ~CSplitterWnd() override;

    // Makes the splitter in the parent: in a frame it fills the place of the frame's
    // view (between its bars), elsewhere the parent's client area. FALSE when it
    // exists already, the parent has no window, or a count lies outside 1..16.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the view of the class (a CView) in the pane, for the context's document;
    // it belongs to the frame above the splitter. sizeInit is the ideal height of the
    // pane's row and the ideal width of its column. FALSE when the pane lies outside
    // the grid or has its view already, or the view could not be made.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    // The window in the pane; nullptr when it is empty or outside the grid.
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;

    // The height the row has in the last layout (0 while it is not shown; its ideal
    // before the first layout) and its minimum. Rows outside the grid give 0 and 0.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // Takes effect at the next RecalcLayout; negative sizes count as 0. Rows outside
    // the grid are left alone.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    // Lays the panes out in the client area as the row and column sizes say.
    virtual void RecalcLayout();
    // The bar after the row (or column) in client coordinates; empty when the row is
    // the last or outside the grid.
    CRect GetRowBarRect(int row) const;
    CRect GetColumnBarRect(int col) const;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    struct Track {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
        int start = 0;  // where the row (column) begins in the last layout
    };
    // One drag of a bar: the row or column before it, and where the drag began.
    struct Drag {
        bool active = false;
        int index = -1;
        int grab = 0;  // the pointer's distance from the bar's start
        int span = 0;  // the two neighbours' sizes together at the start
    };

    static void LayOut(std::vector<Track>& tracks, int total);
    static void ReadTrack(const std::vector<Track>& tracks, int index, bool laidOut, int& current, int& minimum);
    static void WriteTrack(std::vector<Track>& tracks, int index, int ideal, int minimum);
    static CRect BarRect(const std::vector<Track>& tracks, int index, int length, bool vertical);
    // The bar under the point: the row (column) before it, -1 for none.
    int RowBarAt(CPoint point) const;
    int ColumnBarAt(CPoint point) const;
    void DragTo(std::vector<Track>& tracks, Drag& drag, int position);
    void ShowCursorFor(CPoint point);

    std::vector<Track> m_rows;
    std::vector<Track> m_cols;
    bool m_laidOut = false;
    Drag m_rowDrag;
    Drag m_colDrag;
};
