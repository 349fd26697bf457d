#pragma once
// The program's MDI main window. Its relay is the application hub: documents
// subscribe to it, and the frame sends each timer's id through it as a notification
// (every timer of the program is one-shot). It carries the toolbar and the status bar
// whose value and position panes the graph, LCR, multiplexing and editor windows set,
// and keeps its placement and toolbar state in the profile.
#include <functional>

#include "app/shell/app_ids.h"
#include "app/shell/main_status_bar.h"
#include "app/shell/notifier.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/tool_bar.h"

// Status kinds of SetStatusMode.
constexpr BYTE STATUS_NOTHING = 0;
constexpr BYTE STATUS_POSITION = 1;
constexpr BYTE STATUS_VALUE_POSITION = 2;

// The section the placement value is kept in, with the per-type placements.
constexpr const char* kMainWindowSection = "Size & Position";

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The application hub.
    CNotifyRelay& GetRelay() { return m_relay; }
    CMainStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CToolBar& GetToolBar() { return m_wndToolBar; }

    // Clears panes 1 to 4, then shows by kind: 0 nothing, 1 the position only, 2 the
    // value and the position; any other kind only clears. The label mode is kept for
    // the value's label.
    void SetStatusMode(BYTE kind, BYTE labelMode);
    // Each pane is set only when its text differs from the one shown.
    void SetStatusValues(const char* valueText, const char* positionText);

    // Run from the close before the documents close: writes the automatic work file
    // when [SaveProgramState] is on. The application sets it; FALSE (a failed write,
    // reported by the writer) keeps the window open.
    void SetSaveWorkOnClose(std::function<BOOL()> saveWork) { m_saveWork = std::move(saveWork); }
    // A window that was never shown (the print verb) keeps the stored placement.
    void ForgetPlacement() { m_bKeepPlacement = FALSE; }

    // Start-up: applies [Main_Window_Placement] and the toolbar state when
    // [SaveSizeAndPosition] is on and the placement reads. The result is the show
    // command the window should take: normal or maximized as stored, minimized
    // without activation otherwise; -1 when nothing was applied.
    int RestorePlacement();

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    CNotifyRelay m_relay;
    CMainStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    std::function<BOOL()> m_saveWork;
    BOOL m_bKeepPlacement = TRUE;
};

// The application's main window when it is the main frame; nullptr otherwise.
CMainFrame* GetMainFrame();
