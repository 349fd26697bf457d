/*
 * Asks for one integer and shows the permitted range beside it. The base class does the exchange,
 * the range check and the range text; the derived dialogs supply a template, and the position
 * dialog also refuses zero.
 */
#include "app/dialogs/number_entry_dlg.h"

#include "app/dialogs/numeric_entry.h"
#include "platform/ui/data_exchange.h"

IMPLEMENT_DYNAMIC(CNumberEntryDlg, CDialog)
IMPLEMENT_DYNAMIC(CCurrentPositionDlg, CNumberEntryDlg)
IMPLEMENT_DYNAMIC(CCurrentTarnuLengthDlg, CNumberEntryDlg)

CNumberEntryDlg::CNumberEntryDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CNumberEntryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER_VALUE, m_value);
    DDV_MinMaxLong(pDX, m_value, m_minimum, m_maximum);
}

BOOL CNumberEntryDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    // The template's text is the format of the range (two "%ld").
    const CString format = GetDlgItemText(IDC_NUMBER_RANGE);
    CString range;
    range.Format(format.c_str(), static_cast<long>(m_minimum), static_cast<long>(m_maximum));
    // The result overwrites the format in the control, so the format has to be read before this.
    SetDlgItemText(IDC_NUMBER_RANGE, range.c_str());
    return result;
}

CCurrentPositionDlg::CCurrentPositionDlg(CWnd* pParent) : CNumberEntryDlg(IDD_CURRENT_POSITION, pParent) {}

void CCurrentPositionDlg::DoDataExchange(CDataExchange* pDX) {
    // The base call comes first because it reads m_value. A range of -5 to 5 lets 0 through, and
    // the next check then refuses it.
    CNumberEntryDlg::DoDataExchange(pDX);
    DDV_NonZero(pDX, m_value);
}

CCurrentTarnuLengthDlg::CCurrentTarnuLengthDlg(CWnd* pParent) : CNumberEntryDlg(IDD_CURRENT_TARNU_LENGTH, pParent) {}
