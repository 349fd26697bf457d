#pragma once
// The Selected Tarnus window: the tarnus one memory table holds, one row per marked
// start, sortable by several keys; a row click makes it the Current Tarnu.
#include "app/viewers/doc_viewer.h"
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/sort_header_view.h"
#include "chemistry/common/deletable.h"
#include "search/windows/selected_tarnus_rows.h"

class CButton;
class CComboBox;
class CSequenceDataPool;

class CSelectedTarnusViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CSelectedTarnusViewer)
public:
    CSelectedTarnusViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // u8 table, u8 side; a stored table beyond R3 refuses the load.
    void Serialize(CArchive& ar) override;
    void InitFromDoc() override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    void SetTable(BYTE table);
    void SetStrandSide(BYTE side);
    void SetSortKeys(const SelectedTarnuRows::SortKeys& keys);
    void SelectRow(LONG row);
    LONG FindRow(LONG position) const { return m_rows.FindRow(position); }

    void WriteReportBody(CString& out) const;
    const SelectedTarnuRows& GetRows() const { return m_rows; }
    const SelectedTarnuRows::SortKeys& GetSortKeys() const { return m_sortKeys; }
    BYTE GetTable() const { return m_table; }
    BYTE GetStrandSide() const { return m_side; }
    LONG GetSelectedRow() const { return m_selectedRow; }
    LONG GetFirstNumber() const { return m_firstNumber; }
    LONG GetSequenceLength() const { return m_sequenceLength; }

private:
    CSequenceDataPool* Pool() const;
    void Sort();
    void TellViews(UINT code, LONG second);

    SelectedTarnuRows m_rows;
    SelectedTarnuRows::SortKeys m_sortKeys{-1, 0, 0, 0, 0};
    LONG m_firstNumber = 1;
    LONG m_sequenceLength = 0;
    LONG m_selectedRow = -1;
    BYTE m_side = 1;
    BYTE m_table = 0;
};

// The table choice, the side and the sort header.
class CSelectedTarnusBarView : public CSortHeaderView {
    DECLARE_DYNCREATE(CSelectedTarnusBarView)
public:
    static constexpr UINT kTableCombo = 102;
    static constexpr UINT kUpper = 103;
    static constexpr UINT kLower = 104;
    // The combo box and the two buttons are the bar's own.
    ~CSelectedTarnusBarView() override;

    CComboBox* GetTableCombo() const { return m_combo; }
    CButton* GetSideButton(BYTE side) const { return side ? m_upper : m_lower; }
    // The combo and the radio buttons show the viewer's table and side.
    void ShowViewerChoice();
    // Sets the keys (on loading saved work).
    void SetKeys(const SelectedTarnuRows::SortKeys& keys);
    void OnInitialUpdate() override;
    // The painted label of a column, line 0 or 1; "Degen." for the third column while
    // the rows show degeneracy. A 'D' of line 1 is drawn as a delta.
    CString HeaderLabel(int column, int line) const;
    // Where the labels are painted: below the sort buttons to the bottom.
    CRect HeaderCellRect(int column) const;

protected:
    void OnDraw(CDC* pDC) override;
    void SetupColumns() override;
    void FillColumns() override;
    int OnCreate() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    CSelectedTarnusViewer* Viewer() const;
    CComboBox* m_combo = nullptr;
    CButton* m_upper = nullptr;
    CButton* m_lower = nullptr;
};

class CSelectedTarnusListView : public CGridScrollView {
    DECLARE_DYNCREATE(CSelectedTarnusListView)
public:
    void DrawRow(CDC* pDC, LONG row, int x, int y) override;
    // Row count and extent from the viewer.
    void Refresh();

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CSelectedTarnusViewer* Viewer() const;
};

class CSelectedTarnusView : public CTarnuView {
    DECLARE_DYNCREATE(CSelectedTarnusView)
public:
    CSelectedTarnusBarView* GetBar() const { return m_bar; }
    CSelectedTarnusListView* GetList() const { return m_list; }
    // The panes get their first update with the container.
    void OnInitialUpdate() override;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    int BarHeight() const;
    CSelectedTarnusBarView* m_bar = nullptr;
    CSelectedTarnusListView* m_list = nullptr;
};
