#pragma once
// The program's File Open and Save As dialogs for documents: the Open dialog with its
// "Open as:" choice of document kind and a preview, the Save As dialog that keeps the
// typed extension in step with the file type, and DoOpenDialog, which builds their
// filters from the document templates.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/file_dialog.h"

class CDocTemplate;
struct SequenceFileRequest;

// Control ids of the Open dialog's additions (child template 101).
constexpr UINT IDD_OPEN_AS_TEMPLATE = 101;
constexpr UINT IDC_OPEN_AS_LABEL = 1442;
constexpr UINT IDC_OPEN_AS = 1006;
constexpr UINT IDC_PREVIEW = 1007;
// The child template the "&Preview" button's help id is formed with, in every dialog.
constexpr UINT IDD_FILE_SET_TEMPLATE = 289;

// The popup help topic of a control of a child template.
constexpr DWORD FileDialogHelpId(UINT templateId, UINT controlId) {
    return 0x80000000u + templateId * 65536u + controlId;
}

// Program-wide values of the Open dialog: the filter index and the template id in
// force when it last ended with OK, and whether it did since the last open (the File
// Open command clears it). The Save As dialog sets SaveAsKind (app/documents/sequence_doc.h).
DWORD& OpenAsFilterIndex();
DWORD& OpenAsTemplateId();
BYTE& OpenAsUsed();

// The application's last folder: where the select-file dialogs start. It is the
// folder of the file last chosen in DoOpenDialog (the platform's dialogs do not move
// the working folder); until then the program folder.
CString GetLastFolder();
void SetLastFolder(const char* folder);
// Where the dialogs for the user's files (Open, Save As, memory tables, Save Data)
// start: the active document's folder, else the last folder when it is not the
// program folder, else the documents folder (when there is one), else the last folder.
CString DocumentStartFolder();

// 130-133 give 1-4, any other id 0; and back, any other index giving 129.
int TemplateIdToOpenAsIndex(UINT templateId);
UINT OpenAsIndexToTemplateId(int index);

class COpenAsFileDialog : public CFileDialog {
public:
    COpenAsFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                      DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                      CWnd* pParentWnd = nullptr);

    int GetOpenAsIndex() const { return m_nOpenAsIndex; }
    // Shows the kind the filter stands for, or, for the "All Files" filter, lets the
    // user choose one.
    void UpdateOpenAsChoice(int filterIndex);

    // Pairs filter positions with the box's entries; 5 marks "All Files".
    static constexpr int kKinds[6] = {0, 1, 2, 3, 4, 5};

protected:
    void OnInitDone() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;
    void OnControlCommand(UINT id, UINT code) override;

private:
    int m_nOpenAsIndex;
};

class CSaveFileDialog : public CFileDialog {
public:
    CSaveFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);

protected:
    // Filter 1 or 2: the typed name ends in ".seq" or ".ami" and the next save
    // writes that form.
    void OnTypeChange() override;
};

// Runs the Open (open) or Save As dialog titled with the string of the title id, the
// flags added; the filters are the nucleic-acid and protein ones when the template is
// one of those two (its own as the default), every template's without a template,
// then "All Files (*.*)". TRUE on OK with the chosen path in name.
BOOL DoOpenDialog(CString& name, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate);

// A sequence document's file request in the program's dialogs: open, the Save As
// dialog with the extension swap when the protein filter is offered, or a save
// dialog; each starts in and updates the last folder. TRUE with the chosen path.
BOOL RunSequenceFileRequest(SequenceFileRequest& request, CString& path, BOOL open);
