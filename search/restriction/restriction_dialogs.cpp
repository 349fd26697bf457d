/*
 * Fills the two search setup dialogs from a buffer, keeps their controls consistent while they are
 * open and writes the choices back on OK. Each OnInitDialog copies the buffer into the fields and
 * shows them with UpdateData(FALSE); each OnOK reads the controls with UpdateData(TRUE) and stores
 * the fields. Positions are shown as numbers relative to the buffer's first position and go back
 * as indexes, the smaller first. A null buffer pointer leaves the field defaults on show and
 * stores nothing.
 */
#include "search/restriction/restriction_dialogs.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "app/dialogs/codon_tables_dlg.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/sequence/position_numbering.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"

IMPLEMENT_DYNAMIC(CRestrSitesDlg, CDialog)
IMPLEMENT_DYNAMIC(CRestrProtSitesDlg, CRestrSitesDlg)

namespace {

// A static control takes a single '&' as the mark of a shortcut letter, so a file named A&B.enz is
// passed as A&&B.enz to show its ampersand.
CString DoubledAmpersands(const std::string& text) {
    CString doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '&')
            doubled += '&';
    }
    return doubled;
}

// A CException while the scanner is built or the list is checked counts as an invalid file, so the
// caller gets a plain yes or no.
bool IsValidEnzymeFile(const CString& path) {
    try {
        CTextScanner scanner(path);
        return ValidateEnzymeList(scanner) != FALSE;
    } catch (const CException&) {
        return false;
    }
}

}  // namespace

CRestrSitesDlg::CRestrSitesDlg(CWnd* pParent) : CRestrSitesDlg(IDD_RESTRICTION_SITES, pParent) {}

CRestrSitesDlg::CRestrSitesDlg(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {}

void CRestrSitesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RESTR_ENTIRE, m_range);
    DDX_Radio(pDX, IDC_RESTR_CIRCULAR, m_topology);
    // The fields go through int locals, filled before the exchange and copied back after it, so
    // the same code serves loading and saving.
    int start = m_start;
    int end = m_end;
    DDX_Text(pDX, IDC_RESTR_START, start);
    DDX_Text(pDX, IDC_RESTR_END, end);
    m_start = start;
    m_end = end;
    int map = m_map;
    int table = m_table;
    DDX_Check(pDX, IDC_RESTR_MAP, map);
    DDX_Check(pDX, IDC_RESTR_TABLE, table);
    m_map = map;
    m_table = table;
}

void CRestrSitesDlg::TakeCommonFields(BYTE entire, BYTE circular, BYTE map, BYTE table, LONG start, LONG end,
                                      LONG first) {
    // Radio values count from the first button of the group: 0 is entire or circular, 1 is portion
    // or linear.
    m_range = entire ? 0 : 1;
    m_topology = circular ? 0 : 1;
    m_map = map;
    m_table = table;
    m_start = PositionNumber(start, first);
    m_end = PositionNumber(end, first);
    if (m_start > m_end)
        std::swap(m_start, m_end);
}

BOOL CRestrSitesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pBuffer) {
        const CRestrictionSitesIOBuffer& b = *m_pBuffer;
        TakeCommonFields(b.m_entire, b.m_circular, b.m_map, b.m_table, b.m_rangeStart, b.m_rangeEnd, b.m_firstPosition);
        m_databasePath = b.m_databasePath;
    }
    CheckEnzymeDatabase(FALSE);
    UpdateData(FALSE);
    EnableRangeEdits();
    return TRUE;
}

// Also swaps the fields themselves: with 50 and 10 typed, m_start becomes 10 and m_end 50 before
// both are turned into indexes.
void CRestrSitesDlg::OrderedRange(LONG first, LONG& start, LONG& end) {
    if (m_start > m_end)
        std::swap(m_start, m_end);
    start = PositionIndex(m_start, first);
    end = PositionIndex(m_end, first);
}

void CRestrSitesDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    if (!m_pBuffer)
        return;
    StoreCommonFields(*m_pBuffer);
    m_pBuffer->m_databasePath = m_databasePath;
}

BOOL CRestrSitesDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_RESTR_ENTIRE:
        case IDC_RESTR_PORTION: OnRangeChoice(); return TRUE;
        case IDC_RESTR_SELECT_DATABASE:
            if (GetDlgItem(IDC_RESTR_SELECT_DATABASE))
                OnSelectDatabase();
            return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}

void CRestrSitesDlg::OnRangeChoice() {
    int range = m_range;
    // Only this radio button is read, not the whole dialog, so half-typed start and end texts are
    // not parsed on a click. Without the button the old choice stays.
    if (auto* entire = dynamic_cast<CButton*>(GetDlgItem(IDC_RESTR_ENTIRE)))
        range = entire->GetCheck() ? 0 : 1;
    m_range = range;
    EnableRangeEdits();
}

