/*
 * Five pages edit one array of option bytes through a pointer that the sheet hands them before
 * they are created. Tables of control and byte pairs drive CPSOptionsPage, which loads, enables
 * and stores its boxes from them. The general page writes its choice into the bytes at once, and
 * the other pages store theirs in OnOK. That is how a page shown later can grey its boxes by the
 * general choice.
 */
#include "app/dialogs/ps_options_dlg.h"

#include "platform/ui/button.h"

IMPLEMENT_DYNAMIC(CPSOptionsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPSGeneralPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPSOptionsDlg, CSettingsSheet)

namespace {

// Both ends are included and the control ids rise with the bytes: 17 to 29 makes 13 pairs, the
// last being firstControl + 12 with byte 29.
std::vector<PSCheckBinding> Consecutive(UINT firstControl, int firstByte, int lastByte) {
    std::vector<PSCheckBinding> checks;
    for (int byte = firstByte; byte <= lastByte; ++byte)
        checks.push_back({firstControl + static_cast<UINT>(byte - firstByte), byte});
    return checks;
}

}  // namespace

const std::vector<PSCheckBinding>& PSAnalyze1Checks() {
    // Row by row: Tarnu Info, Duplex, Hairpin, Composition, False Priming, Internal
    // Stability; in each row the columns Current, Upper, U / L, Lower that have a box.
    static const std::vector<PSCheckBinding> checks = [] {
        // The position is the box's offset from the first control and the value is its byte: the
        // second box goes with byte 10. Each byte from 0 to 16 occurs once, so no two boxes write
        // the same one.
        static constexpr int kBytes[] = {0, 10, 1, 5, 11, 12, 2, 6, 13, 3, 7, 14, 8, 15, 4, 9, 16};
        std::vector<PSCheckBinding> list;
        for (std::size_t i = 0; i < std::size(kBytes); ++i)
            list.push_back({IDC_PS_ANALYZE1_FIRST + static_cast<UINT>(i), kBytes[i]});
        return list;
    }();
    return checks;
}

const std::vector<PSCheckBinding>& PSAnalyze2Checks() {
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const std::vector<PSCheckBinding> checks = Consecutive(IDC_PS_ANALYZE2_FIRST, 17, 29);
    return checks;
}

const std::vector<PSCheckBinding>& PSSearchDataChecks() {
    static const std::vector<PSCheckBinding> checks = Consecutive(IDC_PS_SEARCH_FIRST, 30, 35);
    return checks;
}

// The bytes are tried in order, so the first one set wins, and with neither set the answer is 2.
int PSGeneralChoice(const BYTE* bytes) {
    if (bytes[PS_SELECTED])
        return 0;
    return bytes[PS_ALL_OPEN] ? 1 : 2;
}

// Relies on the three choices being neighbouring bytes from PS_SELECTED on. Choice 1 writes 0, 1,
// 0, which clears the earlier choice in the same pass.
void SetPSGeneralChoice(BYTE* bytes, int choice) {
    for (int i = 0; i < 3; ++i)
        bytes[PS_SELECTED + i] = i == choice ? 1 : 0;
}

bool PSChoicesSelectable(const BYTE* bytes) {
    return bytes[PS_SELECTED] == 1;
}

// Reads only the first byte of the pair; any value but 1 means the second button.
bool PSFirstOfPair(const BYTE* bytes, int first) {
    return bytes[first] == 1;
}

// Writes both bytes, so exactly one of the two is 1 afterwards.
void SetPSPair(BYTE* bytes, int first, bool firstChosen) {
    bytes[first] = firstChosen ? 1 : 0;
    bytes[first + 1] = firstChosen ? 0 : 1;
}

// ---------------------------------------------------------------------------------

CPSOptionsPage::CPSOptionsPage(UINT nIDTemplate, std::vector<PSCheckBinding> checks, RadioPair pair,
                               bool greyUnlessSelected)
    : CPropertyPage(nIDTemplate, nIDTemplate),
      m_checks(std::move(checks)),
      m_pair(pair),
      m_bGreyUnlessSelected(greyUnlessSelected) {}

BOOL CPSOptionsPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    if (m_pBytes) {
        for (const PSCheckBinding& check : m_checks)
            CheckDlgButton(static_cast<int>(check.control), m_pBytes[check.byte] ? 1 : 0);
        // A negative firstByte marks a page without a radio pair. The two buttons of a pair must
        // have consecutive ids.
        if (m_pair.firstByte >= 0) {
            const UINT chosen =
                PSFirstOfPair(m_pBytes, m_pair.firstByte) ? m_pair.firstControl : m_pair.firstControl + 1;
            CheckRadioButton(static_cast<int>(m_pair.firstControl), static_cast<int>(m_pair.firstControl + 1),
                             static_cast<int>(chosen));
        }
    }
    EnableChoices();
    return result;
}

