#pragma once
// The frame of a sequence editor window: a child frame with the dialog bar (position
// number, selection, group slider, READ) and the status bar (clipboard text, edit
// mode, alphabet). It turns the bars' events and Escape into notifications to its
// views, asks its view before closing and closes a new document with its last edit
// window.
#include "app/viewers/child_frame.h"
#include "editor/windows/edit_dialog_bar.h"
#include "editor/windows/edit_status_bar.h"

class CEditFrame : public CChildFrame {
    DECLARE_DYNCREATE(CEditFrame)
public:
    // The position field's number becomes the viewer's edited position and the views
    // hear NOTIFY_NUMBERING_CHANGED; FALSE, with report its message shown, when the
    // field does not hold a non-zero whole number, or (with report) while another
    // message is pending. TRUE without a field or a viewer.
    BOOL ApplyPositionEdit(BOOL report);

    CEditDialogBar& GetDialogBar() { return m_dialogBar; }
    CEditStatusBar& GetStatusBar() { return m_statusBar; }
    // Nothing before the bars exist.
    void ShowModes(UINT alphabetId, UINT modeId);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    // Coming to the front or leaving it, the view takes the focus back or notes it.
    void OnMDIActivate(BOOL bActivate, CMDIChildWnd* pActivateWnd, CMDIChildWnd* pDeactivateWnd) override;
    // While the frame loses the activation: its window that had the focus.
    CWnd* FocusOnLeaving() const;

protected:
    int OnCreate() override;
    void OnClose() override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The focus is on a window of this frame.
    bool FocusInFrame() const;

    CEditDialogBar m_dialogBar;
    CEditStatusBar m_statusBar;
};
