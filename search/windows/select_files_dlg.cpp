/*
 * Two modal dialogs: one edits a list of files and manages named sets of such lists, the other
 * asks for the name of a set. The list is read through GetWorkingList, and the handlers that
 * change it put their result in m_pCopy, so the caller's list stays as it was until TakeResult
 * hands over the outcome. After a change FillFiles rebuilds the list box, whose item data lead
 * from a sorted line back to its entry. Sets are written to and deleted from the settings at once,
 * without waiting for OK.
 */
#include "search/windows/select_files_dlg.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/dialogs/file_set_dialog.h"
#include "app/dialogs/numeric_entry.h"
#include "chemistry/common/chemistry_ids.h"
#include "chemistry/files/file_list.h"
#include "chemistry/files/file_types.h"
#include "platform/core/message_box.h"
#include "platform/core/profile.h"
#include "platform/core/string_table.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/list_box.h"

IMPLEMENT_DYNAMIC(CFileSetDlg, CDialog)
IMPLEMENT_DYNAMIC(CSelectFilesDlg, CDialog)

CFileSetDlg::CFileSetDlg(CWnd* pParent) : CDialog(IDD_FILE_SET_NAME, pParent) {}

void CFileSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FS_NAME, m_strName);
    // Comes after DDX_Text so that it tests the text just read from the control. SetKey joins the
    // name to a key path, where a backslash would start a further level.
    DDV_NoBackslash(pDX, m_strName);
}

BOOL CFileSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDC_FS_NAME));
    // FALSE says that the focus has already been placed; TRUE would let the dialog manager move it
    // to its default control.
    return FALSE;
}

CSelectFilesDlg::CSelectFilesDlg(CWnd* pParent) : CDialog(IDD_SELECT_FILES, pParent) {}

// Defined here and not in the header because unique_ptr needs the complete CFileList to delete it,
// and the header only declares that class.
CSelectFilesDlg::~CSelectFilesDlg() = default;

const CFileList* CSelectFilesDlg::GetWorkingList() const {
    return m_pCopy ? m_pCopy.get() : m_pGiven;
}

std::unique_ptr<CFileList> CSelectFilesDlg::TakeResult() {
    // The move leaves m_pCopy null, so a second call returns null and GetWorkingList falls back to
    // the given list.
    return std::move(m_pCopy);
}

CString CSelectFilesDlg::SetsKey() const {
    return LookupString(m_setsKeyId);
}

CString CSelectFilesDlg::SetKey(const CString& name) const {
    // A set named "Mine" below "File Sets [1]" gets the key "File Sets [1]\Mine".
    return SetsKey() + "\\" + name;
}

// Call this only once a change is certain: as soon as the copy exists, TakeResult returns a list
// even if nothing in it differs. Without a given list the copy starts empty.
CFileList& CSelectFilesDlg::Changeable() {
    if (!m_pCopy)
        m_pCopy = m_pGiven ? std::make_unique<CFileList>(*m_pGiven) : std::make_unique<CFileList>();
    return *m_pCopy;
}

BOOL CSelectFilesDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    FillSets();
    FillFiles();
    UpdateSetButtons();
    return result;
}

void CSelectFilesDlg::FillSets() {
    auto* sets = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_SETS));
    if (!sets)
        return;
    sets->ResetContent();
    // A key that cannot be read leaves the list empty.
    if (const CProfile* profile = AfxGetProfile())
        for (const CString& name : profile->GetProfileSubsectionNames(SetsKey().c_str()))
            sets->AddString(name.c_str());
}

void CSelectFilesDlg::FillFiles() {
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_FILES));
    if (!files)
        return;
    files->ResetContent();
    const CFileList* list = GetWorkingList();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString title;
        FileTitle(list->GetAt(i)->m_path.c_str(), title, false);
        // The list sorts by the names shown; each item remembers its entry.
        const int item = files->AddString(title.c_str());
        if (item >= 0)
            files->SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    UpdateFileButtons();
}

void CSelectFilesDlg::UpdateFileButtons() {
    const auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_FILES));
    // A missing list box counts as zero, which also keeps the GetSelCount call below away from a
    // null pointer.
    const int count = files ? files->GetCount() : 0;
    if (CWnd* remove = GetDlgItem(IDC_SF_REMOVE))
        remove->EnableWindow(count > 0 && files->GetSelCount() > 0);
    if (CWnd* save = GetDlgItem(IDC_SF_SAVE_SET))
        save->EnableWindow(count > 0);
}

