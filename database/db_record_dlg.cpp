/*
 * Edits one record in a modal dialog. The record's fields are copied into members when the dialog
 * opens, exchanged with the controls while it runs, and written back only when OK is accepted, so
 * a cancelled dialog leaves the record untouched. Day and month are zero-based list positions in
 * the members but one-based in the record. The day list depends on month and year, and OK stays
 * disabled until the texts suffice.
 */
#include "database/db_record_dlg.h"

#include "database/database_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"

CDBRecordDlg::CDBRecordDlg(CWnd* pParent) : CDialog(IDD_DB_RECORD, pParent) {}

// Month is zero-based; one outside 0 to 11 gets 31 days. For February (1), 2000 gives 29 because
// it divides by 400, while 1900 gives 28.
int CDBRecordDlg::DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 0 || month > 11)
        return 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month] + (month == 1 && leap ? 1 : 0);
}

// Hands out the member edit for the sequence field, so the alphabet set on that member applies to
// the control on screen.
CWnd* CDBRecordDlg::GetControlObject(const DialogControl& control) {
    return control.id == IDC_DB_SEQUENCE ? &m_sequenceEdit : CDialog::GetControlObject(control);
}

void CDBRecordDlg::FillDays() {
    auto* days = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DB_DAY));
    const int count = DaysInMonth(m_month, m_year);
    // A day the new month lacks falls back to the first: position 30 (the 31st) with a count of 28
    // becomes 0.
    if (m_day >= count)
        m_day = 0;
    if (!days)
        return;
    days->ResetContent();
    for (int d = 1; d <= count; ++d) {
        CString text;
        text.Format("%d", d);
        days->AddString(text);
    }
}

BOOL CDBRecordDlg::OnInitDialog() {
    const DBRecord& r = *m_pRecord;
    // A stored 0 means no date part, and shows as the first entry.
    m_day = r.m_day > 0 ? r.m_day - 1 : 0;
    m_month = r.m_month > 0 ? r.m_month - 1 : 0;
    m_year = static_cast<short>(r.m_year);
    m_id = r.m_id ? r.m_id : "";
    m_sequence = r.m_sequence ? r.m_sequence : "";
    m_reference = r.m_reference ? r.m_reference : "";
    m_comments = r.m_comments ? r.m_comments : "";
    m_sequenceEdit.SetAlphabet(static_cast<AlphabetType>(1));
    if (auto* months = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DB_MONTH)))
        for (UINT id = IDS_DB_MONTH_FIRST; id <= IDS_DB_MONTH_LAST; ++id) {
            const char* name = LookupString(id);
            months->AddString(name ? name : "");
        }
    // The lists must be filled before the base call, whose data exchange selects entries in them.
    FillDays();
    CDialog::OnInitDialog();
    CString caption = GetWindowText();
    CString number;
    number.Format("%ld", static_cast<long>(r.m_number));
    caption += number;
    SetWindowText(caption);
    UpdateOk();
    if (m_id.IsEmpty()) {
        GotoDlgCtrl(GetDlgItem(IDC_DB_ID));
        // FALSE keeps the focus just placed on the empty id field.
        return FALSE;
    }
    return TRUE;
}

void CDBRecordDlg::DoDataExchange(CDataExchange* pDX) {
    auto* days = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DB_DAY));
    auto* months = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DB_MONTH));
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected the index is negative, and the member keeps its earlier value.
        if (days && days->GetCurSel() >= 0)
            m_day = days->GetCurSel();
        if (months && months->GetCurSel() >= 0)
            m_month = months->GetCurSel();
    } else {
        if (days)
            days->SetCurSel(m_day);
        if (months)
            months->SetCurSel(m_month);
    }
    DDX_Text(pDX, IDC_DB_YEAR, m_year);
    DDX_Text(pDX, IDC_DB_ID, m_id);
    DDX_Text(pDX, IDC_DB_SEQUENCE, m_sequence);
    DDX_Text(pDX, IDC_DB_REFERENCE, m_reference);
    DDX_Text(pDX, IDC_DB_COMMENTS, m_comments);
    if (!pDX->m_bSaveAndValidate)
        if (CWnd* length = GetDlgItem(IDC_DB_LENGTH)) {
            CString text;
            text.Format("%d", m_sequence.GetLength());
            length->SetWindowText(text);
        }
}

void CDBRecordDlg::UpdateOk() {
    if (CWnd* ok = GetDlgItem(1))
        ok->EnableWindow(m_sequence.GetLength() >= 2 && !m_id.IsEmpty());
}

BOOL CDBRecordDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    // Reads just the two fields that decide OK, without running the whole exchange on each
    // keystroke.
    const auto take = [this] {
        if (CWnd* w = GetDlgItem(IDC_DB_ID))
            m_id = w->GetWindowText();
        if (CWnd* w = GetDlgItem(IDC_DB_SEQUENCE))
            m_sequence = w->GetWindowText();
    };
    if (nID == IDC_DB_MONTH && nCode == CBN_SELCHANGE) {
        // Fetch the new month first, then rebuild the days; the rebuild drops the selection, which
        // the last call restores.
        UpdateData(TRUE);
        FillDays();
        UpdateData(FALSE);
        return TRUE;
    }
    if ((nID == IDC_DB_SEQUENCE || nID == IDC_DB_ID) && nCode == EN_CHANGE) {
        take();
        if (nID == IDC_DB_SEQUENCE)
            if (CWnd* length = GetDlgItem(IDC_DB_LENGTH)) {
                CString text;
                text.Format("%d", m_sequence.GetLength());
                length->SetWindowText(text);
            }
        UpdateOk();
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}

void CDBRecordDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    DBRecord& r = *m_pRecord;
    r.m_day = static_cast<BYTE>(m_day + 1);
    r.m_month = static_cast<BYTE>(m_month + 1);
    r.m_year = static_cast<WORD>(m_year);
    // The record owns its texts, so the old ones are released before the pointers are replaced.
    FreeDBRecordStrings(r);
    r.m_id = CopyDBText(m_id);
    r.m_sequence = CopyDBText(m_sequence);
    r.m_reference = CopyDBText(m_reference);
    r.m_comments = CopyDBText(m_comments);
    EndDialog(1);
}

BOOL RunRecordDialog(CWnd* parent, DBRecord& record) {
    CDBRecordDlg dialog(parent);
    dialog.m_pRecord = &record;
    // OnOK ends the dialog with 1, so other results count as cancelled.
    return dialog.DoModal() == 1;
}
