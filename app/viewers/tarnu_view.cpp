/*
 * Places a view among its parent windows. Commands and the viewer type are looked up along the
 * parent chain, while viewer notifications come in as one window message and go out as a virtual
 * call.
 */
#include "app/viewers/tarnu_view.h"

#include "app/viewers/child_frame.h"
#include "platform/ui/dc.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNCREATE(CTarnuView, CView)

BOOL CTarnuView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CView::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    CWnd* parent = GetParent();
    // A parent that is the frame itself is not asked, so a view placed directly in its frame
    // reports the command as unhandled.
    if (!parent || parent == static_cast<CWnd*>(GetParentFrame()))
        return FALSE;
    return parent->OnCmdMsg(nID, pCmdUI);
}

ViewerType CTarnuView::GetViewerType() const {
    // A pane's frame is its container's.
    for (const CWnd* wnd = this; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<const CChildFrame*>(wnd))
            return frame->GetViewerType();
    return ViewerType(-1);
}

void CTarnuView::TrackContextMenu(CMenu* pMenu, int x, int y) {
    CMenu* popup = pMenu ? pMenu->GetSubMenu(0) : nullptr;
    CWinApp* app = AfxGetApp();
    if (popup && app && app->m_pMainWnd)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, app->m_pMainWnd);
}

LRESULT CTarnuView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam carries the code and lParam the record's address; the message ends here and does not
    // reach CView.
    if (message == WM_VIEWER_NOTIFY) {
        OnViewerNotify(static_cast<UINT>(wParam), reinterpret_cast<void*>(lParam));
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CTarnuView::OnDraw(CDC*) {}

void CTarnuView::OnViewerNotify(UINT, void*) {}
