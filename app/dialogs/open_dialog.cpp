/*
 * Runs the file dialogs for documents and keeps what they remember between runs. DoOpenDialog
 * builds its filters from the document templates, while RunSequenceFileRequest takes them
 * ready-made from the request. Both hand over to RunFromLastFolder, which picks the start folder,
 * runs the dialog and records the folder of the chosen file. The Open dialog keeps its open-as
 * index to itself while it runs and writes the program-wide filter index, template id and used
 * mark only when a file name is accepted, so a cancelled dialog leaves them as they were.
 */
#include "app/dialogs/open_dialog.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "app/documents/sequence_doc.h"
#include "app/reports/preview_dialog.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/close_frame.h"
#include "app/viewers/doc_viewer.h"
#include "platform/core/message_box.h"
#include "platform/core/program_folder.h"
#include "platform/core/string_table.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_app.h"

namespace {

// DoOpenDialog recognises the two sequence templates by these resource ids. 129 is also where the
// open-as mapping below starts and what it falls back to.
constexpr UINT kNucleicAcidTemplate = 129;
constexpr UINT kProteinTemplate = 130;

// Indexed by the values of kKinds. There is no text for 5, so a loop over the kinds has to stop
// before using it as an index.
constexpr const char* kOpenAsTexts[] = {"Nucleic Acid", "Protein", "Memory Table", "Tarnunucleotide Database",
                                        "Saved Work File"};

// Meaningful only while g_lastFolderSet is true; SetLastFolder changes the two together.
CString g_lastFolder;
bool g_lastFolderSet = false;

// The document of the active window: an analysis window's viewer's, or the
// placeholder's owner.
const CDocument* ActiveWindowDocument() {
    CWinApp* app = AfxGetApp();
    auto* main = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
    if (!active)
        return nullptr;
    if (auto* placeholder = dynamic_cast<CCloseFrame*>(active))
        return placeholder->GetOwnerDocument();
    // A frame that has no viewer falls through to the framework's own notion of the active
    // document.
    if (auto* frame = dynamic_cast<CChildFrame*>(active); frame && frame->GetViewer())
        return frame->GetViewer()->GetDocument();
    return active->GetActiveDocument();
}

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing.
bool IsFolder(const CString& path) {
    std::error_code error;
    return std::filesystem::is_directory(path.c_str(), error);
}

// Searches the document manager's list in order and returns the first match, or null without an
// application, a manager or such a template.
CDocTemplate* FindTemplate(UINT id) {
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->GetDocManager() : nullptr;
    if (!manager)
        return nullptr;
    for (POSITION pos = manager->GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = manager->GetNextDocTemplate(pos);
        if (docTemplate->GetResourceId() == id)
            return docTemplate;
    }
    return nullptr;
}

// Runs the dialog from the document start folder; on OK the chosen file's folder is
// the last folder.
BOOL RunFromLastFolder(CFileDialog& dialog, CString& path) {
    // Held in a local until DoModal has returned, because the dialog's structure takes a pointer
    // to the text.
    const CString folder = DocumentStartFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    const int slash = path.ReverseFind('/');
    // "/home/x/a.seq" has its last slash at 7 and records "/home/x". A name without a slash (-1)
    // or directly under the root (0) leaves the last folder alone.
    if (slash > 0)
        SetLastFolder(path.Left(slash));
    return TRUE;
}

}  // namespace

BOOL RunSequenceFileRequest(SequenceFileRequest& request, CString& path, BOOL open) {
    // Empty strings become null, so the dialog is told there is no extension or name. The pointers
    // lead into the request, which is not changed until the dialog has ended.
    const char* defaultExt = request.defaultExtension.IsEmpty() ? nullptr : request.defaultExtension.c_str();
    const char* proposed = request.proposedName.IsEmpty() ? nullptr : request.proposedName.c_str();
    // The request's own flags, else those of an open or a save.
    const DWORD flags = request.flags != 0 ? request.flags
                        : open             ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST
                                           : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    std::unique_ptr<CFileDialog> dialog;
    // The extension swap of CSaveFileDialog takes filter 1 as ".seq" and filter 2 as ".ami", so it
    // is used only when the request offers "*.ami"; other saves get the plain dialog.
    if (open)
        dialog = std::make_unique<CFileDialog>(TRUE, defaultExt, proposed, flags, request.filter);
    else if (request.filter.Find("*.ami") >= 0)
        dialog = std::make_unique<CSaveFileDialog>(FALSE, defaultExt, proposed, flags, request.filter);
    else
        dialog = std::make_unique<CFileDialog>(FALSE, defaultExt, proposed, flags, request.filter);
    if (!request.title.IsEmpty())
        dialog->m_ofn.lpstrTitle = request.title;
    dialog->m_ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    if (!RunFromLastFolder(*dialog, path))
        return FALSE;
    // The filter the user ended on goes back to the request for the next run; after a cancel the
    // request keeps its old index.
    request.filterIndex = static_cast<int>(dialog->m_ofn.nFilterIndex);
    return TRUE;
}

