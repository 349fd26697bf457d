#pragma once
// The frame of an analysis window. It belongs to one viewer: closing the frame
// deletes the viewer, and the viewer's deletion destroys the frame. The frame hears
// its viewer and passes each code to its views as WM_VIEWER_NOTIFY.
#include "app/notifier.h"
#include "app/viewer_types.h"
#include "platform/ui/mdi_child_wnd.h"

class CDocViewer;

// wParam: the notification code; lParam: its record.
constexpr UINT WM_VIEWER_NOTIFY = WM_USER + 5;

class CChildFrame : public CMDIChildWnd, public CListener {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // Deletes the viewer when the frame goes first.
    ~CChildFrame() override;

    CDocViewer* GetViewer() const { return m_pViewer; }
    // Set before the frame is loaded.
    void SetViewer(CDocViewer* pViewer) { m_pViewer = pViewer; }
    // The viewer's type; -1 without a viewer.
    ViewerType GetViewerType() const;

    // Sends the message to the frame's views, at once.
    virtual void SendToViews(UINT code, void* record);
    void OnNotify(UINT code, void* record) override;

    // The document's title, then the viewer's caption.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

private:
    friend class CDocViewer;
    CDocViewer* m_pViewer = nullptr;
};