void CRestrSitesDlg::EnableRangeEdits() {
    // An unset choice of -1 disables the four controls just as the entire sequence does.
    const BOOL portion = m_range == 1;
    for (const UINT id : {IDC_RESTR_START_LABEL, IDC_RESTR_END_LABEL, IDC_RESTR_START, IDC_RESTR_END})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(portion);
}

BOOL CRestrSitesDlg::CheckEnzymeDatabase(BOOL show) {
    auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_RESTR_DATABASE_ICON));
    CWnd* ok = GetDlgItem(IDOK);
    std::error_code error;
    const std::filesystem::path file(m_databasePath.c_str());
    // The error_code overload reports a failed file query as false instead of throwing.
    const bool exists = !m_databasePath.IsEmpty() && std::filesystem::is_regular_file(file, error);
    if (ok)
        ok->EnableWindow(exists);
    if (exists && IsValidEnzymeFile(m_databasePath)) {
        if (icon && !icon->SetFileIcon(m_databasePath.c_str()))
            icon->SetIconResource(IDI_UNKNOWN_FILE);
        SetDlgItemText(IDC_RESTR_DATABASE_NAME, DoubledAmpersands(file.filename().string()).c_str());
        return TRUE;
    }
    if (ok)
        ok->EnableWindow(FALSE);
    if (show) {
        // The message code is set for this one box and cleared after it; the icon and name on show
        // stay as they were.
        SetErrorCode(kBadEnzymeFileCode);
        ShowErrorMessage(m_databasePath.c_str());
        ClearErrorCode();
    } else {
        if (icon)
            icon->SetIconResource(IDI_UNKNOWN_FILE);
        SetDlgItemText(IDC_RESTR_DATABASE_NAME, "<Unknown>");
    }
    return FALSE;
}

void CRestrSitesDlg::OnSelectDatabase() {
    CString chosen = m_databasePath;
    // The sink takes one filter pair; the second rides in its name.
    if (!AfxSelectFileWithPreview("Select Enzyme Database", "Enzyme Database (*.enz)|*.enz|All files (*.*)", "*.*",
                                  chosen))
        return;
    // CheckEnzymeDatabase works on m_databasePath, so the choice is put there for the test and the
    // kept path comes back when it fails.
    const CString kept = m_databasePath;
    m_databasePath = chosen;
    if (!CheckEnzymeDatabase(TRUE))
        m_databasePath = kept;
}

// ---------------------------------------------------------------------------------

CRestrProtSitesDlg::CRestrProtSitesDlg(CWnd* pParent) : CRestrSitesDlg(IDD_RESTRICTION_SITES_PROTEIN, pParent) {}

void CRestrProtSitesDlg::DoDataExchange(CDataExchange* pDX) {
    CRestrSitesDlg::DoDataExchange(pDX);
    // Values, ids and the copies back below share one order: blunt, odd, overhang3, overhang5. A
    // new check box has to be added to all three.
    int values[4] = {m_blunt, m_odd, m_overhang3, m_overhang5};
    const UINT ids[4] = {IDC_RESTR_BLUNT, IDC_RESTR_ODD, IDC_RESTR_OVERHANG3, IDC_RESTR_OVERHANG5};
    for (int i = 0; i < 4; ++i)
        DDX_Check(pDX, static_cast<int>(ids[i]), values[i]);
    m_blunt = values[0];
    m_odd = values[1];
    m_overhang3 = values[2];
    m_overhang5 = values[3];
}

BOOL CRestrProtSitesDlg::OnInitDialog() {
    // Calls CDialog directly, passing over the parent class's version: that one checks the enzyme
    // file and, with no path set, would disable OK.
    CDialog::OnInitDialog();
    if (m_pProtBuffer) {
        const CRestrictionSitesProtIOBuffer& b = *m_pProtBuffer;
        TakeCommonFields(b.m_entire, b.m_circular, b.m_map, b.m_table, b.m_rangeStart, b.m_rangeEnd, b.m_firstPosition);
        m_blunt = b.m_blunt;
        m_odd = b.m_odd;
        m_overhang3 = b.m_overhang3;
        m_overhang5 = b.m_overhang5;
    }
    UpdateData(FALSE);
    EnableRangeEdits();
    return TRUE;
}

// The parent class's OnOK is not called because it stores into m_pBuffer, while this dialog fills
// m_pProtBuffer.
void CRestrProtSitesDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    if (!m_pProtBuffer)
        return;
    CRestrictionSitesProtIOBuffer& b = *m_pProtBuffer;
    StoreCommonFields(b);
    b.m_blunt = m_blunt ? 1 : 0;
    b.m_odd = m_odd ? 1 : 0;
    b.m_overhang3 = m_overhang3 ? 1 : 0;
    b.m_overhang5 = m_overhang5 ? 1 : 0;
}
