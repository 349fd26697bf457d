/*
 * Runs an analysis window's frame: it places the window, relays notification codes to the child
 * windows, saves and restores its state, and ties its life to one viewer. The first ActivateFrame
 * takes the place from the work archive if one is set, else from the bounds stored for the viewer
 * type, else fits the window to its content. From then on StorePlacement writes the bounds back
 * after sizes, moves and activations and on destruction. ReadFrameState has to read in the order
 * SaveFrameState writes, because both use the archive as one sequential stream.
 */
#include "app/viewers/child_frame.h"

#include "app/dialogs/search_progress.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "app/viewers/tarnu_view.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/ui/button.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/window_placement.h"

#include <algorithm>
#include <vector>
#include "platform/ui/system.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {

// Not owned: nothing here closes or deletes the archive. Whoever sets it must reset it to null
// before the archive goes, or the next frame activated for the first time would read from a dead
// object.
CArchive* g_workArchive = nullptr;

bool SaveSizeAndPosition() {
    const CParameters* settings = GetGlobalParameters();
    return settings && settings->m_saveSizeAndPosition;
}

}  // namespace

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() {
    CDocViewer* viewer = m_pViewer;
    m_pViewer = nullptr;
    // Only a viewer that took this frame as its window goes with it; a frame that
    // failed to load leaves its viewer to the caller.
    if (viewer && viewer->m_pFrame == this) {
        // The viewer's deletion destroys its frame, and this frame is already being destroyed, so
        // the link is cut before the delete.
        viewer->m_pFrame = nullptr;
        delete viewer;
    }
}

void CChildFrame::SetWorkArchive(CArchive* ar) {
    g_workArchive = ar;
}

CArchive* CChildFrame::GetWorkArchive() {
    return g_workArchive;
}

ViewerType CChildFrame::GetViewerType() const {
    return m_pViewer ? m_pViewer->GetType() : ViewerType(-1);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_pViewer)
        m_pViewer->UpdateTitle();
}

BOOL CChildFrame::OnCreateClient() {
    if (!CMDIChildWnd::OnCreateClient())
        return FALSE;
    // Comes after the base call, so that child windows created there can already answer
    // NOTIFY_MIN_SIZE.
    UpdateMinTrackSize();
    return TRUE;
}

BOOL CChildFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // TRUE reports the command as handled, which ends its routing before the base class can pass
    // it on.
    if (CSearchProgress::RefuseCommandDuringTask(pCmdUI))
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, pCmdUI);
}

void CChildFrame::SendToViews(UINT code, void* record) {
    // A view may close this window, or destroy another view, while it handles the code.
    const CTargetRef<CChildFrame> self(this);
    // The list is taken before the first send: a child added by a handler does not get this code,
    // and one destroyed meanwhile is skipped by the LiveWindow test.
    std::vector<CTargetRef<CWnd>> children;
    for (CWnd* child : GetChildWindows())
        children.emplace_back(child);
    for (const CTargetRef<CWnd>& ref : children) {
        if (!LiveWindow(self))
            return;
        if (CWnd* child = LiveWindow(ref))
            child->SendMessage(WM_VIEWER_NOTIFY, code, reinterpret_cast<LPARAM>(record));
    }
}

void CChildFrame::OnNotify(UINT code, void* record) {
    if (code == NOTIFY_SET_ICON) {
        const auto* note = static_cast<const NotifyRecord*>(record);
        // The icon id travels in m_second; a null record counts as id 0. m_nBigIcon changes only
        // if SetIcon succeeds, so it keeps naming the icon in use.
        const UINT icon = note ? static_cast<UINT>(note->m_second) : 0;
        if (SetIcon(icon))
            m_nBigIcon = icon;
        return;
    }
    SendToViews(code, record);
}

void CChildFrame::SaveFrameState(CArchive& ar) {
    CDockState bars;
    GetDockState(*this, bars);
    bars.Serialize(ar);
    WINDOWPLACEMENT placement;
    GetWindowPlacement(*this, &placement);
    const WindowPlacementBytes bytes = EncodeWindowPlacement(placement);
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // The views get the archive in the record and append their data behind the frame's.
    // ActivateFrame sends NOTIFY_LOAD_STATE at the same point of the stream, so a view must read
    // back exactly what it wrote.
    NotifyRecord note{&ar, 0};
    SendToViews(NOTIFY_SAVE_STATE, &note);
}

