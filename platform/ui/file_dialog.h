#pragma once
// The common open and save dialog: Qt's own file dialog (never the desktop's, so it
// runs the same everywhere, offscreen too), with an area below it for the controls a
// derived dialog adds. The filters, the filter index, the title and the flags are set
// through m_ofn before DoModal, as the derived dialogs expect.
#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDocTemplate;
class CFileDialogWidget;
class CWnd;
class QWidget;

// Flags of the open and save dialogs.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// Ids of the dialog's own controls that derived dialogs address: the OK button and
// the file-name edit.
constexpr UINT IDC_FILEDIALOG_OK = 1;
constexpr UINT IDC_FILEDIALOG_CANCEL = 2;
constexpr UINT IDC_FILEDIALOG_NAME = 0x0480;

// Notification codes of the added controls (OnControlCommand).
constexpr UINT FDN_CLICKED = 0;
constexpr UINT FDN_SELCHANGE = 1;

struct OPENFILENAME {
    // Pairs of name and pattern ("*.seq", or several joined by ';'), each ended by a
    // NUL, the list ended by a second NUL; the text must outlive the dialog.
    const char* lpstrFilter = nullptr;
    // 1-based filter in force: the starting one, and the chosen one after DoModal.
    DWORD nFilterIndex = 0;
    // The number of filters appended so far (AppendTemplateFilter counts here).
    DWORD nMaxCustFilter = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    // Added (with a '.') to a typed name without an extension.
    const char* lpstrDefExt = nullptr;
    DWORD Flags = 0;
};

// A control in the area below the dialog, given by the derived dialog before
// DoModal. Controls follow one another in a row; a list box opens a new row with the
// controls after it in a column at its right.
struct FileDialogControl {
    enum Kind { label, button, dropList, listBox };
    Kind kind = label;
    UINT id = 0;
    CString text;
    // List boxes: kept sorted (ignoring case) and several entries selectable.
    BOOL sorted = FALSE;
    BOOL extendedSel = FALSE;
    // The popup help topic of the control (0: the dialog's own help).
    DWORD helpId = 0;
};

class CFileDialog {
public:
    // The flags of the dialog are those given; the filter may use '|' in place of
    // the NULs ("Text (*.txt)|*.txt||").
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog();
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Runs the dialog: IDOK with the chosen file, IDCANCEL.
    virtual int DoModal();

    // The chosen file after OK; while the dialog runs, the selected or typed one.
    CString GetPathName() const;
    CString GetFileName() const;
    // Without the leading '.'.
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder the dialog shows (while it runs) or showed last.
    CString GetFolderPath() const;
    // The starting file name; a folder in it is where the dialog starts.
    void SetFileName(const char* name) { m_strFileName = name ? name : ""; }
    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }

    OPENFILENAME m_ofn;

    // While the dialog runs: the widget of an added control or of IDC_FILEDIALOG_OK,
    // IDC_FILEDIALOG_CANCEL, IDC_FILEDIALOG_NAME (tests drive it through these).
    QWidget* GetControlWidget(UINT id) const;
    DWORD GetControlHelpId(UINT id) const;

protected:
    // The controls of the area below; call before DoModal (usually in the constructor).
    void SetChildControls(std::vector<FileDialogControl> controls);

    // Hooks, called while the dialog runs: laid out and about to show; the file
    // type changed (m_ofn.nFilterIndex is the new one); the folder changed; the
    // selection changed; OK on an accepted file (TRUE keeps the dialog open);
    // a click or selection change of an added control.
    virtual void OnInitDone();
    virtual void OnTypeChange();
    virtual void OnFolderChange();
    virtual void OnFileNameChange();
    virtual BOOL OnFileNameOK();
    virtual void OnControlCommand(UINT id, UINT code);

    // Control operations for the hooks. IDC_FILEDIALOG_OK's text is the OK button's,
    // IDC_FILEDIALOG_NAME's the typed file name.
    void SetControlText(UINT id, const char* text);
    CString GetControlText(UINT id) const;
    void EnableControl(UINT id, BOOL bEnable);
    BOOL IsControlEnabled(UINT id) const;
    int ComboAddString(UINT id, const char* text);
    void ComboSetCurSel(UINT id, int index);
    int ComboGetCurSel(UINT id) const;
    // List boxes: AddString returns where the entry went; FindStringExact ignores
    // case and returns -1 when the text is not there.
    int ListAddString(UINT id, const char* text);
    void ListDeleteString(UINT id, int index);
    void ListResetContent(UINT id);
    int ListGetCount(UINT id) const;
    CString ListGetText(UINT id, int index) const;
    BOOL ListGetSel(UINT id, int index) const;
    int ListFindStringExact(UINT id, const char* text) const;
    // Ends the running dialog with the result (IDCANCEL closes it as cancelled).
    void EndDialog(int nResult);

public:
    // Test access: sets a list box entry's selection as the user would.
    void ListSetSel(UINT id, int index, BOOL bSelect);

private:
    friend class CFileDialogWidget;
    BOOL m_bOpenFileDialog;
    CString m_strFileName;
    CString m_strFilter;
    CString m_strDefExt;
    CString m_strPathName;
    CString m_strFolder;
    std::vector<FileDialogControl> m_controls;
    CFileDialogWidget* m_pWidget = nullptr;
};

// Appends the template's filter (its filter name and '*' with its filter extension)
// and counts it in ofn.nMaxCustFilter; nothing when either is empty. With
// pDefaultExt the filter becomes the dialog's starting one and pDefaultExt receives
// the extension without its '.'.
void AppendTemplateFilter(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pDefaultExt);
// Appends "All Files (*.*)" with the pattern "*.*" and counts it.
void AppendAllFilesFilter(CString& filter, OPENFILENAME& ofn);

// The filter list as (name, pattern) pairs.
std::vector<std::pair<CString, CString>> ParseFilterList(const char* filter);
