/*
 * Three pages edit one PreferencesRecord that they hold by reference. Each page copies its fields
 * into members before the base OnInitDialog, which sends them to the controls through
 * DoDataExchange, and writes them back in OnOK, so a cancelled sheet leaves the record as it was.
 * The Windows page also edits a copy of the start-up window list, with an Add menu whose command
 * ids stand for the window kinds.
 */
#include "app/dialogs/prefs_dlg.h"

#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_resource.h"

IMPLEMENT_DYNAMIC(CPrefsPage1, CPropertyPage)
IMPLEMENT_DYNAMIC(CPrefsPage2, CPropertyPage)
IMPLEMENT_DYNAMIC(CPrefsPage3, CPropertyPage)
IMPLEMENT_DYNAMIC(CPrefsDlg, CSettingsSheet)

void RegisterWindowListAddMenu() {
    if (FindMenuResource(IDR_WINDOW_LIST_ADD))
        return;
    // The order is the meaning: the text at index n gets id 32982 + n, and OnCommand turns the id
    // back into n. The twelve texts fill the range up to ID_ADD_WINDOW_LAST exactly, so a new one
    // needs a wider range.
    static const char* const kItems[] = {
        "&Concentrations",
        "Current &Tarnu",
        "Current Tarnu Com&position",
        "Current Tarnu &Duplexes",
        "Current Tarnu &Hairpin Stems",
        "&Frequencies",
        "Hybridization &Time",
        "&Internal Stability",
        "&LCR",
        "Main &Graph",
        "&Memory Tables",
        "&Sequence Composition",
    };
    MenuItem popup{"Add", 0, {}};
    UINT id = ID_ADD_WINDOW_FIRST;
    for (const char* text : kItems)
        popup.items.push_back({text, id++, {}});
    RegisterMenuResource(IDR_WINDOW_LIST_ADD, {popup});
}

void GreyListedWindows(CMenu& popup, const StartupWindowList& list) {
    for (UINT id = ID_ADD_WINDOW_FIRST; id <= ID_ADD_WINDOW_LAST; ++id) {
        // Codes in the list count from 1, while the ids count from 0 above the first: 32984 gives
        // code 3, the third item.
        const int code = static_cast<int>(id - ID_ADD_WINDOW_FIRST) + 1;
        popup.EnableMenuItem(id, MF_BYCOMMAND | (WindowListHasCode(list, code) ? MF_GRAYED : MF_ENABLED));
    }
}

// ---------------------------------------------------------------------------------
// Parameters

CPrefsPage1::CPrefsPage1(PreferencesRecord& record) : CPropertyPage(IDD_PREFS_PARAMETERS), m_record(record) {}

BOOL CPrefsPage1::OnInitDialog() {
    // The radio index runs opposite to the flag: button 0 stands for a set flag, so 1 becomes 0
    // here and OnOK turns it back.
    m_applyChoice = m_record.applyToCurrent ? 0 : 1;
    m_saveAsDefault = m_record.saveAsDefault ? 1 : 0;
    return CPropertyPage::OnInitDialog();
}

void CPrefsPage1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The exchange is given the first button of the group; the value is the position of the chosen
    // button within it.
    DDX_Radio(pDX, IDC_PREFS_CURRENT, m_applyChoice);
    DDX_Check(pDX, IDC_PREFS_SAVE_DEFAULT, m_saveAsDefault);
}

// Reads the members, not the controls, so a saving exchange must have run before.
void CPrefsPage1::OnOK() {
    m_record.applyToCurrent = m_applyChoice == 0 ? 1 : 0;
    m_record.saveAsDefault = m_saveAsDefault ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Windows

CPrefsPage2::CPrefsPage2(PreferencesRecord& record) : CPropertyPage(IDD_PREFS_WINDOWS), m_record(record) {}

// Makes the page's own m_list stand for the list control, so that its window-list methods work on
// the control on screen.
CWnd* CPrefsPage2::GetControlObject(const DialogControl& control) {
    return control.id == IDC_PREFS_WINDOW_LIST ? &m_list : CPropertyPage::GetControlObject(control);
}

BOOL CPrefsPage2::OnInitDialog() {
    m_saveSize = m_record.saveSizeAndPosition ? 1 : 0;
    // A copy, so that adding, removing and toggling reach the record only in OnOK.
    m_windowList = m_record.windowList;
    const BOOL result = CPropertyPage::OnInitDialog();
    // Comes after the base call because the list control has to exist before it can be filled; the
    // buttons then follow from the filled list.
    m_list.Fill(&m_windowList);
    RefreshButtons();
    return result;
}

void CPrefsPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREFS_SAVE_SIZE, m_saveSize);
}