WINDOWPLACEMENT CChildFrame::ReadFrameState(CArchive& ar) {
    CDockState bars;
    bars.Serialize(ar);
    SetDockState(*this, bars);
    WindowPlacementBytes bytes{};
    ar.ReadExact(bytes.data(), static_cast<UINT>(bytes.size()));
    WINDOWPLACEMENT placement;
    DecodeWindowPlacement(bytes.data(), static_cast<UINT>(bytes.size()), placement);
    // The show state is the caller's to apply.
    WINDOWPLACEMENT normal = placement;
    // Only the rectangles take effect here. A hidden frame saved as maximized stays hidden now,
    // and ActivateFrame maximizes it later from the returned placement, which still holds the
    // stored show state.
    normal.showCmd = IsWindowVisible() ? SW_SHOWNORMAL : SW_HIDE;
    SetWindowPlacement(*this, &normal);
    return placement;
}

void CChildFrame::LoadFrameState(CArchive& ar) {
    // The returned placement is dropped, so a stored maximized or minimized state has no effect
    // through this call.
    ReadFrameState(ar);
}

void CChildFrame::ActivateFrame(int nCmdShow) {
    // Fitted once shown, when the views have their sizes.
    bool fitToContent = false;
    if (m_firstActivation) {
        // Cleared before anything is read, since a nested activation would otherwise read the
        // frame state from the stream a second time.
        m_firstActivation = 0;
        WindowPlacementRecord stored{};
        if (CArchive* ar = GetWorkArchive()) {
            const WINDOWPLACEMENT placement = ReadFrameState(*ar);
            // The stored state overrides the argument. A minimized window comes back without
            // activation, so it does not take the focus from the others.
            switch (placement.showCmd) {
                case SW_SHOWNORMAL: nCmdShow = SW_SHOWNORMAL; break;
                case SW_SHOWMAXIMIZED: nCmdShow = SW_SHOWMAXIMIZED; break;
                case SW_SHOWMINIMIZED: nCmdShow = SW_SHOWMINNOACTIVE; break;
                default: nCmdShow = nCmdShow != 0 ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL; break;
            }
            NotifyRecord note{ar, 0};
            SendToViews(NOTIFY_LOAD_STATE, &note);
            m_bStoredPlace = true;
        } else if (SaveSizeAndPosition() && m_pViewer && GetWindowBounds(GetViewerType(), stored)) {
            WINDOWPLACEMENT placement;
            DecodeWindowPlacement(stored.data(), static_cast<UINT>(stored.size()), placement);
            const UINT showCmd = placement.showCmd;
            // Sets the rectangle without showing the window; showing is left to the activation
            // below. A stored minimized state opens as normal, as only maximized is carried over.
            placement.showCmd = SW_HIDE;
            SetWindowPlacement(*this, &placement);
            nCmdShow = showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
            m_bStoredPlace = true;
        } else {
            nCmdShow = SW_SHOWNORMAL;
            fitToContent = true;
        }
        // Set only after the placing is done: the moves it causes also reach OnSize and OnMove,
        // and StorePlacement must not overwrite the stored bounds with those passing positions.
        m_bPlaced = true;
    }
    if (nCmdShow == SW_SHOWMINNOACTIVE) {
        // Minimized and left inactive: the active window stays the active one, though
        // the MDI area activates a window it shows.
        CMDIFrameWnd* main = GetMDIFrame();
        // Read before ShowWindow, because afterwards the MDI area may already name this frame as
        // the active one.
        CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
        ShowWindow(nCmdShow);
        if (main && active && active != this && main->MDIGetActive() != active)
            main->MDIActivate(active);
    } else {
        CMDIChildWnd::ActivateFrame(nCmdShow);
    }
    if (fitToContent)
        FitToContent();
    StorePlacement();
}