void CSelectFilesDlg::UpdateSetButtons() {
    const BOOL chosen = !SelectedSet().IsEmpty();
    for (const UINT id : {IDC_SF_SELECT_SET, IDC_SF_REMOVE_SET})
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            button->EnableWindow(chosen);
}

CString CSelectFilesDlg::SelectedSet() const {
    const auto* sets = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_SETS));
    // No selection, an empty list and a missing control all give the empty string, which the
    // callers take as "no set chosen".
    if (!sets || sets->GetCount() == 0 || sets->GetCurSel() < 0)
        return CString();
    return sets->GetText(sets->GetCurSel());
}

void CSelectFilesDlg::OnAdd() {
    CFileList picked;
    // Leaving here before Changeable means that a cancelled choice creates no copy, so the given
    // list still stands.
    if (!SelectFileSet(picked))
        return;
    Changeable().CopyFrom(picked, FALSE, TRUE, TRUE);
    FillFiles();
}

void CSelectFilesDlg::OnRemove() {
    const auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_FILES));
    if (!files)
        return;
    std::vector<int> entries;
    for (const int item : files->GetSelItems())
        entries.push_back(static_cast<int>(files->GetItemData(item)));
    if (entries.empty())
        return;
    // The copy keeps the order, so the remembered indices name the same entries.
    CFileList& list = Changeable();
    // Highest index first, because a removal shifts the entries behind it. With entries 1 and 3 of
    // five, removing 1 first would move old entry 3 to index 2, and RemoveAt(3) would then delete
    // old entry 4.
    std::sort(entries.begin(), entries.end(), std::greater<>());
    for (const int entry : entries)
        if (entry >= 0 && entry < list.GetCount())
            list.RemoveAt(entry);
    FillFiles();
}

void CSelectFilesDlg::OnSelectSet() {
    const CString name = SelectedSet();
    if (name.IsEmpty())
        return;
    auto loaded = std::make_unique<CFileList>();
    loaded->SetSection(
        LookupString(m_setsKeyId == IDS_FILE_SETS_CONSENSUS ? IDS_CONSENSUS_FILE_LIST : IDS_FPS_FILE_LIST));
    loaded->LoadFromRegistry(SetKey(name).c_str());
    // The loaded set replaces the working list instead of being added to it, so earlier additions
    // and removals are dropped.
    m_pCopy = std::move(loaded);
    FillFiles();
}

void CSelectFilesDlg::OnRemoveSet() {
    auto* sets = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_SETS));
    // The name must be read before DeleteString takes the line away, since it also forms the key
    // to delete. The files shown stay as they are, even if they came from this set.
    const CString name = SelectedSet();
    if (!sets || name.IsEmpty())
        return;
    if (CProfile* profile = AfxGetProfile())
        profile->DeleteProfileSection(SetKey(name).c_str());
    sets->DeleteString(static_cast<UINT>(sets->GetCurSel()));
    UpdateSetButtons();
}

void CSelectFilesDlg::OnSaveSet() {
    CFileSetDlg ask(this);
    if (ask.DoModal() != IDOK)
        return;
    CString name = ask.m_strName;
    name.Trim();
    const CFileList* list = GetWorkingList();
    // Trimming comes first, so a name of blanks ends up empty here and nothing is saved.
    if (name.IsEmpty() || !list)
        return;
    // Saving under a name the list shows replaces that set.
    if (auto* sets = dynamic_cast<CListBox*>(GetDlgItem(IDC_SF_SETS)); sets && sets->FindStringExact(-1, name) < 0)
        sets->AddString(name.c_str());
    // The working list is reached through a const pointer, so SaveToRegistry is called on a local
    // copy. Saving a set therefore does not count as a change of the list.
    CFileList copy(*list);
    copy.SaveToRegistry(SetKey(name).c_str());
    UpdateSetButtons();
}

BOOL CSelectFilesDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SF_ADD: OnAdd(); return TRUE;
        case IDC_SF_REMOVE: OnRemove(); return TRUE;
        case IDC_SF_SELECT_SET: OnSelectSet(); return TRUE;
        case IDC_SF_REMOVE_SET: OnRemoveSet(); return TRUE;
        case IDC_SF_SAVE_SET: OnSaveSet(); return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}

BOOL CSelectFilesDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nCode == LBN_SELCHANGE && nID == IDC_SF_FILES) {
        UpdateFileButtons();
        return TRUE;
    }
    if (nCode == LBN_SELCHANGE && nID == IDC_SF_SETS) {
        UpdateSetButtons();
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}
