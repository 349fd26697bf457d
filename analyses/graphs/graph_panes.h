#pragma once
// The three panes of a graph window, scrolled together one sequence position per base
// width: the position numbers, the plot (curve, bands, current-tarnu highlight, mean
// and threshold lines) and the info pane (letters, complement, primers, translation,
// memory-table marks, current-tarnu marker). They draw from the viewer and the graph
// view and paint only the columns of their update rectangle.
#include "analyses/graphs/graph_rules.h"
#include "app/viewers/tarnu_view.h"

class CDC;
class CGraphView;
class CGraphViewer;

// What every pane shares: its graph view and viewer, and the cross-hair kept off the
// surface while the pane paints.
class CGraphPane : public CTarnuView {
    DECLARE_DYNAMIC(CGraphPane)
public:
    CGraphView* GraphView() const;
    CGraphViewer* Viewer() const;
    // The columns being painted (the last paint's).
    LONG m_firstPainted = 0;
    LONG m_lastPainted = -1;

protected:
    void OnPaint() override;
    // The keys belong to the graph view: a click into a pane passes the focus on to it.
    void OnSetFocus(CWnd* pOldWnd) override;
    // The columns of the update rectangle, extra more on each side, up to last.
    ColumnRange PaintedColumns(CDC* pDC, int extra, LONG last);
};

class CPositionView : public CGraphPane {
    DECLARE_DYNCREATE(CPositionView)
protected:
    void OnDraw(CDC* pDC) override;
};

class CPlotView : public CGraphPane {
    DECLARE_DYNCREATE(CPlotView)
public:
    // The curve of the columns first..last.
    void DrawCurve(CDC* pDC, LONG first, LONG last);
    // The current tarnu's columns with highlight colours (or plain ones); with whole
    // clear only the columns that change between the drawn position and the current
    // one. Without a context the pane draws on one of its own.
    void DrawHighlight(BOOL highlight, BOOL whole, CDC* pDC);
    // The move of the highlight from the drawn position to the current one.
    void MoveHighlight(LONG from, LONG to, CDC* pDC = nullptr);
    void DrawMeanLine(CDC* pDC);
    void DrawThresholdLines(CDC* pDC);
    // The row of a value in the pane (plot rules), and whether the pane's axis has a
    // zero band.
    int RowOf(float value) const;

protected:
    void OnDraw(CDC* pDC) override;

private:
    void DrawColumns(CDC* pDC, LONG first, LONG last, bool lit);
    void DrawLines(CDC* pDC, LONG first, LONG last, bool mean = true, bool thresholds = true);
    void DrawLevel(CDC* pDC, float value, LONG first, LONG last);
    int ZeroBandOffset() const;
};

class CPlotInfoView : public CGraphPane {
    DECLARE_DYNCREATE(CPlotInfoView)
public:
    // Row heights and the mark strip's top, from Courier New 8.5 pt.
    int RowHeight() const { return m_rowHeight; }
    int RowTop(int row) const { return -m_internalLeading + row * m_rowHeight; }
    int StripTop() const { return m_stripTop; }

    void DrawPrimer(char which, CDC* pDC = nullptr);
    // The marker of the current tarnu at the current position, the one at the drawn
    // position removed first.
    void DrawCurrentMarker(CDC* pDC = nullptr, bool eraseOld = true);
    void DrawTranslation(CDC* pDC, LONG first, LONG last);
    void DrawTableMarks(CDC* pDC, LONG first, LONG last);
    void DrawTableCell(int row, LONG position, bool marked);
    void InvalidateTableRow(int row);
    void InvalidateTranslationRow();

protected:
    int OnCreate() override;
    void OnDraw(CDC* pDC) override;

private:
    void Measure();
    void DrawMarkerAt(CDC* pDC, LONG position, bool erase);
    void DrawLetters(CDC* pDC, int row, LONG first, LONG last, COLORREF color, bool complement);

    int m_rowHeight = 12;
    int m_internalLeading = 0;
    int m_stripTop = 12;
};