// Callers read and assign through the reference. It starts at 1 because filter indexes count from
// 1.
DWORD& OpenAsFilterIndex() {
    static DWORD value = 1;
    return value;
}

DWORD& OpenAsTemplateId() {
    static DWORD value = 129;
    return value;
}

BYTE& OpenAsUsed() {
    static BYTE value = 0;
    return value;
}

CString GetLastFolder() {
    return g_lastFolderSet ? g_lastFolder : AfxGetProgramFolder();
}

CString DocumentStartFolder() {
    if (const CDocument* doc = ActiveWindowDocument()) {
        const CString path = doc->GetPathName();
        const int slash = path.ReverseFind('/');
        // A document without a path gives -1 here, and a folder that has since disappeared fails
        // IsFolder; both go on to the next candidate.
        if (slash > 0 && IsFolder(path.Left(slash)))
            return path.Left(slash);
    }
    // The program folder holds the shipped data, not the user's files.
    if (g_lastFolderSet && g_lastFolder != AfxGetProgramFolder() && IsFolder(g_lastFolder))
        return g_lastFolder;
    // GetLastFolder is the last resort and may return the program folder that was passed over just
    // above.
    const CString documents = GetDocumentsFolder(FALSE);
    return documents.IsEmpty() ? GetLastFolder() : documents;
}

// Null or an empty string forgets the folder, and GetLastFolder answers with the program folder
// again.
void SetLastFolder(const char* folder) {
    g_lastFolder = folder ? folder : "";
    g_lastFolderSet = !g_lastFolder.IsEmpty();
}

// Works because the ids run on from 129 in the order of the box's entries: 131 gives 2, "Memory
// Table".
int TemplateIdToOpenAsIndex(UINT templateId) {
    return templateId >= 130 && templateId <= 133 ? static_cast<int>(templateId - 129) : 0;
}

UINT OpenAsIndexToTemplateId(int index) {
    return index >= 1 && index <= 4 ? static_cast<UINT>(129 + index) : 129;
}

// Starts from the values of the last accepted Open dialog, so the filter and the open-as choice
// come back as the user left them.
COpenAsFileDialog::COpenAsFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                                     DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_nOpenAsIndex(TemplateIdToOpenAsIndex(OpenAsTemplateId())) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.nFilterIndex = OpenAsFilterIndex();
    // The label and the box share one help id: template 101 in the high word and control 1006 in
    // the low word give 0x806503EE.
    const DWORD boxHelp = FileDialogHelpId(IDD_OPEN_AS_TEMPLATE, IDC_OPEN_AS);
    SetChildControls({
        {FileDialogControl::label, IDC_OPEN_AS_LABEL, "Open &as:", FALSE, FALSE, boxHelp},
        {FileDialogControl::dropList, IDC_OPEN_AS, "", FALSE, FALSE, boxHelp},
        {FileDialogControl::button, IDC_PREVIEW, "&Preview", FALSE, FALSE,
         FileDialogHelpId(IDD_FILE_SET_TEMPLATE, IDC_PREVIEW)},
    });
}

// The entries must be in the box before one can be selected. The closing call may then replace
// that selection with the kind of the current filter.
void COpenAsFileDialog::OnInitDone() {
    for (const int kind : kKinds) {
        if (kind == 5)
            break;
        ComboAddString(IDC_OPEN_AS, kOpenAsTexts[kind]);
    }
    ComboSetCurSel(IDC_OPEN_AS, m_nOpenAsIndex);
    UpdateOpenAsChoice(static_cast<int>(m_ofn.nFilterIndex));
}

void COpenAsFileDialog::OnTypeChange() {
    UpdateOpenAsChoice(static_cast<int>(m_ofn.nFilterIndex));
}

// Filter indexes count from 1 and kKinds from 0. Filter 2 gives position 1, so the box shows
// "Protein" and is disabled; filter 6 gives kind 5, so the box is enabled with the user's own
// choice. Past the table the box is only disabled. The pairing holds while five document filters
// stand before "All Files" in the filter list.
void COpenAsFileDialog::UpdateOpenAsChoice(int filterIndex) {
    const int position = filterIndex - 1;
    const bool inTable = position >= 0 && position < static_cast<int>(std::size(kKinds));
    if (inTable && kKinds[position] == 5) {
        EnableControl(IDC_OPEN_AS, TRUE);
        ComboSetCurSel(IDC_OPEN_AS, m_nOpenAsIndex);
        return;
    }
    // Showing the filter's kind is not the user's choice: the open-as index stays.
    if (inTable)
        ComboSetCurSel(IDC_OPEN_AS, kKinds[position]);
    EnableControl(IDC_OPEN_AS, FALSE);
}

