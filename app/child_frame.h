#pragma once
// The frame of an analysis window. It belongs to one viewer: closing the frame
// deletes the viewer, and the viewer's deletion destroys the frame.
#include "app/viewer_types.h"
#include "platform/ui/mdi_child_wnd.h"

class CDocViewer;

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // Deletes the viewer when the frame goes first.
    ~CChildFrame() override;

    CDocViewer* GetViewer() const { return m_pViewer; }
    // Set before the frame is loaded.
    void SetViewer(CDocViewer* pViewer) { m_pViewer = pViewer; }
    // The viewer's type; -1 without a viewer.
    ViewerType GetViewerType() const;

    // The document's title, then the viewer's caption.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

private:
    friend class CDocViewer;
    CDocViewer* m_pViewer = nullptr;
};
