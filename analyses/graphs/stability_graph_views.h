#pragma once
// The views that plot pentamer free energies: the internal stability of the whole
// sequence with the marks of the memory tables R1, R2, R3 and a button for each, and
// the internal stability of one primer (the Upper or the Lower Primer slot's record).
#include "analyses/graphs/seq_graph_view.h"

inline constexpr UINT ID_TABLE_BUTTON_R1 = 107;
inline constexpr UINT ID_TABLE_BUTTON_R2 = 108;
inline constexpr UINT ID_TABLE_BUTTON_R3 = 109;
inline constexpr UINT ID_SHOW_TABLE_MARKS = 32955;
// The legend of the mark rows.
inline constexpr UINT kMarkRowsLegend = 257;

class CInternalStabilityGraphView : public CSeqGraphView {
    DECLARE_DYNCREATE(CInternalStabilityGraphView)
public:
    void OnInitialUpdate() override;
    void ApplyZoom() override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    CGraphButton& GetTableButton(int table) { return m_tables[table]; }
    // Where the mark rows' legend stands.
    CRect LegendRect() const;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;
    UINT ContextMenuId() const override { return 136; }

private:
    void SetButtonState(int table, bool current);
    void PlaceButtons();
    void ChooseTable(int table);
    void OnR1() { ChooseTable(0); }
    void OnR2() { ChooseTable(1); }
    void OnR3() { ChooseTable(2); }
    void OnTableMarks();
    void OnUpdateTableMarks(CCmdUI* pCmdUI);

    CGraphButton m_tables[3];
};

class CSavedTarnuGraphView : public CGraphView {
    DECLARE_DYNCREATE(CSavedTarnuGraphView)
public:
    void OnInitialUpdate() override;
    void ShowContextMenu(CPoint screen) override;

protected:
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
};
