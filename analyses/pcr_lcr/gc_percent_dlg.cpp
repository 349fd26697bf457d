/*
 * Asks for a GC percentage from 0 to 100, with a default that a button can restore. AskGCPercent
 * fills the dialog before running it, and CAnalysisDialogs offers the same question as a dialog
 * service.
 */
#include "analyses/pcr_lcr/gc_percent_dlg.h"

#include <algorithm>

#include "app/documents/sequence_doc.h"
#include "platform/core/message_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNAMIC(CGCPercentDlg, CDialog)

CGCPercentDlg::CGCPercentDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CGCPercentDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The entry goes through a local copy, so m_value changes only after the range check; a failed
    // check leaves by an exception, as in MFC.
    short value = m_value;
    DDX_Text(pDX, kValueEdit, value);
    DDV_MinMaxShort(pDX, value, 0, 100);
    m_value = value;
}

BOOL CGCPercentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // One of the three texts is shown according to the label; an unknown label hides them all.
    const UINT shown = m_case == 'B' ? kBothText : m_case == 'U' ? kUpperText : m_case == 'L' ? kLowerText : 0;
    for (const UINT id : {kBothText, kUpperText, kLowerText})
        if (CWnd* text = GetDlgItem(static_cast<int>(id)))
            text->ShowWindow(id == shown ? SW_SHOW : SW_HIDE);
    return TRUE;
}

BOOL CGCPercentDlg::OnCommand(UINT nID) {
    if (nID == kDefaultButton) {
        m_value = m_default;
        UpdateData(FALSE);
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

int AskGCPercent(char label, int defaultGC) {
    CWinApp* app = AfxGetApp();
    CGCPercentDlg dlg(app ? app->m_pMainWnd : nullptr);
    // Clamping keeps the default within the dialog's own range: 130 becomes 100.
    const auto byDefault = static_cast<std::int16_t>(std::clamp(defaultGC, 0, 100));
    dlg.m_value = byDefault;
    dlg.m_default = byDefault;
    dlg.m_case = label;
    // Escape and the close box leave the value of the last successful exchange,
    // which is the default unless OK took the entry.
    if (dlg.DoModal() != IDOK)
        return byDefault;
    return dlg.m_value;
}

int CAnalysisDialogs::AskUnknownPartGC(char label, int defaultGC) {
    return AskGCPercent(label, defaultGC);
}
