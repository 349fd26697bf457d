#pragma once
// The Memory Tables window: the marked positions of R1, R2 and R3 side by side, a row
// click makes its position the Current Tarnu. Types 35-37 write one table's report.
#include <array>
#include <vector>

#include "app/viewers/doc_viewer.h"
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "app/viewers/tarnu_view.h"
#include "platform/core/cstring.h"

class CBitArray;
class CButton;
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

// The window's part of saved work: the scroll state of the three panes (x, y,
// selected row) and of the detail pane (x, y), u32 each, then the detail table (a
// value beyond R3 means list mode). Read whole before the window takes any of it.
struct MemTablesViewState {
    static constexpr int kSize = 3 * 12 + 8 + 1;
    struct Pane {
        DWORD x = 0;
        DWORD y = 0;
        DWORD row = 0;
    };
    std::array<Pane, 3> panes{};
    DWORD detailX = 0;
    DWORD detailY = 0;
    BYTE detailTable = 255;

    // Fewer than kSize bytes left throws CArchiveException and leaves the state.
    void Read(CArchive& ar);
    void Write(CArchive& ar) const;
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
    // A stored scroll state: the position, and the row when the table has it.
    void TakeScrollState(const MemTablesViewState::Pane& state);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CMemoryTablesViewer* Viewer() const;
    const CBitArray* Table() const;
    BYTE m_tableIndex = 0;
};

// One table's history: the count, its notes, and whether it was changed by hand.
class CMemInfoView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CMemInfoView)
public:
    void SetTableIndex(BYTE index) { m_tableIndex = index; }
    BYTE GetTableIndex() const { return m_tableIndex; }
    // The lines drawn, each with its colour index, in order.
    struct Line {
        CString text;
        short color = 1;
        int indent = 0;
        int gapBefore = 0;
        // Drawn right after the text in colour 6 (an interrupted search's mark).
        CString suffix;
    };
    std::vector<Line> Lines() const;
    // The extent measured from the lines: widest + 16 by total height + 8.
    void MeasureExtent();

protected:
    void OnDraw(CDC* pDC) override;

private:
    BYTE m_tableIndex = 0;
};

// The three panes side by side, or one table's history in detail.
class CMemTablesView : public CTarnuView {
    DECLARE_DYNCREATE(CMemTablesView)
public:
    static constexpr UINT kFirstPaneId = 100;
    static constexpr UINT kFirstButtonId = 103;
    static constexpr UINT kDetailId = 106;
    static constexpr BYTE kNoDetail = 255;
    // The buttons are the view's own; the panes delete themselves with their windows.
    ~CMemTablesView() override;

    CMemTableListView* GetPane(int index) const { return m_panes[index]; }
    CButton* GetButton(int index) const { return m_buttons[index]; }
    CMemInfoView* GetDetail() const { return m_detail; }
    short GetColumnWidth() const { return m_columnWidth; }
    short GetRowHeight() const { return m_rowHeight; }
    // The table shown in detail, kNoDetail in list mode.
    BYTE GetDetailTable() const { return m_detailTable; }
    void ShowDetail(BYTE table);
    void ShowList();
    // The first pane takes the focus.
    void OnInitialUpdate() override;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCommand(UINT nID) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    void SaveState(CArchive& ar);
    void LoadState(CArchive& ar);

    CMemTableListView* m_panes[CMemoryTablesViewer::kTables] = {};
    CButton* m_buttons[CMemoryTablesViewer::kTables] = {};
    CMemInfoView* m_detail = nullptr;
    short m_columnWidth = 80;
    short m_rowHeight = 16;
    BYTE m_detailTable = kNoDetail;
    BYTE m_detailMode = 0;
};
