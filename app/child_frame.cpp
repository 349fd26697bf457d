#include "app/child_frame.h"

#include "app/doc_viewer.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::~CChildFrame() {
    CDocViewer* viewer = m_pViewer;
    m_pViewer = nullptr;
    // Only a viewer that took this frame as its window goes with it; a frame that
    // failed to load leaves its viewer to the caller.
    if (viewer && viewer->m_pFrame == this) {
        viewer->m_pFrame = nullptr;
        delete viewer;
    }
}

ViewerType CChildFrame::GetViewerType() const {
    return m_pViewer ? m_pViewer->GetType() : ViewerType(-1);
}

void CChildFrame::SendToViews(UINT code, void* record) {
    const std::vector<CView*> views = GetViews();
    for (CView* view : views)
        view->SendMessage(WM_VIEWER_NOTIFY, code, reinterpret_cast<LPARAM>(record));
}

void CChildFrame::OnNotify(UINT code, void* record) {
    SendToViews(code, record);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_pViewer)
        m_pViewer->UpdateTitle();
}
