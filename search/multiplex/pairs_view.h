#pragma once
// The view of the Primer Pairs windows: a column header with sort buttons over a
// scrolling table of the pairs, the window exactly as wide as the table. Clicking a
// row makes the pair the document's primers.
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/sort_header_view.h"
#include "app/viewers/tarnu_view.h"

class CPrimerPairsViewer;

class CPairsHeaderView : public CSortHeaderView {
    DECLARE_DYNCREATE(CPairsHeaderView)
public:
    static constexpr int kColumns = 6;
    // 2 x (text height + 2) + 30.
    int GetHeight() const { return m_height; }
    LONG GetTotalWidth() const;

protected:
    void SetupColumns() override;
    void FillColumns() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCommand(UINT nID) override;

private:
    CPrimerPairsViewer* Viewer() const;
    int m_height = 0;
    int m_textHeight = 0;
};

class CPairsListView : public CGridScrollView {
    DECLARE_DYNCREATE(CPairsListView)
public:
    void OnInitialUpdate() override;
    // The grid's row, then the viewer's pair (its primers, the PCR window).
    void SelectRow(LONG row) override;
    // The highlight only, as the viewer's selection says.
    void ShowSelection(LONG row);
    // The row count follows the viewer's array: never more rows than records.
    void Refresh();
    void DrawRow(CDC* pDC, LONG row, int x, int y) override;

private:
    CPrimerPairsViewer* Viewer() const;
};

class CPairsView : public CTarnuView {
    DECLARE_DYNCREATE(CPairsView)
public:
    static constexpr UINT kHeaderId = 100;
    static constexpr UINT kListId = 101;
    CPairsHeaderView* GetHeader() const { return m_header; }
    CPairsListView* GetList() const { return m_list; }
    void OnInitialUpdate() override;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CPairsHeaderView* m_header = nullptr;
    CPairsListView* m_list = nullptr;
};
