/*
 * Runs the main window from creation to destruction and passes its timers on to the documents.
 * Creation publishes the relay as the application hub and builds the toolbar and status bar;
 * destruction stores the placement and withdraws the hub. Closing and command routing both ask
 * first whether a computation is running, and refuse if so. The stored placement is applied by a
 * separate call, which hands the show command back to the caller.
 */
#include "app/shell/main_frame.h"

#include "app/dialogs/search_progress.h"
#include "app/shell/application_hub.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/settings_access.h"
#include "platform/core/string_table.h"
#include "platform/ui/system.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {

// Pane 0 is the message pane; 1 and 3 are narrow label panes, 2 and 4 the wider text panes for
// value and position.
constexpr UINT kIndicators[] = {ID_SEPARATOR, IDS_STATUS_BLANK, IDS_STATUS_BLANK, IDS_STATUS_BLANK, IDS_STATUS_BLANK};
constexpr int kLabelWidth = 22;
constexpr int kTextWidth = 70;

// The buttons of the main toolbar: New, Open, Save; Cut, Copy, Paste; Print; About
// and context help.
const ToolBarResource kMainToolBar = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664, 57669};

// Turns a missing string into an empty one, so callers can pass the result on without a null
// check.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

bool SaveSizeAndPosition() {
    const CParameters* settings = GetGlobalParameters();
    return settings && settings->m_saveSizeAndPosition;
}

}  // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

