#pragma once
// The base of the analysis windows' views. A view may be a pane inside a container
// view: commands it does not handle go on to that container. Frames send their
// viewer's notifications to their views as WM_VIEWER_NOTIFY.
#include "app/viewers/child_frame.h"
#include "app/viewers/viewer_types.h"
#include "platform/ui/view.h"

class CDC;
class CMenu;

class CTarnuView : public CView {
    DECLARE_DYNCREATE(CTarnuView)
public:
    // The framework's routing first; a pane then offers the command to its container.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    // The type of the viewer that owns the view's frame; -1 without one.
    ViewerType GetViewerType() const;
    // Pops up the menu's first submenu at the screen point; its commands go to the
    // main window and through the normal routing.
    void TrackContextMenu(CMenu* pMenu, int x, int y);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Draws the view; the base draws nothing.
    void OnDraw(CDC* pDC) override;
    // A notification of the viewer; the base ignores it.
    virtual void OnViewerNotify(UINT code, void* record);
};
