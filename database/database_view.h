#pragma once
// The view of the database window: the header pane above the record list pane, the
// window's commands, and the hand-off to the order-form program.
#include <memory>

#include "app/viewers/tarnu_view.h"
#include "platform/core/geometry.h"
#include "platform/ui/gdi_objects.h"

class CDBHeaderView;
class CDBListView;
class CDatabaseViewer;
class CReportReader;

class CDatabaseView : public CTarnuView {
    DECLARE_DYNCREATE(CDatabaseView)
public:
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    void OnInitialUpdate() override;
    CDBHeaderView* GetHeader() const { return m_pHeader; }
    CDBListView* GetListPane() const { return m_pList; }
    CDatabaseViewer* Viewer() const;
    void OnOrderForm();
    // The viewer's report into a new temporary file, then the framework's print or
    // preview of it; FALSE when nothing was printed.
    BOOL PrintReport(BOOL preview);
    int GetLinesPerPage() const { return m_linesPerPage; }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnViewerNotify(UINT code, void* record) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
    BOOL Command(UINT nID);
    void Update(UINT nID, CCmdUI* pCmdUI);

    CDBHeaderView* m_pHeader = nullptr;
    CDBListView* m_pList = nullptr;
    CString m_reportPath;
    std::unique_ptr<CReportReader> m_pReader;
    CRect m_printRect;
    CFont m_printerFont;
    int m_linesPerPage = 1;
    int m_lineHeight = 1;
};
