#pragma once
// The placeholder window of a document that has no analysis window: a small frame
// with a caption only, kept in the middle of the MDI area, whose form tells how to
// close the document.
#include "app/shell/app_ids.h"
#include "platform/ui/button.h"
#include "platform/ui/form_view.h"
#include "platform/ui/mdi_child_wnd.h"

class CTarnuDoc;

class CCloseFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CCloseFrame)
public:
    // The document whose placeholder this is; told when the frame goes.
    void SetDocument(CTarnuDoc* pDoc) { m_pOwnerDoc = pDoc; }
    void ForgetDocument() { m_pOwnerDoc = nullptr; }
    CTarnuDoc* GetOwnerDocument() const { return m_pOwnerDoc; }
    // Shift+F1 on the placeholder.
    UINT OnHelpHitTest() const override { return 0x21003; }

protected:
    // A caption without system menu, sizing border or buttons.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The base handling, then the frame centres itself in the MDI area.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

private:
    CTarnuDoc* m_pOwnerDoc = nullptr;
};

class CCloseView : public CFormView {
    DECLARE_DYNCREATE(CCloseView)
public:
    CCloseView();
    // The file's own icon when the document's file exists, else the document icon;
    // then the form's data, and the frame shrinks to the form.
    void OnInitialUpdate() override;

    CStatic& GetIcon() { return m_icon; }
    CStatic& GetText() { return m_text; }

protected:
    int OnCreate() override;

private:
    CStatic m_icon;
    CStatic m_text;
};
