#include "app/child_frame.h"

#include "app/doc_viewer.h"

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

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_pViewer)
        m_pViewer->UpdateTitle();
}