// A page stays alive once created, and the general choice may have changed since it was last in
// front, so the greying is worked out again on each visit.
BOOL CPSOptionsPage::OnSetActive() {
    const BOOL result = CPropertyPage::OnSetActive();
    EnableChoices();
    return result;
}

void CPSOptionsPage::EnableChoices() {
    // On a page that greys, missing bytes count as not selected and disable the controls.
    const BOOL enable = !m_bGreyUnlessSelected || (m_pBytes && PSChoicesSelectable(m_pBytes));
    for (const PSCheckBinding& check : m_checks)
        if (CWnd* control = GetDlgItem(static_cast<int>(check.control)))
            control->EnableWindow(enable);
    if (m_pair.firstByte >= 0)
        for (UINT id = m_pair.firstControl; id <= m_pair.firstControl + 1; ++id)
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->EnableWindow(enable);
}

// Greyed boxes are stored too, since a disabled box keeps its check mark. Without bytes there is
// nowhere to store, and the page does nothing.
void CPSOptionsPage::OnOK() {
    if (!m_pBytes)
        return;
    for (const PSCheckBinding& check : m_checks)
        m_pBytes[check.byte] = IsDlgButtonChecked(static_cast<int>(check.control)) ? 1 : 0;
    if (m_pair.firstByte >= 0)
        SetPSPair(m_pBytes, m_pair.firstByte, IsDlgButtonChecked(static_cast<int>(m_pair.firstControl)) != 0);
}

CPSGeneralPage::CPSGeneralPage() : CPropertyPage(IDD_PS_GENERAL, IDS_PS_GENERAL) {}

BOOL CPSGeneralPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    // The choice is an offset from the first button, so the ids must stay in the order of choices
    // 0, 1 and 2.
    if (m_pBytes)
        CheckRadioButton(IDC_PS_SELECTED, IDC_PS_CURRENT, IDC_PS_SELECTED + PSGeneralChoice(m_pBytes));
    return result;
}

// Takes effect at the click, not at OK, because the other pages read the byte when they become
// active.
BOOL CPSGeneralPage::OnCommand(UINT nID) {
    if (nID >= IDC_PS_SELECTED && nID <= IDC_PS_CURRENT) {
        if (m_pBytes) {
            SetPSGeneralChoice(m_pBytes, static_cast<int>(nID - IDC_PS_SELECTED));
            SetModified();
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(nID);
}

CPSAnalyze1Page::CPSAnalyze1Page() : CPSOptionsPage(IDD_PS_ANALYZE1, PSAnalyze1Checks(), {}, true) {}

CPSAnalyze2Page::CPSAnalyze2Page()
    : CPSOptionsPage(IDD_PS_ANALYZE2, PSAnalyze2Checks(), {IDC_PS_PAIRS_LIST_ONLY, PS_PAIRS_LIST_ONLY}, true) {}

CPSSearchDataPage::CPSSearchDataPage() : CPSOptionsPage(IDD_PS_SEARCH_DATA, PSSearchDataChecks(), {}, true) {}

// The false keeps these controls enabled whatever the general page says, unlike the three pages
// above.
CPSDatabasePage::CPSDatabasePage()
    : CPSOptionsPage(IDD_PS_DATABASE, {{IDC_PS_DB_SELECTED_ONLY, PS_DB_SELECTED_ONLY}},
                     {IDC_PS_DB_LIST_ONLY, PS_DB_LIST_ONLY}, false) {}

// ---------------------------------------------------------------------------------

CPSOptionsDlg::CPSOptionsDlg(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CSettingsSheet(nIDCaption, pParentWnd, iSelectPage) {
    AddPage(&m_general);
    AddPage(&m_analyze1);
    AddPage(&m_analyze2);
    AddPage(&m_searchData);
    AddPage(&m_database);
}

BOOL CPSOptionsDlg::OnInitDialog() {
    // The pages are made as they are shown, after this.
    m_general.SetChoices(m_pChoices);
    m_analyze1.SetChoices(m_pChoices);
    m_analyze2.SetChoices(m_pChoices);
    m_searchData.SetChoices(m_pChoices);
    m_database.SetChoices(m_pChoices);
    // The base call comes last so that even the page shown first has its bytes when its
    // OnInitDialog runs.
    return CSettingsSheet::OnInitDialog();
}
