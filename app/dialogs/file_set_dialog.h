#pragma once
// The Select Files dialog: collects a set of sequence files in a sorted list below
// the file list. "Add" adds the chosen file and keeps the dialog open; "&Done" ends it
// (as cancelled) with the set in FileSetList.
#include "chemistry/files/file_list.h"
#include "platform/ui/file_dialog.h"

constexpr UINT IDC_ADD_ALL = 1283;
constexpr UINT IDC_REMOVE_ALL = 1342;
constexpr UINT IDC_REMOVE = 1343;
constexpr UINT IDC_DONE = 1344;
constexpr UINT IDC_SELECTED_FILES = 1345;
constexpr UINT IDC_SELECTED_FILES_LABEL = 1441;

// The dialog's working list, always in the order of its list box, and whether the
// dialog was ended with "&Done".
CFileList& FileSetList();
BYTE& FileSetDone();

class CFileSetDialog : public CFileDialog {
public:
    // Empties FileSetList and clears FileSetDone.
    CFileSetDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                   CWnd* pParentWnd = nullptr);

    const CString& GetPattern() const { return m_strPattern; }
    WORD GetFilterKind() const { return m_nFilterKind; }

    // Adds the path unless the list holds it (ignoring case), into FileSetList at the
    // place the sorted list put it.
    void AddFile(const char* path);
    void RemoveFile(int index);
    void UpdateButtons();
    // "&Add All" is enabled while the pattern matches a file of the current folder.
    void UpdateAddAll();

protected:
    void OnInitDone() override;
    void OnTypeChange() override;
    void OnFolderChange() override;
    // "Add": the file is added when it can be read; the dialog stays open.
    BOOL OnFileNameOK() override;
    void OnControlCommand(UINT id, UINT code) override;

private:
    // The files of the current folder that the pattern matches, in the order the
    // folder lists them.
    std::vector<CString> MatchingFiles() const;

    CString m_strInitialDir;
    CString m_strPattern;
    WORD m_nFilterKind = 1;
    BYTE m_bInitialised = 0;
};

// The caller's part for the consensus and false-priming file sets: runs the dialog
// titled "Select Files" with the nucleic-acid, protein and all-files filters, and
// when it ended with "&Done" and a set, merges the set into the list (sorted,
// without duplicates). TRUE when the list took a set.
BOOL SelectFileSet(CFileList& list);
