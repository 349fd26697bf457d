#pragma once
// A child frame inside the MDI main window's area (an MDI subwindow). Its views
// fill it; its menu and accelerators are shown by the main window while it is the
// active child.
#include "platform/ui/frame_wnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // Makes the subwindow in the area of pParentWnd (an MDI frame) or, without one,
    // of the application's main window; hidden until activated. FALSE when there is
    // no MDI main window, or it is being destroyed.
    BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    // Shows the child (-1: as it is) and makes it the active child.
    void ActivateFrame(int nCmdShow = -1) override;
    // The caption is the document's title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The active view and the frame itself; the main window offers the rest on.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

protected:
    // The last frame of an auto-deleting document closes the document; otherwise
    // the frame is destroyed, unless the document refuses.
    void OnClose() override;
    void OnDestroy() override;
    QWidget* GetViewHost() const override;

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
