/*
 * Runs the Find dialogs for nucleic acid and protein patterns. The shared base supplies the
 * filtered pattern field and keeps the mismatch label in singular or plural as the number is
 * typed; each derived dialog picks its template and alphabet and moves the values between controls
 * and members. The caller sets the members beforehand and reads them afterwards, as no search
 * happens here.
 */
#include "editor/windows/find_dialogs.h"

#include <cstdlib>
#include <string>

#include "editor/editor_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"

CSearchPatternDlg::CSearchPatternDlg(UINT nIDTemplate, CWnd* pParent, AlphabetType alphabet)
    : CDialog(nIDTemplate, pParent), m_alphabet(alphabet) {}

CWnd* CSearchPatternDlg::GetControlObject(const DialogControl& control) {
    return control.id == IDC_FIND_PATTERN ? &m_patternField : nullptr;
}

// The base call comes first, since the label is worked out from what the mismatch field already
// holds.
BOOL CSearchPatternDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_patternField.SetAlphabet(m_alphabet);
    UpdateMismatchLabel();
    return TRUE;
}

BOOL CSearchPatternDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == IDC_FIND_MISMATCHES && nCode == EN_CHANGE) {
        UpdateMismatchLabel();
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}

void CSearchPatternDlg::UpdateMismatchLabel() {
    // Seven characters at most are read, which keeps the number well within a long. "1" and "01"
    // give the singular; an empty field counts as 0 and gives the plural.
    const std::string text = std::string(GetDlgItemText(IDC_FIND_MISMATCHES).c_str()).substr(0, 7);
    const bool one = std::atol(text.c_str()) == 1;
    const char* label = LookupString(one ? IDS_MISMATCH : IDS_MISMATCHES);
    SetDlgItemText(IDC_FIND_MISMATCH_LABEL, label ? label : "");
}

CSearchNucleicDlg::CSearchNucleicDlg(CWnd* pParent) : CSearchPatternDlg(IDD_SEARCH_NUCLEIC, pParent, 1) {}

void CSearchNucleicDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND_PATTERN, m_pattern);
    DDX_Check(pDX, IDC_FIND_TRANSLATE, m_translateAmbiguous);
    DDX_Check(pDX, IDC_FIND_WRAP, m_wrap);
    // The local starts with the member's value, so copying it back is harmless when the exchange
    // fills the controls.
    short mismatches = m_mismatches;
    DDX_Text(pDX, IDC_FIND_MISMATCHES, mismatches);
    m_mismatches = mismatches;
}

CSearchProteinDlg::CSearchProteinDlg(CWnd* pParent) : CSearchPatternDlg(IDD_SEARCH_PROTEIN, pParent, 4) {}

void CSearchProteinDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND_PATTERN, m_pattern);
    short mismatches = m_mismatches;
    DDX_Text(pDX, IDC_FIND_MISMATCHES, mismatches);
    m_mismatches = mismatches;
    DDX_Check(pDX, IDC_FIND_WRAP, m_wrap);
}
