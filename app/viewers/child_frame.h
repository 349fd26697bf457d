#pragma once
// The frame of an analysis window. It belongs to one viewer: closing the frame
// deletes the viewer, and the viewer's deletion destroys the frame. The frame hears
// its viewer and passes each code to its views as WM_VIEWER_NOTIFY; it keeps its
// placement per viewer type, stores its state in saved work and asks its views
// before some windows close.
#include "app/shell/notifier.h"
#include "app/viewers/viewer_types.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/window_placement.h"

class CArchive;
class CDocViewer;

// The smallest height a child frame can be dragged to.
constexpr LONG kChildFrameMinHeight = 80;

// wParam: the notification code; lParam: its record.
constexpr UINT WM_VIEWER_NOTIFY = WM_USER + 5;

class CChildFrame : public CMDIChildWnd, public CListener {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    // Deletes the viewer when the frame goes first.
    ~CChildFrame() override;

    CDocViewer* GetViewer() const { return m_pViewer; }
    // Set before the frame is loaded.
    void SetViewer(CDocViewer* pViewer) { m_pViewer = pViewer; }
    // The viewer's type; -1 without a viewer.
    ViewerType GetViewerType() const;
    // Sends WM_VIEWER_NOTIFY to the frame's direct child windows, one after another.
    virtual void SendToViews(UINT code, void* record);
    // The bar state, the 44-byte placement, then what the views write on
    // NOTIFY_SAVE_STATE.
    virtual void SaveFrameState(CArchive& ar);
    // The bar state and the placement; the views read theirs on NOTIFY_LOAD_STATE.
    virtual void LoadFrameState(CArchive& ar);
    // NOTIFY_SET_ICON sets the big icon; everything else goes to the views.
    void OnNotify(UINT code, void* record) override;

    // The first activation places the window: from saved work while it is read,
    // else from the placement stored for its type, else normal.
    void ActivateFrame(int nCmdShow = -1) override;
    // The document's title, then the viewer's caption.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Commands sent to the window itself (its bars, a posted command) are refused
    // while a task runs, as the main window's are.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    // With [SaveSizeAndPosition] on, the placement is stored for the viewer type.
    void StorePlacement();
    // A window opened with no stored place takes the size of its content (its
    // largest scrolled view), held inside the MDI area; what does not fit scrolls.
    void FitToContent();
    // The minimum height, raised by the views through NOTIFY_MIN_SIZE.
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // Applies OnGetMinMaxInfo's minimum to the window; views that need more call it.
    void UpdateMinTrackSize();
    // The help context of the viewer type (Shift+F1 on the frame).
    UINT OnHelpHitTest() const override;
    // The id of the big icon set last; 0 for none.
    UINT GetBigIconId() const { return m_nBigIcon; }

    // The first activation took a stored place (saved work or the one stored for the type).
    bool HasStoredPlace() const { return m_bStoredPlace; }

    // The saved-work file being read, while it is read; frames activated meanwhile
    // take their state from it.
    static void SetWorkArchive(CArchive* ar);
    static CArchive* GetWorkArchive();

protected:
    BOOL OnCreateClient() override;
    // Moves and resizes by the user or the program store the placement, as
    // dragging the border or the caption does.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMove(int x, int y) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    friend class CDocViewer;
    // Reads the bar state and the placement, applies them and gives the placement.
    WINDOWPLACEMENT ReadFrameState(CArchive& ar);

    CDocViewer* m_pViewer = nullptr;
    BYTE m_firstActivation = 1;
    UINT m_nBigIcon = 0;
    bool m_bPlaced = false;
    bool m_bStoredPlace = false;
};
