#pragma once
// A child frame inside the MDI main window's area (an MDI subwindow). Its views
// fill it; its menu and accelerators are shown by the main window while it is the
// active child.
#include "platform/ui/frame_wnd.h"

class CMDIFrameWnd;

// Frame styles.
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The caption shows the document's title.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// What a frame is made with; PreCreateWindow may change it.
struct CREATESTRUCT {
    DWORD style = 0;
};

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
    // The area's active child changed: the child that lost it hears bActivate FALSE,
    // then the one that got it TRUE, each with both (either may be null). Nothing by
    // default.
    virtual void OnMDIActivate(BOOL bActivate, CMDIChildWnd* pActivateWnd, CMDIChildWnd* pDeactivateWnd);

protected:
    // Before the subwindow is made: the style starts as WS_CHILD | WS_VISIBLE |
    // WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE. A caption without WS_SYSMENU has no
    // system menu and no close button, without WS_MINIMIZEBOX or WS_MAXIMIZEBOX no
    // such button. FALSE fails the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The last frame of an auto-deleting document closes the document; otherwise
    // the frame is destroyed, unless the document refuses.
    void OnClose() override;
    void OnDestroy() override;
    QWidget* GetViewHost() const override;

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
