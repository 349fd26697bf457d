/*
 * Lets the user pick one of two curve styles by showing a frame around the chosen sample. Both
 * frames are placed when the dialog opens, and from then on Toggle alone swaps them. Clicks reach
 * it through Choose, Tab directly, so m_style and the visible frame stay in step.
 */
#include "analyses/graphs/style_dlg.h"

#include "platform/ui/button.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNAMIC(CStyleDlg, CDialog)

CStyleDlg::CStyleDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

BOOL CStyleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* sample = dynamic_cast<CStatic*>(GetDlgItem(kSample0)))
        sample->SetBitmap(m_pSample0);
    if (auto* sample = dynamic_cast<CStatic*>(GetDlgItem(kSample1)))
        sample->SetBitmap(m_pSample1);
    // Each frame stands 5 pixels around its sample.
    const UINT pairs[2][2] = {{kFrame0, kSample0}, {kFrame1, kSample1}};
    // The frames are fitted after the bitmaps are set, since a static control may take its
    // picture's size. A sample at 20 to 80 gets a frame from 15 to 85.
    for (const auto& pair : pairs) {
        CWnd* frame = GetDlgItem(static_cast<int>(pair[0]));
        CWnd* sample = GetDlgItem(static_cast<int>(pair[1]));
        if (!frame || !sample)
            continue;
        CRect rect;
        sample->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.InflateRect(5, 5);
        frame->MoveWindow(&rect);
    }
    if (CWnd* frame = GetDlgItem(m_style == 1 ? kFrame1 : kFrame0))
        frame->ShowWindow(SW_SHOW);
    return TRUE;
}

void CStyleDlg::Toggle() {
    if (CWnd* shown = GetDlgItem(m_style == 1 ? kFrame1 : kFrame0))
        shown->ShowWindow(SW_HIDE);
    m_style = m_style == 1 ? 0 : 1;
    if (CWnd* frame = GetDlgItem(m_style == 1 ? kFrame1 : kFrame0))
        frame->ShowWindow(SW_SHOW);
}

void CStyleDlg::Choose(BYTE style) {
    if (style != m_style)
        Toggle();
}

BOOL CStyleDlg::PreTranslateMessage(MSG* pMsg) {
    // Tab is caught before the dialog's own keyboard handling, which would move the focus instead.
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        Toggle();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CStyleDlg::OnCommand(UINT nID) {
    if (nID == kSample0 || nID == kSample1) {
        Choose(nID == kSample0 ? 0 : 1);
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}
