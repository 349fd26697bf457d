#pragma once
// The map windows of the restriction-site results: a header pane with the enzyme
// column label, the ruler of the searched range and its ends, hosting the scrolling
// body (child 100) with one row of ticks per cutting enzyme.
#include <vector>

#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/types.h"
#include "search/restriction/restriction_pane_host.h"

class CRestrictionResultViewer;
class CMapView;

// x of a position on a plot from left, width wide, over the range. A range of one
// position puts every position at the left end.
int MapX(LONG position, LONG rangeStart, LONG rangeEnd, int left, int width);

// The ruler's steps and ticks (indexes) for a range, the label slot and plot width.
struct MapScale {
    LONG majorStep = 1;
    LONG minorStep = 0;
    int divisions = 10;
    std::vector<LONG> minorTicks;
    std::vector<LONG> majorTicks;
};
MapScale ComputeMapScale(LONG rangeStart, LONG rangeEnd, LONG firstNumber, int labelSlot, int plotWidth);
// The indexes of a walk with step s from the range start, stopping before the end.
std::vector<LONG> WalkScale(LONG rangeStart, LONG rangeEnd, LONG firstNumber, LONG step);

class CMainMapView : public CRestrPaneHost {
    DECLARE_DYNCREATE(CMainMapView)
public:
    // Header height, enzyme column width and rows from the viewer's result.
    virtual void MeasureHeader();
    // The plot's left end and width in a client area of that width.
    void PlotGeometry(int clientRight, bool scrollBarShown, int& left, int& width) const;
    CMapView* GetBody() const;

    int m_enzymeWidth = 0;
    int m_rows = 0;

protected:
    // The body of the derived pane's kind.
    virtual CMapView* MakeBody();
    CTarnuScrollView* MakeHostedBody() override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;
};

class CRestrMainMapView : public CMainMapView {
    DECLARE_DYNCREATE(CRestrMainMapView)
protected:
    CMapView* MakeBody() override;
};

class CProtMainMapView : public CMainMapView {
    DECLARE_DYNCREATE(CProtMainMapView)
protected:
    CMapView* MakeBody() override;
};

class CMapView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CMapView)
public:
    virtual void DrawRow(CDC* pDC, int row);
    void OnInitialUpdate() override;
    CMainMapView* Header() const;

    int m_rowHeight = 1;
    int m_firstRow = 0;
    int m_lastRow = -1;
    int m_rows = 0;

protected:
    void OnDraw(CDC* pDC) override;
};

class CRestrMapView : public CMapView {
    DECLARE_DYNCREATE(CRestrMapView)
};

class CProtMapView : public CMapView {
    DECLARE_DYNCREATE(CProtMapView)
};

// Font, colour and text helpers the table windows share.
int TextHeightOfFont(CDC* pDC, int kind);
int TextWidthInFont(CDC* pDC, int kind, const char* text);
