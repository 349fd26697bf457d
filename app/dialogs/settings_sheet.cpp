/*
 * Rearranges a property sheet's button row after the base class has created it, by moving two
 * buttons into the rectangles of two hidden ones.
 */
#include "app/dialogs/settings_sheet.h"

#include "platform/core/message_box.h"

IMPLEMENT_DYNAMIC(CSettingsSheet, CPropertySheet)

BOOL CSettingsSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    CWnd* help = GetDlgItem(IDHELP);
    // If one of the four buttons is missing, the row stays as created.
    if (ok && cancel && apply && help) {
        CRect applyRect;
        CRect helpRect;
        apply->GetWindowRect(&applyRect);
        help->GetWindowRect(&helpRect);
        ScreenToClient(&applyRect);
        ScreenToClient(&helpRect);
        apply->ShowWindow(SW_HIDE);
        help->ShowWindow(SW_HIDE);
        ok->MoveWindow(&applyRect);
        cancel->MoveWindow(&helpRect);
    }
    return result;
}
