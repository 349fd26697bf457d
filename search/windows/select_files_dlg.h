#pragma once
// "Select Files": edits the list of files a search reads besides the sequence (the
// consensus list or the other-files list) and keeps named sets of such lists in the
// settings store, one key per set below "File Sets [1]" (consensus) or "File Sets
// [2]" (other files). "File Set" asks for a set's name.
#include <memory>

#include "platform/ui/dialog.h"

class CFileList;

constexpr UINT IDD_SELECT_FILES = 288;
constexpr UINT IDD_FILE_SET_NAME = 290;
constexpr UINT IDC_SF_SETS = 1332;
constexpr UINT IDC_SF_FILES = 1333;
constexpr UINT IDC_SF_SELECT_SET = 1283;
constexpr UINT IDC_SF_REMOVE_SET = 1334;
constexpr UINT IDC_SF_ADD = 1335;
constexpr UINT IDC_SF_REMOVE = 1336;
constexpr UINT IDC_SF_SAVE_SET = 1337;
constexpr UINT IDC_FS_NAME = 1105;
// The string ids of the two sets keys.
constexpr UINT IDS_FILE_SETS_CONSENSUS = 212;
constexpr UINT IDS_FILE_SETS_OTHER = 213;

class CFileSetDlg : public CDialog {
    DECLARE_DYNAMIC(CFileSetDlg)
public:
    explicit CFileSetDlg(CWnd* pParent = nullptr);

    // After OK, as typed: a backslash is refused with message 13.
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class CSelectFilesDlg : public CDialog {
    DECLARE_DYNAMIC(CSelectFilesDlg)
public:
    explicit CSelectFilesDlg(CWnd* pParent = nullptr);
    ~CSelectFilesDlg() override;

    // Set before DoModal. The given list is only read: the first change works on a
    // copy the dialog owns until the caller takes it.
    const CFileList* m_pGiven = nullptr;
    UINT m_setsKeyId = IDS_FILE_SETS_CONSENSUS;

    // The list the dialog shows: the given one until something changed.
    const CFileList* GetWorkingList() const;
    // After IDOK: the new list, now the caller's; null when the given one stands.
    std::unique_ptr<CFileList> TakeResult();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    CString SetsKey() const;
    CString SetKey(const CString& name) const;
    // The working list as a copy of the given one, before its first change.
    CFileList& Changeable();
    void FillSets();
    void FillFiles();
    void UpdateFileButtons();
    void UpdateSetButtons();
    CString SelectedSet() const;
    void OnAdd();
    void OnRemove();
    void OnSelectSet();
    void OnRemoveSet();
    void OnSaveSet();

    std::unique_ptr<CFileList> m_pCopy;
};
