#pragma once
// The view of the database window: the header pane above the record list pane, the
// window's commands, and the hand-off to the order-form program.
#include "app/tarnu_view.h"

class CDBHeaderView;
class CDBListView;
class CDatabaseViewer;

class CDatabaseView : public CTarnuView {
    DECLARE_DYNCREATE(CDatabaseView)
public:
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    void OnInitialUpdate() override;
    CDBHeaderView* GetHeader() const { return m_pHeader; }
    CDBListView* GetListPane() const { return m_pList; }
    CDatabaseViewer* Viewer() const;
    void OnOrderForm();

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    BOOL Command(UINT nID);
    void Update(UINT nID, CCmdUI* pCmdUI);

    CDBHeaderView* m_pHeader = nullptr;
    CDBListView* m_pList = nullptr;
};
