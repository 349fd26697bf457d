#pragma once
// The placeholder window of a document that has no analysis window: a small frame
// with a caption only, whose view tells how to close the document.
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/view.h"

class CTarnuDoc;

class CCloseFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CCloseFrame)
public:
    BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // The document whose placeholder this is; told when the frame goes.
    void SetDocument(CTarnuDoc* pDoc) { m_pOwnerDoc = pDoc; }
    void ForgetDocument() { m_pOwnerDoc = nullptr; }

protected:
    void OnDestroy() override;

private:
    CTarnuDoc* m_pOwnerDoc = nullptr;
};

class CCloseView : public CView {
    DECLARE_DYNCREATE(CCloseView)
protected:
    CWndLink* CreateViewWidget(QWidget* parent) override;
};