void CChildFrame::FitToContent() {
    // The content is the largest scrolled view in the window, however deep: its
    // extent and the part of it shown now.
    struct Content {
        CSize total;
        CRect shown;
    };
    const auto contentOf = [](CWnd* wnd, Content& content) {
        if (auto* scroll = dynamic_cast<CScrollView*>(wnd)) {
            content.total = scroll->GetTotalSize();
            scroll->GetViewClientRect(content.shown);
            return true;
        }
        if (auto* scroll = dynamic_cast<CTarnuScrollView*>(wnd)) {
            content.total = scroll->GetExtent();
            content.shown = scroll->GetScrollClientRect();
            return true;
        }
        return false;
    };
    Content largest{};
    std::vector<CWnd*> pending = GetChildWindows();
    // Walks the window tree with a stack instead of recursion. Areas are compared as long long,
    // since 60000 x 60000 is 3.6 billion and overflows a 32-bit LONG. The test is strict, so the
    // first of two equal areas is kept and an empty one is never taken.
    while (!pending.empty()) {
        CWnd* wnd = pending.back();
        pending.pop_back();
        Content content{};
        if (contentOf(wnd, content) && static_cast<long long>(content.total.cx) * content.total.cy >
                                           static_cast<long long>(largest.total.cx) * largest.total.cy)
            largest = content;
        for (CWnd* child : wnd->GetChildWindows())
            pending.push_back(child);
    }
    // Before the main window shows the area has no size to hold the window to.
    CMDIFrameWnd* main = GetMDIFrame();
    if (largest.total.cx <= 0 || largest.total.cy <= 0 || !main || !main->IsWindowVisible())
        return;
    CRect room;
    main->GetMDIClientRect(room);
    if (room.Width() < 8 || room.Height() < 8)
        return;
    WINDOWPLACEMENT placement;
    GetWindowPlacement(*this, &placement);
    const CRect frame = placement.rcNormalPosition;
    // What the frame needs beyond what the view shows now, held inside the area.
    constexpr LONG kSmallest = 120;
    // The difference between frame and shown part is kept as the border. A frame 400 wide showing
    // 380 of a content 700 wide gets 400 + 700 - 380 = 720; in an area 600 wide it stops at 600.
    const LONG width =
        std::clamp<LONG>(frame.Width() + largest.total.cx - largest.shown.Width(), kSmallest, room.Width());
    const LONG height =
        std::clamp<LONG>(frame.Height() + largest.total.cy - largest.shown.Height(), kSmallest, room.Height());
    // Moves the frame back only as far as needed to fit: with width 720 in an area 1000 wide, a
    // left edge at 300 becomes 280. The inner max keeps the upper bound from going below 0.
    const LONG x = std::clamp<LONG>(frame.left, 0, std::max<LONG>(0, room.Width() - width));
    const LONG y = std::clamp<LONG>(frame.top, 0, std::max<LONG>(0, room.Height() - height));
    MoveWindow(x, y, width, height);
}

void CChildFrame::StorePlacement() {
    // Before the first activation the window is not where it will be yet.
    if (!m_bPlaced || !m_pViewer || !SaveSizeAndPosition())
        return;
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacement(*this, &placement))
        return;
    SetWindowBounds(GetViewerType(), EncodeWindowPlacement(placement));
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // Set before the views are asked, so that a view can raise it through the record; set
    // afterwards, it would overwrite their answer.
    lpMMI->ptMinTrackSize.y = kChildFrameMinHeight;
    NotifyRecord note{lpMMI, 0};
    SendToViews(NOTIFY_MIN_SIZE, &note);
}

void CChildFrame::UpdateMinTrackSize() {
    MINMAXINFO info;
    OnGetMinMaxInfo(&info);
    ApplyMinTrackSize(*this, info);
}

UINT CChildFrame::OnHelpHitTest() const {
    return m_pViewer ? GetViewerHelpContext(GetViewerType()) : 0;
}

void CChildFrame::OnSize(UINT nType, int cx, int cy) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    StorePlacement();
}

void CChildFrame::OnMove(int x, int y) {
    CMDIChildWnd::OnMove(x, y);
    StorePlacement();
}

void CChildFrame::OnClose() {
    // A computation pumping messages may be working on this window's document.
    if (CSearchProgress::IsTaskRunning()) {
        MessageBeep(0);
        return;
    }
    // Closed by the user, the window does not reopen with the sequence.
    MarkStartupWindowInList(GetStartupWindowList(), GetStartupWindowCode(GetViewerType()), false);
    // This window type closes only if a view agrees: m_second starts at 0, so without an answer
    // the window stays open.
    if (GetViewerType() == VT_DATABASE) {
        NotifyRecord note{nullptr, 0};
        SendToViews(NOTIFY_QUERY_CLOSE, &note);
        if (note.m_second)
            DestroyWindow();
        return;
    }
    CMDIChildWnd::OnClose();
}

void CChildFrame::OnDestroy() {
    // Has to run before the base handling, while the window and its viewer link can still supply
    // the placement and the type.
    StorePlacement();
    CMDIChildWnd::OnDestroy();
}
