#pragma once
// The header pane of the database window: nine column titles, the sort buttons of
// columns 1 to 8 and the column widths the list pane draws with.
#include "app/viewers/sort_header_view.h"
#include "database/record_order.h"

class CDatabaseViewer;

class CDBHeaderView : public CSortHeaderView {
    DECLARE_DYNCREATE(CDBHeaderView)
public:
    int GetHeaderHeight() const { return m_height; }
    // Widths from the list font's "0" and "G".
    void MeasureColumns();
    void SetKeys(const DatabaseSortKeys& keys);
    DatabaseSortKeys GetSortKeys() const;
    // Sort button of a column (1 .. 8): a key change that did not take a key out goes
    // to the viewer.
    void OnSortColumn(int column);
    void ScrollTo(int x);
    void ScrollBy(int dx) { ScrollTo(m_offset + dx); }
    int GetOffset() const { return m_offset; }
    // The key bytes, then u32 horizontal offset.
    void SaveSortKeys(CArchive& ar) override;
    void LoadSortKeys(CArchive& ar) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    CDatabaseViewer* Viewer() const;

protected:
    void SetupColumns() override { m_nColumns = kDatabaseColumns; }
    void FillColumns() override;
    void OnDraw(CDC* pDC) override;

private:
    int m_height = 40;
    int m_offset = 0;
};