// The id stored comes from the user's open-as index, not from the kind shown for a specific
// filter. Returning FALSE accepts the name and lets the dialog close.
BOOL COpenAsFileDialog::OnFileNameOK() {
    OpenAsFilterIndex() = m_ofn.nFilterIndex;
    OpenAsTemplateId() = OpenAsIndexToTemplateId(m_nOpenAsIndex);
    OpenAsUsed() = 1;
    return FALSE;
}

void COpenAsFileDialog::OnControlCommand(UINT id, UINT code) {
    if (id == IDC_OPEN_AS && code == FDN_SELCHANGE)
        m_nOpenAsIndex = ComboGetCurSel(IDC_OPEN_AS);
    else if (id == IDC_PREVIEW && code == FDN_CLICKED)
        ShowFilePreview(GetPathName());
}

CSaveFileDialog::CSaveFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                 const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

void CSaveFileDialog::OnTypeChange() {
    const DWORD index = m_ofn.nFilterIndex;
    if (index != 1 && index != 2)
        return;
    CString name = GetControlText(IDC_FILEDIALOG_NAME);
    const int dot = name.ReverseFind('.');
    // The dot counts only behind the last slash: "dir.v2/name" keeps its folder and becomes
    // "dir.v2/name.seq", while "probe.seq" under filter 2 becomes "probe.ami".
    if (dot > name.ReverseFind('/'))
        name = name.Left(dot);
    name += index == 1 ? ".seq" : ".ami";
    SaveAsKind() = index == 1 ? SAVE_AS_NUCLEIC : SAVE_AS_PROTEIN;
    SetControlText(IDC_FILEDIALOG_NAME, name);
}

BOOL DoOpenDialog(CString& name, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    std::unique_ptr<CFileDialog> dialog;
    const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (bOpenFileDialog)
        dialog = std::make_unique<COpenAsFileDialog>(TRUE, nullptr, nullptr, flags, nullptr);
    else
        dialog = std::make_unique<CSaveFileDialog>(FALSE, nullptr, nullptr, flags, nullptr);
    OPENFILENAME& ofn = dialog->m_ofn;
    ofn.Flags |= lFlags;
    const char* title = LookupString(nIDSTitle);
    // This local, like filter and defaultExt below, must live until the dialog has ended, since
    // the structure only points to its text.
    const CString titleText = title ? title : "";
    ofn.lpstrTitle = titleText;

    CString filter;
    CString defaultExt;
    if (pTemplate) {
        const UINT id = pTemplate->GetResourceId();
        // A template other than these two adds no filter, which leaves "All Files" as the only
        // one.
        if (id == kNucleicAcidTemplate || id == kProteinTemplate) {
            // The nucleic-acid template comes first whichever of the two was passed, which matches
            // the order CSaveFileDialog::OnTypeChange expects. Only the passed template gets
            // defaultExt to fill.
            CDocTemplate* nucleic = id == kNucleicAcidTemplate ? pTemplate : FindTemplate(kNucleicAcidTemplate);
            CDocTemplate* protein = id == kProteinTemplate ? pTemplate : FindTemplate(kProteinTemplate);
            AppendTemplateFilter(filter, ofn, nucleic, id == kNucleicAcidTemplate ? &defaultExt : nullptr);
            AppendTemplateFilter(filter, ofn, protein, id == kProteinTemplate ? &defaultExt : nullptr);
        }
    } else if (CWinApp* app = AfxGetApp(); app && app->GetDocManager()) {
        CDocManager* manager = app->GetDocManager();
        for (POSITION pos = manager->GetFirstDocTemplatePosition(); pos;)
            AppendTemplateFilter(filter, ofn, manager->GetNextDocTemplate(pos), nullptr);
    }
    AppendAllFilesFilter(filter, ofn);
    // Taken after the last append, because a growing string may move its buffer and leave an
    // earlier pointer dangling.
    ofn.lpstrFilter = filter.str().data();
    if (!defaultExt.IsEmpty())
        ofn.lpstrDefExt = defaultExt;
    // The name goes in as the proposal and comes back as the chosen path; a cancel leaves it
    // unchanged.
    dialog->SetFileName(name);
    return RunFromLastFolder(*dialog, name);
}