CMainFrame* GetMainFrame() {
    CWinApp* app = AfxGetApp();
    // The cast gives nullptr both for no main window and for one of another class.
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

int CMainFrame::OnCreate() {
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    SetApplicationHub(&m_relay);
    // A toolbar resource registered earlier under this id is kept; the built-in button list only
    // fills the gap.
    if (!FindToolBarResource(IDR_MAINFRAME))
        RegisterToolBarResource(IDR_MAINFRAME, kMainToolBar);
    // Returning -1 makes the creation of the window fail, so a missing bar stops the frame from
    // opening.
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // Odd panes get the label width of 22 and even panes the text width of 70.
    for (int pane = 1; pane <= 4; ++pane)
        m_wndStatusBar.SetPaneInfo(pane, IDS_STATUS_BLANK, SBPS_NOBORDERS, pane % 2 ? kLabelWidth : kTextWidth);
    for (int pane = 1; pane <= 4; ++pane)
        m_wndStatusBar.SetPaneText(pane, "", FALSE);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableFrameDocking(*this, CBRS_ALIGN_ANY);
    DockControlBar(*this, &m_wndToolBar);
    return 0;
}

// Clearing all four panes first means a switch from value and position to position only leaves no
// old value behind.
void CMainFrame::SetStatusMode(BYTE kind, BYTE labelMode) {
    for (int pane = 1; pane <= 4; ++pane)
        m_wndStatusBar.SetPaneText(pane, "", FALSE);
    switch (kind) {
        case STATUS_NOTHING:
            m_wndStatusBar.SetPaneStyle(2, SBPS_NOBORDERS);
            m_wndStatusBar.SetPaneStyle(4, SBPS_NOBORDERS);
            break;
        case STATUS_POSITION:
            m_wndStatusBar.SetPaneStyle(2, SBPS_NOBORDERS);
            m_wndStatusBar.SetPaneText(3, Text(IDS_STATUS_POS), FALSE);
            m_wndStatusBar.SetPaneStyle(4, SBPS_NORMAL);
            break;
        case STATUS_VALUE_POSITION:
            m_wndStatusBar.SetPaneStyle(2, SBPS_NORMAL);
            m_wndStatusBar.SetPaneText(3, Text(IDS_STATUS_POS), FALSE);
            m_wndStatusBar.SetPaneStyle(4, SBPS_NORMAL);
            break;
        default: break;
    }
    for (int pane = 1; pane <= 4; ++pane) {
        CRect rect;
        m_wndStatusBar.GetItemRect(pane, rect);
        // The repaint is skipped while the status bar has no widget.
        if (m_wndStatusBar.GetWidget())
            m_wndStatusBar.InvalidateRect(rect);
    }
    m_wndStatusBar.m_labelMode = labelMode;
}

void CMainFrame::SetStatusValues(const char* valueText, const char* positionText) {
    // Only a changed text repaints, so the panes do not flicker while the cursor moves.
    const CString value(valueText ? valueText : "");
    const CString position(positionText ? positionText : "");
    if (m_wndStatusBar.GetPaneText(2) != value)
        m_wndStatusBar.SetPaneText(2, value);
    if (m_wndStatusBar.GetPaneText(4) != position)
        m_wndStatusBar.SetPaneText(4, position);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    CMDIFrameWnd::OnTimer(nIDEvent);
    // The timer is stopped before the notification, so a subscriber that starts the same id again
    // while handling it keeps its new timer.
    KillTimer(nIDEvent);
    m_relay.Notify(static_cast<UINT>(nIDEvent), nullptr);
}

void CMainFrame::OnClose() {
    // Quitting would pull the documents from under a computation that pumps messages.
    if (CSearchProgress::IsTaskRunning()) {
        MessageBeep(0);
        return;
    }
    const CParameters* settings = GetGlobalParameters();
    // The order matters: the work file is written only when a writer is set and the setting is on,
    // and a failed write returns before the base class closes anything.
    if (m_saveWork && settings && settings->m_saveProgramState && !m_saveWork())
        return;
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
    WINDOWPLACEMENT placement;
    // The placement is read before the base class handles the destruction, while the window can
    // still report it.
    if (m_bKeepPlacement && SaveSizeAndPosition() && GetWindowPlacement(*this, &placement)) {
        const WindowPlacementBytes bytes = EncodeWindowPlacement(placement);
        SetSettingsSection(kMainWindowSection);
        WriteSettingBinary(Text(IDS_MAIN_WINDOW_PLACEMENT), bytes.data(), static_cast<UINT>(bytes.size()));
        SaveBarState(*this, Text(IDS_MAIN_WINDOW_STATE));
    }
    CMDIFrameWnd::OnDestroy();
    // The hub is cleared only if it is still this frame's relay, so one set by someone else in the
    // meantime survives. Clearing it keeps later callers from reaching a relay that is about to go
    // away.
    if (GetApplicationHub() == &m_relay)
        SetApplicationHub(nullptr);
}

int CMainFrame::RestorePlacement() {
    if (!SaveSizeAndPosition())
        return -1;
    std::vector<BYTE> bytes;
    SetSettingsSection(kMainWindowSection);
    WINDOWPLACEMENT placement;
    // A missing value and one that does not decode end the same way, with -1 and nothing applied.
    if (!GetSettingBinary(Text(IDS_MAIN_WINDOW_PLACEMENT), bytes) ||
        !DecodeWindowPlacement(bytes.data(), static_cast<UINT>(bytes.size()), placement))
        return -1;
    // The stored command is saved before SW_HIDE overwrites it; a window stored as maximized is
    // placed hidden here, and SW_SHOWMAXIMIZED is returned for the caller to show it with.
    const UINT showCmd = placement.showCmd;
    // The window shows when the application shows it, with the command given back.
    placement.showCmd = SW_HIDE;
    // If the placement is refused, the toolbar state is not loaded either and the window is to
    // open maximized.
    if (!SetWindowPlacement(*this, &placement))
        return SW_SHOWMAXIMIZED;
    LoadBarState(*this, Text(IDS_MAIN_WINDOW_STATE));
    if (showCmd == SW_SHOWNORMAL || showCmd == SW_SHOWMAXIMIZED)
        return static_cast<int>(showCmd);
    return SW_SHOWMINNOACTIVE;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // While a computation pumps messages, a command that reaches the program (one
    // posted before, say) could close its document or window, open a file or start a
    // second task: every command is refused until the task has ended.
    if (CSearchProgress::RefuseCommandDuringTask(pCmdUI))
        return TRUE;
    // The control bars get the command before the usual MDI routing, and one they handle goes no
    // further.
    if (RouteBarCommand(*this, nID, pCmdUI))
        return TRUE;
    return CMDIFrameWnd::OnCmdMsg(nID, pCmdUI);
}
