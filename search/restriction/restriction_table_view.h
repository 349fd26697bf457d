#pragma once
// The table windows of the restriction-site results: a column-header pane hosting
// the scrolling body (child 100), which lists per cutting enzyme its name, site, cut
// count and positions with the fragment after each, wrapped over as many lines as
// needed, then the non-cutting enzymes. Header and body scroll sideways together.
#include <vector>

#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/types.h"
#include "search/restriction/restriction_pane_host.h"

class CRestrictionResultViewer;
class CTableView;

// The lines the positions of one enzyme take: cells of the width in an area of the
// available width, two cells a position, a linear table keeping the first cell of
// every line for the leading fragment.
int PositionLines(std::size_t positions, bool linear, int cell, int available);

class CMainTableView : public CRestrPaneHost {
    DECLARE_DYNCREATE(CMainTableView)
public:
    virtual void MeasureHeader();
    CTableView* GetBody() const;
    // The body scrolled sideways: the labels follow it.
    void FollowBody(LONG offset);

    int m_siteX = 0;
    int m_cutsX = 0;
    int m_positionsX = 0;
    int m_totalWidth = 0;
    LONG m_scrollOffset = 0;

protected:
    virtual CTableView* MakeBody();
    CTarnuScrollView* MakeHostedBody() override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;
};

class CRestrMainTableView : public CMainTableView {
    DECLARE_DYNCREATE(CRestrMainTableView)
protected:
    CTableView* MakeBody() override;
};

class CProtMainTableView : public CMainTableView {
    DECLARE_DYNCREATE(CProtMainTableView)
protected:
    CTableView* MakeBody() override;
};

class CTableView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CTableView)
public:
    // Draws the lines first to last (0-based text lines of the table).
    virtual void DrawLines(CDC* pDC, int first, int last);
    // The table's size in pixels; rebuilds the block line counts.
    virtual void GetExtent(int& width, int& height);
    void OnInitialUpdate() override;
    void ScrollBy(LONG dx, LONG dy) override;
    CMainTableView* Header() const;
    // The block holding the line: its row index (or -1 past the last block) and
    // its first line.
    void FindBlockAtLine(int line, int& block, int& firstLine) const;

    int m_lineHeight = 1;
    int m_tableWidth = 0;
    // Lines per shown enzyme, ended by 0.
    std::vector<WORD> m_blockLines;
    int m_firstLine = 0;
    int m_lastLine = -1;
    BYTE m_initialized = 0;

protected:
    void OnDraw(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void TellHeader();
    // The cell width of one number.
    int CellWidth(CDC* pDC) const;

    int m_extentHeight = 0;
};

class CRestrTableView : public CTableView {
    DECLARE_DYNCREATE(CRestrTableView)
};

class CProtTableView : public CTableView {
    DECLARE_DYNCREATE(CProtTableView)
};