void CPrefsPage2::OnOK() {
    m_record.saveSizeAndPosition = m_saveSize ? 1 : 0;
    m_record.windowList = m_windowList;
}

BOOL CPrefsPage2::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_PREFS_ADD: OnAdd(); return TRUE;
        case IDC_PREFS_REMOVE: OnRemove(); return TRUE;
        case IDC_PREFS_SELECT: OnSelect(); return TRUE;
        default: break;
    }
    // The popup's choices arrive here as ordinary commands. AddWindow gets the index counted from
    // 0, so 32990 gives 8, "LCR", unlike the codes from 1 in GreyListedWindows.
    if (nID >= ID_ADD_WINDOW_FIRST && nID <= ID_ADD_WINDOW_LAST) {
        m_list.AddWindow(static_cast<int>(nID - ID_ADD_WINDOW_FIRST));
        RefreshButtons();
        return TRUE;
    }
    return CPropertyPage::OnCommand(nID);
}

BOOL CPrefsPage2::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == IDC_PREFS_WINDOW_LIST && nCode == LBN_SELCHANGE) {
        RefreshButtons();
        return TRUE;
    }
    return CPropertyPage::OnControlNotify(nID, nCode, pCtrl);
}

void CPrefsPage2::OnAdd() {
    // The menu must be registered before LoadMenu can find it.
    RegisterWindowListAddMenu();
    CMenu menu;
    if (!menu.LoadMenu(IDR_WINDOW_LIST_ADD))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    CWnd* button = GetDlgItem(IDC_PREFS_ADD);
    if (!popup || !button)
        return;
    GreyListedWindows(*popup, m_windowList);
    CRect place;
    button->GetWindowRect(&place);
    // Opens below the button's lower left corner, in screen coordinates. Passing the page as the
    // owner is what brings the choice back to OnCommand.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, place.left, place.bottom, this);
}

void CPrefsPage2::OnRemove() {
    const int selected = m_list.GetCurSel();
    if (selected == LB_ERR)
        return;
    m_list.RemoveWindow(selected);
    // Removing an entry can change or end the selection, so the buttons are worked out again.
    RefreshButtons();
}

void CPrefsPage2::OnSelect() {
    const int selected = m_list.GetCurSel();
    if (selected == LB_ERR)
        return;
    m_list.ToggleAlways(selected);
    RefreshButtons();
}

void CPrefsPage2::RefreshButtons() {
    const int selected = m_list.GetCurSel();
    const BOOL any = selected != LB_ERR;
    if (CWnd* remove = GetDlgItem(IDC_PREFS_REMOVE))
        remove->EnableWindow(any);
    if (CWnd* select = GetDlgItem(IDC_PREFS_SELECT)) {
        select->EnableWindow(any);
        // The test of any comes first so that GetEntry is not called with LB_ERR when nothing is
        // selected.
        const bool always = any && (m_list.GetEntry(selected) & STARTUP_WINDOW_ALWAYS);
        select->SetWindowText(always ? "De&select" : "&Select");
    }
}

// ---------------------------------------------------------------------------------
// Startup/Quit

CPrefsPage3::CPrefsPage3(PreferencesRecord& record) : CPropertyPage(IDD_PREFS_STARTUP), m_record(record) {}

BOOL CPrefsPage3::OnInitDialog() {
    m_name = m_record.savedWorkName;
    // As on the first page, button 0 means yes, so a set flag becomes 0 and a cleared one 1.
    m_saveChoice = m_record.saveWorkOnQuit ? 0 : 1;
    m_loadChoice = m_record.loadWorkOnStart ? 0 : 1;
    return CPropertyPage::OnInitDialog();
}

void CPrefsPage3::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PREFS_WORK_NAME, m_name);
    DDX_Radio(pDX, IDC_PREFS_SAVE_YES, m_saveChoice);
    DDX_Radio(pDX, IDC_PREFS_LOAD_YES, m_loadChoice);
}

void CPrefsPage3::OnOK() {
    m_record.savedWorkName = m_name;
    m_record.saveWorkOnQuit = m_saveChoice == 0 ? 1 : 0;
    m_record.loadWorkOnStart = m_loadChoice == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------

CPrefsDlg::CPrefsDlg(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CSettingsSheet(nIDCaption, pParentWnd, iSelectPage), m_page1(m_record), m_page2(m_record), m_page3(m_record) {
    // The pages are members of the sheet and added by address, so they live as long as it does.
    // The order added is the order of the tabs, which iSelectPage counts from 0.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}
