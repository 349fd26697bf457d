/*
 * Shows two radio groups for a source and a target table; ChooseMemoryTables starts them on the
 * caller's values and writes back only on OK, so a cancel leaves both arguments unchanged.
 */
#include "search/windows/table_copy_dlg.h"

#include "platform/core/message_box.h"
#include "platform/ui/data_exchange.h"

IMPLEMENT_DYNAMIC(CTableCopyDlg, CDialog)

CTableCopyDlg::CTableCopyDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CTableCopyDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_TC_FROM_R1, m_from);
    DDX_Radio(pDX, IDC_TC_TO_R1, m_to);
}

BOOL ChooseMemoryTables(int& from, int& to) {
    CTableCopyDlg dialog;
    dialog.m_from = from;
    dialog.m_to = to;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    from = dialog.m_from;
    to = dialog.m_to;
    return TRUE;
}
