/*
 * Hosts the dialog bar and the status bar of an edit window and passes what happens in them to the
 * views. A change in the position field is applied quietly while typing and checked with a message
 * when the field loses the focus; a refused entry brings the focus back through a posted message.
 * The slider, READ and Escape become notifications. Closing first asks the views, which answer in
 * the record they are sent.
 */
#include "editor/windows/edit_frame.h"

#include "app/dialogs/numeric_entry.h"
#include "app/documents/tarnu_doc.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/error_code.h"
#include "editor/windows/edit_viewer.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/edit.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNCREATE(CEditFrame, CChildFrame)

namespace {

// Posted when the position field was left without a number.
constexpr UINT WM_REFOCUS_POSITION = WM_USER + 40;

}  // namespace

int CEditFrame::OnCreate() {
    if (CChildFrame::OnCreate() == -1)
        return -1;
    if (!m_dialogBar.Create(this, CEditDialogBar::kTemplateId, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_statusBar.CreateInFrame(this))
        return -1;
    // The bar sends its Tab notification through its owner and needs a CChildFrame there.
    m_dialogBar.SetOwner(this);
    // Needs the controls that Create has made from the template.
    m_dialogBar.InitControls();
    m_dialogBar.SetBarStyle(m_dialogBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_dialogBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableFrameDocking(*this, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(*this, &m_dialogBar);
    return 0;
}

void CEditFrame::ShowModes(UINT alphabetId, UINT modeId) {
    if (m_statusBar.GetWidget())
        m_statusBar.SetModePanes(alphabetId, modeId);
}

BOOL CEditFrame::ApplyPositionEdit(BOOL report) {
    // A message already pending must not be replaced by this one. The quiet check while typing
    // skips this test.
    if (report && GetErrorCode() != 0)
        return FALSE;
    auto* viewer = dynamic_cast<CEditViewer*>(GetViewer());
    if (!viewer || !m_dialogBar.GetWidget())
        return TRUE;
    LONG number = 0;
    LONG code = 0;
    if (!ParseLong(m_dialogBar.GetPositionText(), number)) {
        // The parser sets the code itself; it is shown below with report only.
        ClearErrorCode();
        // Text that is no number gets 14 and a zero gets 9, so the two failures show different
        // messages; 12 leaves the code at 0 and is applied.
        code = 14;
    } else if (number == 0) {
        code = 9;
    }
    if (code == 0) {
        // Set before the notification goes out, so a view that reacts to it finds the new number
        // in the viewer.
        viewer->SetEditedPosition(number);
        SendToViews(NOTIFY_NUMBERING_CHANGED, nullptr);
        return TRUE;
    }
    if (report) {
        SetErrorCode(code);
        ShowErrorMessage();
        // A code left standing would make the next call with report return at the check on top.
        ClearErrorCode();
    }
    return FALSE;
}

bool CEditFrame::FocusInFrame() const {
    // Begins with the focused window itself, so focus on the frame counts too; no focus gives
    // false.
    for (const CWnd* wnd = CWnd::GetFocus(); wnd; wnd = wnd->GetParent())
        if (wnd == this)
            return true;
    return false;
}

BOOL CEditFrame::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == CEditDialogBar::kPosition && nCode == EN_CHANGE) {
        // The result is ignored because a half-typed entry, such as an empty field, is no mistake
        // yet.
        ApplyPositionEdit(FALSE);
        return TRUE;
    }
    // The focus is fetched back only if it went to another window of this frame; a switch
    // elsewhere is left alone.
    if (nID == CEditDialogBar::kPosition && nCode == EN_KILLFOCUS) {
        // The field takes the focus back once it has finished losing it, which would
        // drop the selection made now.
        if (!ApplyPositionEdit(TRUE) && FocusInFrame())
            PostMessage(WM_REFOCUS_POSITION);
        return TRUE;
    }
    if (nID == CEditDialogBar::kSlider) {
        // ReadGroup also updates the bar's stored group. The note carries the group and not the
        // position: slider position 2 sends 3.
        NotifyRecord note{nullptr, static_cast<LONG>(m_dialogBar.ReadGroup())};
        SendToViews(NOTIFY_EDIT_GROUPING, &note);
        return TRUE;
    }
    return CChildFrame::OnControlNotify(nID, nCode, pCtrl);
}

LRESULT CEditFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_REFOCUS_POSITION) {
        if (auto* field = dynamic_cast<CEdit*>(m_dialogBar.GetDlgItem(static_cast<int>(CEditDialogBar::kPosition)))) {
            field->SetFocus();
            // Selects the whole entry, so the next typing replaces it.
            field->SetSel(0, -1);
            field->ScrollCaret();
        }
        return 0;
    }
    return CChildFrame::WindowProc(message, wParam, lParam);
}

BOOL CEditFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (nID == CEditDialogBar::kRead) {
        // With a CCmdUI the call only asks for the button's state; without one it is the command
        // itself.
        if (pCmdUI)
            pCmdUI->Enable(TRUE);
        else
            SendToViews(NOTIFY_READBACK_START, nullptr);
        return TRUE;
    }
    return CChildFrame::OnCmdMsg(nID, pCmdUI);
}

void CEditFrame::OnMDIActivate(BOOL bActivate, CMDIChildWnd* pActivateWnd, CMDIChildWnd* pDeactivateWnd) {
    CChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (CView* view = GetActiveView())
        view->OnActivateView(bActivate, view, view);
}

CWnd* CEditFrame::FocusOnLeaving() const {
    if (FocusInFrame())
        return CWnd::GetFocus();
    // The area has taken it away already.
    CMDIFrameWnd* main = GetMDIFrame();
    return main ? main->GetLastChildFocus() : nullptr;
}

BOOL CEditFrame::PreTranslateMessage(MSG* pMsg) {
    // The key is not used up here: it goes on to the base class after the notification.
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        SendToViews(NOTIFY_READBACK_STOP, nullptr);
    return CChildFrame::PreTranslateMessage(pMsg);
}

void CEditFrame::OnClose() {
    // Starts as consent; a view that sets the second value to 0 keeps the window open.
    NotifyRecord note{nullptr, 1};
    SendToViews(NOTIFY_QUERY_CLOSE, &note);
    if (!note.m_second)
        return;
    CDocViewer* viewer = GetViewer();
    CTarnuDoc* doc = viewer ? viewer->GetDocument() : nullptr;
    // Here the document is closed as a whole, and the return keeps the frame's own closing from
    // running after it.
    if (doc && viewer->GetType() == VT_EDIT_NEW && doc->GetCloseWithLastWindow()) {
        doc->OnCloseDocument();
        return;
    }
    CChildFrame::OnClose();
}
