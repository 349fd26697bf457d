#pragma once
// The MDI main window: a frame whose client area (an MDI area) holds the child
// frames. While a child is active the menu bar and shortcut keys are those of the
// child's resource id (when that id has a menu), else the frame's own.
#include <vector>

#include "platform/ui/frame_wnd.h"

class CMDIChildWnd;
class QMdiArea;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    // Brings the child to the front and makes it the active one.
    void MDIActivate(CWnd* pWndActivate);
    // The active child (the current one, even while another program has the focus);
    // nullptr when there is none.
    CMDIChildWnd* MDIGetActive() const;
    // The window of the active child that lost the focus last; while a child hears
    // that it lost the activation (the area has already taken the focus away), the one
    // that had the focus in it. nullptr when none.
    CWnd* GetLastChildFocus() const;
    void MDIDestroy(CWnd* pWnd);
    // The children from the bottom-most to the top-most in the stacking order.
    std::vector<CMDIChildWnd*> GetChildrenInStackingOrder() const;
    QMdiArea* GetMDIClient() const;
    // The client rectangle of the MDI area, where the children are placed: (0, 0)
    // and its size; empty before the area exists.
    void GetMDIClientRect(LPRECT lpRect) const;

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // The active child (its view, document and itself) first, then the frame and
    // the application. The frame itself answers Window > Cascade, Tile and Arrange
    // Icons, enabled while it has children.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

protected:
    BOOL OnCreateClient() override;
    // Children are destroyed with the frame.
    void OnDestroy() override;

private:
    friend class CMDIChildWnd;
    // The active child changed or went: menu and caption follow, and the children
    // hear it.
    void OnActiveChildChanged();
    bool m_bDestroying = false;
    CTargetRef<CMDIChildWnd> m_lastActiveChild;
    CTargetRef<CWnd> m_lastChildFocus;
};
