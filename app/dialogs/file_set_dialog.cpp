/*
 * Extends the file dialog with a second list in which the user gathers files before leaving. The
 * list box and FileSetList run in parallel: index i means the same file in both, so additions and
 * removals touch both together. Each file is stored with the filter kind in force when it was
 * added. Because "&Done" closes the dialog with IDCANCEL, FileSetDone tells it apart from a real
 * cancel. SelectFileSet runs the dialog, reads the flag and the list, and empties the list
 * afterwards.
 */
#include "app/dialogs/file_set_dialog.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include "app/dialogs/open_dialog.h"
#include "app/reports/preview_dialog.h"
#include "chemistry/files/file_types.h"
#include "platform/core/message_box.h"

namespace {

DWORD SetHelpId(UINT controlId) {
    return FileDialogHelpId(IDD_FILE_SET_TEMPLATE, controlId);
}

// Patterns as the file list shows them: "*.*" is every file, letters in any case.
bool MatchesPattern(const std::string& name, const CString& pattern) {
    // As a plain wildcard "*.*" would demand a dot and miss a name such as "README", so it is
    // handled before fnmatch.
    if (pattern == "*.*")
        return true;
    return ::fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

// There is one list per process, shared by every instance of the dialog, so two of them must not
// be in use at once.
CFileList& FileSetList() {
    static CFileList list;
    return list;
}

BYTE& FileSetDone() {
    static BYTE done = 0;
    return done;
}

// m_ofn refers to the start folder by pointer, so the text is held in m_strInitialDir, which lives
// as long as the dialog object.
CFileSetDialog::CFileSetDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                               CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_strInitialDir(GetLastFolder()) {
    // Where the last file dialog left off, as the other dialogs start.
    m_ofn.lpstrInitialDir = m_strInitialDir;
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    SetChildControls({
        {FileDialogControl::label, IDC_SELECTED_FILES_LABEL, "Selected &Files:", FALSE, FALSE,
         SetHelpId(IDC_SELECTED_FILES)},
        {FileDialogControl::listBox, IDC_SELECTED_FILES, "", TRUE, TRUE, SetHelpId(IDC_SELECTED_FILES)},
        {FileDialogControl::button, IDC_ADD_ALL, "&Add All", FALSE, FALSE, SetHelpId(IDC_ADD_ALL)},
        {FileDialogControl::button, IDC_REMOVE, "&Remove", FALSE, FALSE, SetHelpId(IDC_REMOVE)},
        {FileDialogControl::button, IDC_REMOVE_ALL, "R&emove All", FALSE, FALSE, SetHelpId(IDC_REMOVE_ALL)},
        {FileDialogControl::button, IDC_DONE, "&Done", FALSE, FALSE, SetHelpId(IDC_DONE)},
        {FileDialogControl::button, IDC_PREVIEW, "&Preview", FALSE, FALSE, SetHelpId(IDC_PREVIEW)},
    });
    // Both outlive the dialog object, so what an earlier run left must be cleared here.
    FileSetList().RemoveAll();
    FileSetDone() = 0;
}

void CFileSetDialog::OnInitDone() {
    SetControlText(IDC_FILEDIALOG_OK, "Add");
    // Pattern and kind match filter index 1, the state before any type change is reported.
    m_strPattern = "*.seq";
    m_nFilterKind = 1;
    UpdateAddAll();
    UpdateButtons();
    m_bInitialised = 1;
}

// The cases follow the order of the filter string in SelectFileSet, and the index counts from 1.
// Reordering the filters there means changing the patterns and kinds here. The third filter has
// kind 0, not 3.
void CFileSetDialog::OnTypeChange() {
    switch (m_ofn.nFilterIndex) {
        case 1:
            m_strPattern = "*.seq";
            m_nFilterKind = 1;
            break;
        case 2:
            m_strPattern = "*.ami";
            m_nFilterKind = 2;
            break;
        case 3:
            m_strPattern = "*.*";
            m_nFilterKind = 0;
            break;
        default: break;
    }
    UpdateAddAll();
}

void CFileSetDialog::OnFolderChange() {
    UpdateAddAll();
}

BOOL CFileSetDialog::OnFileNameOK() {
    const CString path = GetPathName();
    CFileException error;
    if (FileExists(path, &error)) {
        AddFile(path);
    } else {
        char text[512];
        error.GetErrorMessage(text, sizeof text);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
    UpdateButtons();
    // TRUE tells the file dialog not to close, which turns its OK button into "Add" for both
    // outcomes.
    return TRUE;
}

void CFileSetDialog::OnControlCommand(UINT id, UINT code) {
    if (id == IDC_SELECTED_FILES) {
        if (code == FDN_SELCHANGE)
            UpdateButtons();
        return;
    }
    if (code != FDN_CLICKED)
        return;
    switch (id) {
        case IDC_ADD_ALL:
            for (const CString& path : MatchingFiles())
                AddFile(path);
            UpdateButtons();
            break;
        case IDC_REMOVE:
            // After a removal the next entry slides into index i, so i advances only past entries
            // that stay. With entries 0 to 3 and 1 and 2 selected, index 1 is removed twice, and
            // the last entry, now at 1, is kept.
            for (int i = 0; i < ListGetCount(IDC_SELECTED_FILES);) {
                if (ListGetSel(IDC_SELECTED_FILES, i))
                    RemoveFile(i);
                else
                    ++i;
            }
            UpdateButtons();
            break;
        case IDC_REMOVE_ALL:
            ListResetContent(IDC_SELECTED_FILES);
            FileSetList().RemoveAll();
            UpdateButtons();
            break;
        case IDC_DONE:
            // The flag has to be set here, as the dialog result alone would read as a cancel.
            FileSetDone() = 1;
            EndDialog(IDCANCEL);
            break;
        case IDC_PREVIEW: ShowFilePreview(GetPathName()); break;
        default: break;
    }
}

void CFileSetDialog::AddFile(const char* path) {
    if (ListFindStringExact(IDC_SELECTED_FILES, path) >= 0)
        return;
    const int index = ListAddString(IDC_SELECTED_FILES, path);
    // The sorted list box decides the position, and using its index for FileSetList keeps the two
    // in step. A negative index means the box took nothing, so the path is left out of both.
    if (index >= 0)
        FileSetList().InsertAt(index, path, m_nFilterKind);
}

void CFileSetDialog::RemoveFile(int index) {
    ListDeleteString(IDC_SELECTED_FILES, index);
    FileSetList().RemoveAt(index);
}

void CFileSetDialog::UpdateButtons() {
    const int count = ListGetCount(IDC_SELECTED_FILES);
    // The scan stops at the first selected entry, since "&Remove" needs just one.
    bool anySelected = false;
    for (int i = 0; i < count && !anySelected; ++i)
        anySelected = ListGetSel(IDC_SELECTED_FILES, i);
    EnableControl(IDC_DONE, count > 0);
    EnableControl(IDC_REMOVE_ALL, count > 0);
    EnableControl(IDC_REMOVE, count > 0 && anySelected);
}

void CFileSetDialog::UpdateAddAll() {
    // This reads the folder again on each call, so the button reflects the files present at that
    // moment.
    EnableControl(IDC_ADD_ALL, !MatchingFiles().empty());
}

std::vector<CString> CFileSetDialog::MatchingFiles() const {
    std::vector<CString> files;
    // With an error code the iteration does not throw: a folder that cannot be read gives an empty
    // result, and a failure midway keeps the files found so far.
    std::error_code error;
    const std::filesystem::path folder(GetFolderPath().str());
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate code is used for single entries, because the loop condition tests the other
        // one and a failed type query would otherwise end the scan.
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::string name = it->path().filename().string();
        if (MatchesPattern(name, m_strPattern))
            files.emplace_back(std::filesystem::absolute(it->path(), typeError).string());
    }
    return files;
}

BOOL SelectFileSet(CFileList& list) {
    CFileSetDialog dialog(nullptr, nullptr, OFN_HIDEREADONLY,
                          "Nucleic Acid Files (*.seq)|*.seq|Protein Files (*.ami)|*.ami|All files (*.*)|*.*||");
    dialog.m_ofn.lpstrTitle = "Select Files";
    dialog.DoModal();
    // The result of DoModal is of no use here, as "&Done" and a cancel both give IDCANCEL.
    const BOOL taken = FileSetDone() && FileSetList().GetCount() > 0;
    if (taken)
        list.CopyFrom(FileSetList(), FALSE, TRUE, TRUE);
    // The working list is emptied whether or not the set was taken; the caller's list is untouched
    // unless it was.
    FileSetList().RemoveAll();
    return taken;
}
