#pragma once
// The Memory Tables window: the marked positions of R1, R2 and R3 side by side, a row
// click makes its position the Current Tarnu. Types 35-37 write one table's report.
#include "app/viewers/doc_viewer.h"
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/tarnu_view.h"

class CBitArray;
class CSavedTarnu;

// The report of one table, number 1-3.
void WriteMemoryTableReport(CReportWriter& writer, const CBitArray& table, int number, LONG firstNumber);

class CMemoryTablesViewer : public CDocViewer {
    DECLARE_DYNAMIC(CMemoryTablesViewer)
public:
    static constexpr int kTables = 3;

    CMemoryTablesViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    // Stores a changed position, tells the own views, then the document.
    void SetCurrentPosition(LONG position);

    // Null before Prepare or without a search engine.
    const CBitArray* GetTable(int index) const;
    LONG GetCurrentPosition() const { return m_currentPosition; }
    LONG GetFirstNumber() const { return m_firstNumber; }
    // "U", "L", "UL" or "" for the primer slots at the position.
    const char* PrimerMarks(LONG position) const;

private:
    // The code to the viewer's own views only.
    void TellViews(UINT code, LONG second);

    const CBitArray* m_tables[kTables] = {};
    const CSavedTarnu* m_upper = nullptr;
    const CSavedTarnu* m_lower = nullptr;
    LONG m_currentPosition = 0;
    LONG m_firstNumber = 1;
};

// One table's members, one row each in increasing position.
class CMemTableListView : public CGridScrollView {
    DECLARE_DYNCREATE(CMemTableListView)
public:
    void SetTableIndex(BYTE index) { m_tableIndex = index; }
    BYTE GetTableIndex() const { return m_tableIndex; }
    // Row count and extent from the table, the current position's row selected.
    void Refresh();
    // The current position's row, or none when the table does not hold it.
    void SelectCurrent();
    void DrawRow(CDC* pDC, LONG row, int x, int y) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CMemoryTablesViewer* Viewer() const;
    const CBitArray* Table() const;
    BYTE m_tableIndex = 0;
};

// The three panes side by side.
class CMemTablesView : public CTarnuView {
    DECLARE_DYNCREATE(CMemTablesView)
public:
    static constexpr UINT kFirstPaneId = 100;

    CMemTableListView* GetPane(int index) const { return m_panes[index]; }
    short GetColumnWidth() const { return m_columnWidth; }
    short GetRowHeight() const { return m_rowHeight; }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CMemTableListView* m_panes[CMemoryTablesViewer::kTables] = {};
    short m_columnWidth = 80;
    short m_rowHeight = 16;
};
