/*
 * Edits the four conditions in member copies and writes them to the caller's record on OK.
 * UpdateData moves values between the members and the fields, and DoDataExchange checks them on
 * the way in. Leaving an edit validates all the fields and refreshes the salt total; "&Defaults"
 * fills members and fields without touching the record. m_bValidating is shared by OnEditLeft and
 * OnOK so that a focus change caused by a failed check does not start a second one.
 */
#include "app/dialogs/non_search_params_dlg.h"

#include "app/dialogs/numeric_entry.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/c_number.h"
#include "platform/core/message_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"

IMPLEMENT_DYNAMIC(CNonSearchParamsDlg, CDialog)

namespace {

// The value as its one-decimal field shows it, so an untouched field reads back equal.
float AsShown(float value) {
    CString text;
    text.Format("%.1f", static_cast<double>(value));
    return static_cast<float>(AtofC(text.c_str()));
}

}  // namespace

NonSearchRecord NonSearchRecordOf(const CParameters& settings) {
    return {settings.m_mnvConc, settings.m_mgConc, settings.m_conc, settings.m_degrC};
}

NonSearchRecord DefaultNonSearchRecord() {
    return {1000.0f, 0.0f, 100.0f, 25};
}

CNonSearchParamsDlg::CNonSearchParamsDlg(CWnd* pParent) : CDialog(IDD_NON_SEARCH_PARAMS, pParent) {}

void CNonSearchParamsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Each check directly follows the exchange of its own field, so that a failure is tied to that
    // field.
    DDX_FloatFixed(pDX, IDC_NS_MONO, m_mono, 1);
    DDV_MinFloat(pDX, m_mono, 0.0f);
    DDX_FloatFixed(pDX, IDC_NS_MG, m_mg, 1);
    DDV_MinFloat(pDX, m_mg, 0.0f);
    DDX_FloatFixed(pDX, IDC_NS_CONC, m_conc, 1);
    DDV_MinFloat(pDX, m_conc, 0.0f);
    DDX_Text(pDX, IDC_NS_TEMPERATURE, m_temperature);
    DDV_MinLong(pDX, m_temperature, 0);
}

BOOL CNonSearchParamsDlg::OnInitDialog() {
    // Without a record the dialog opens with zeros, and OK then stores nothing.
    const NonSearchRecord record = m_pRecord ? *m_pRecord : NonSearchRecord{};
    m_mono = record.mono;
    m_mg = record.mg;
    m_conc = record.conc;
    m_temperature = static_cast<short>(record.temperature);
    // These are the reference values for OnOK. A record holding 50.04 is shown as 50.0 and reads
    // back as 50, which equals the opened value, so the record keeps 50.04.
    m_openedMono = AsShown(m_mono);
    m_openedMg = AsShown(m_mg);
    m_openedConc = AsShown(m_conc);
    const BOOL result = CDialog::OnInitDialog();
    ShowTotal();
    return result;
}

void CNonSearchParamsDlg::ShowTotal() {
    CString text;
    text.Format("%.1f ", static_cast<double>(EffectiveMonovalentSalt(m_mono, m_mg)));
    SetDlgItemText(IDC_NS_TOTAL, text.c_str());
}

void CNonSearchParamsDlg::OnDefaults() {
    const NonSearchRecord defaults = DefaultNonSearchRecord();
    m_mono = defaults.mono;
    m_mg = defaults.mg;
    m_conc = defaults.conc;
    m_temperature = static_cast<short>(defaults.temperature);
    UpdateData(FALSE);
    ShowTotal();
}

BOOL CNonSearchParamsDlg::OnCommand(UINT nID) {
    if (nID == IDC_NS_DEFAULTS) {
        OnDefaults();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

BOOL CNonSearchParamsDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nCode == EN_KILLFOCUS &&
        (nID == IDC_NS_MONO || nID == IDC_NS_MG || nID == IDC_NS_CONC || nID == IDC_NS_TEMPERATURE)) {
        OnEditLeft(nID);
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}

void CNonSearchParamsDlg::OnEditLeft(UINT nID) {
    // A failed check moves the focus back, which must not start another one.
    if (m_bValidating || HasEnded())
        return;
    // By now the focus is already on the next control, which tells whether the user is heading for
    // Defaults or Cancel.
    if (const CWnd* next = GetFocus()) {
        const int id = next->GetDlgCtrlID();
        if (next->GetParent() == this && (id == IDC_NS_DEFAULTS || id == IDCANCEL))
            return;
    }
    m_bValidating = true;
    const BOOL valid = UpdateData(TRUE);
    if (valid) {
        ShowTotal();
        // Writing the fields back shows the rounded values in use: a typed 12.34 is read as 12.3
        // and then appears so.
        if (nID != IDC_NS_TEMPERATURE)
            UpdateData(FALSE);
    }
    m_bValidating = false;
}

void CNonSearchParamsDlg::OnOK() {
    // A failed check here moves the focus as well, and the flag keeps OnEditLeft from validating
    // in the middle of it.
    m_bValidating = true;
    const BOOL valid = UpdateData(TRUE);
    m_bValidating = false;
    if (!valid)
        return;
    if (m_pRecord) {
        // An exact float comparison works because both sides came from one-decimal text through
        // the same conversion.
        if (m_mono != m_openedMono)
            m_pRecord->mono = m_mono;
        if (m_mg != m_openedMg)
            m_pRecord->mg = m_mg;
        if (m_conc != m_openedConc)
            m_pRecord->conc = m_conc;
        m_pRecord->temperature = m_temperature;
    }
    EndDialog(IDOK);
}
