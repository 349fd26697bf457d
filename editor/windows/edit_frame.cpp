#include "editor/windows/edit_frame.h"

#include "app/documents/tarnu_doc.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/doc_viewer.h"

IMPLEMENT_DYNCREATE(CEditFrame, CChildFrame)

BOOL CEditFrame::ApplyPositionEdit(BOOL) {
    // The dialog bar's position field comes with the bar; without it there is nothing
    // to apply.
    return TRUE;
}

void CEditFrame::ShowModes(UINT alphabetId, UINT modeId) {
    m_alphabetPane = alphabetId;
    m_modePane = modeId;
}

BOOL CEditFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        SendToViews(NOTIFY_READBACK_STOP, nullptr);
    return CChildFrame::PreTranslateMessage(pMsg);
}

void CEditFrame::OnClose() {
    NotifyRecord note{nullptr, 1};
    SendToViews(NOTIFY_QUERY_CLOSE, &note);
    if (!note.m_second)
        return;
    CDocViewer* viewer = GetViewer();
    CTarnuDoc* doc = viewer ? viewer->GetDocument() : nullptr;
    if (doc && viewer->GetType() == VT_EDIT_NEW && doc->GetCloseWithLastWindow()) {
        doc->OnCloseDocument();
        return;
    }
    CChildFrame::OnClose();
}
