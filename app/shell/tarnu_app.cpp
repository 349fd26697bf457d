/*
 * Starts, runs and ends the application: it reads the command line, sets up profile, templates,
 * main frame and global settings, then opens, prints or restores what was asked for. Commands
 * arrive in OnCmdMsg, which looks them up in one table and passes the rest to CWinApp; most
 * handlers change the global settings or hand over to a dialog. A list of open modes runs parallel
 * to the recent files, so each change of position in one has to be made in the other. ExitInstance
 * saves and frees only what the start got as far as creating.
 */
#include "app/shell/tarnu_app.h"

#include <unistd.h>

#include <sys/stat.h>
#include <climits>
#include <cstdio>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/open_dialog.h"
#include "app/dialogs/program_dialogs.h"
#include "app/dialogs/search_progress.h"
#include "app/documents/saved_work.h"
#include "app/documents/sequence_doc.h"
#include "app/documents/tarnu_doc.h"
#include "app/reports/print_view.h"
#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/shell/help_contexts.h"
#include "app/shell/main_frame.h"
#include "app/shell/main_menu.h"
#include "app/shell/notify_codes.h"
#include "app/shell/settings_commands.h"
#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/message_box.h"
#include "platform/core/program_folder.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/printing.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/shell.h"

IMPLEMENT_DYNAMIC(CTarnuApp, CWinApp)

namespace {

constexpr const char* kOpenModeSection = "Open Mode";
constexpr UINT kTemplateIds[] = {IDR_NUCLEIC_ACID, IDR_PROTEIN,    IDR_MEMORY_TABLE,
                                 IDR_DATABASE,     IDR_SAVED_WORK, IDR_EDITOR};
// The limits given to AskNumber. Both fit the short in which the length is stored.
constexpr LONG kMinTarnuLength = 2;
constexpr LONG kMaxTarnuLength = 5000;
// Lathe's codon table.
constexpr UINT IDS_HUMAN_TABLE = 224;

// Turns an unknown id into an empty text, so callers can join or pass on the result without a null
// test.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

// Entries are numbered from 1, so the first recent file has Mode1. The longest int still fits the
// 32 characters.
CString ModeEntry(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Mode%d", number);
    return name;
}

// OnOpenRecentFile compares this count before and after an open to learn whether an entry was
// dropped. No list counts as 0.
int CountNonEmptyEntries(const CRecentFileList* list) {
    int count = 0;
    if (list)
        for (int i = 0; i < list->GetSize(); ++i)
            if (!(*list)[i].IsEmpty())
                ++count;
    return count;
}

// A path that does not exist or cannot be examined counts as no folder.
bool IsFolder(const CString& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EndsWith(const CString& text, const char* ending) {
    const CString tail(ending);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

CString UsageText(const char* program) {
    CString text = CString("Usage: ") + program + " [FILE...]\n";
    text += CString("       ") + program + " --print FILE...\n";
    text += "Opens each FILE (sequences *.seq and *.ami, memory tables *.tab, databases *.tdb,\n";
    text += "saved work *.wrk). --print (or /p) writes each document's report to the printer,\n";
    text += "or to FILE's name with .pdf beside it when no printer is installed, and exits.\n";
    text += "  --if-no-work FILE  open FILE when there is no saved work to bring back\n";
    text += "  --help       show this text and exit\n";
    text += "  --version    show the version and exit\n";
    return text;
}

}  // namespace

// Null when there is no application object yet or it is of another class.
CTarnuApp* GetTarnuApp() {
    return dynamic_cast<CTarnuApp*>(AfxGetApp());
}

CTarnuApp::CTarnuApp() = default;

CTarnuApp::~CTarnuApp() = default;

BOOL CTarnuApp::IsShiftHeld() {
    return IsShiftKeyDown();
}

void CTarnuApp::WriteOutput(const char* text) {
    std::fputs(text, stdout);
    // Flushed at once, so the text is out even when standard output is a buffered pipe.
    std::fflush(stdout);
}

// Works the folder out once and then answers from m_strProgramFolder.
CString CTarnuApp::GetProgramFolder() {
    if (!m_strProgramFolder.IsEmpty())
        return m_strProgramFolder;
    // Installed: the data sits in share/tarnu beside the bin folder; run from a
    // build, the source tree's data folder serves.
    char exe[PATH_MAX] = {};
    // readlink adds no terminating zero; the cleared buffer and the one byte held back supply it.
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        CString folder(exe);
        const int slash = folder.ReverseFind('/');
        // For /usr/bin/tarnu the last slash is at 8, which gives /usr/bin/../share/tarnu. When
        // that is no folder, the answer of AfxGetProgramFolder stands.
        const CString installed = (slash > 0 ? folder.Left(slash) : CString(".")) + "/../share/tarnu";
        if (IsFolder(installed))
            AfxSetProgramFolder(installed);
    }
    m_strProgramFolder = AfxGetProgramFolder();
    return m_strProgramFolder;
}

// The order of the steps matters: the profile key comes before anything read from the profile, the
// templates before any file is opened, and the settings before OpenIfNoWork, which reads them.
// FALSE reports a failed start; TRUE without a main window means the job is already done.
BOOL CTarnuApp::InitInstance() {
    // 1. The command line; nothing named makes no empty document, and Shift then
    // asks for the default settings.
    ParseCommandLine(m_argc, m_argv, m_cmdInfo);
    const char* program = m_argc > 0 && m_argv && m_argv[0] ? m_argv[0] : "tarnu";
    if (!m_cmdInfo.m_strBadOption.IsEmpty()) {
        std::fprintf(stderr, "%s: unknown option %s\n%s", program, m_cmdInfo.m_strBadOption.c_str(),
                     UsageText(program).c_str());
        return FALSE;
    }
    if (m_cmdInfo.m_bShowHelp || m_cmdInfo.m_bShowVersion) {
        // Answered without a window: Run has no main window and returns at once.
        if (m_cmdInfo.m_bShowVersion)
            WriteOutput(CString(Text(IDS_APP_TITLE)) + " " + Text(IDS_ABOUT_VERSION) + "\n");
        if (m_cmdInfo.m_bShowHelp)
            WriteOutput(UsageText(program));
        return TRUE;
    }
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint && m_cmdInfo.m_files.empty()) {
        std::fprintf(stderr, "%s: --print needs a file\n", program);
        return FALSE;
    }
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
        // Shift is looked at only in this branch, so holding it while a file is named on the
        // command line leaves the settings alone.
        m_bResetAtStart = IsShiftHeld();
    }
    // 2. The select-file dialogs start in the program folder.
    SetLastFolder(GetProgramFolder());
    // 3. Three-dimensional controls are the desktop's own style here.
    // 4-6. The profile, the recent files and their open modes.
    SetRegistryKey(Text(IDS_COMPANY));
    LoadStdProfileSettings(kRecentFileCount);
    LoadOpenModes();
    // 7. The six templates, in id order.
    for (const UINT id : kTemplateIds)
        AddDocTemplate(new CTarnuDocManager(id));
    InstallProgramDialogs();
    // 8. The main frame; its relay is the application hub.
    RegisterMainFrameMenu();
    m_pMainFrame = new CMainFrame;
    if (!m_pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        m_pMainFrame = nullptr;
        return FALSE;
    }
    m_pMainWnd = m_pMainFrame;
    m_pMainFrame->SetTitle(Text(IDS_APP_TITLE));
    m_pMainFrame->SetSaveWorkOnClose([] { return SaveWork(FALSE); });
    // 9-10. The settings (defaults after a Shift start, which also drops the
    // automatic work file).
    SetResetAtStart(m_bResetAtStart);
    // The reset switch is up only around this construction and the removal of the automatic work,
    // and is lowered again right after.
    SetGlobalParameters(new CParameters(TRUE));
    // ExitInstance deletes the global settings only when this is set, so a start that ends earlier
    // has nothing to free.
    m_bOwnsSettings = TRUE;
    if (m_bResetAtStart)
        DeleteAutoSavedWork(GetResetSavedWorkName());
    SetResetAtStart(FALSE);
    // 11. Files dropped on the main window open. The document types are made known
    // to the desktop by the installed desktop entry and MIME types.
    DragAcceptFiles(*m_pMainFrame, [this](const std::vector<CString>& paths) {
        // The result of each open is not looked at, so one file that fails does not keep the
        // others from opening.
        for (const CString& path : paths)
            OpenDocumentFile(path);
    });
    // 12-13. What the command line asks for; a first start without saved work opens
    // the file named for it.
    OpenIfNoWork();
    // Has to follow OpenIfNoWork, which may turn FileNothing into FileOpen. The saved work is then
    // not restored, even with m_loadProgramState set.
    const BOOL restore =
        m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileNothing && GetGlobalParameters()->m_loadProgramState;
    if (!ProcessShellCommand())
        return FALSE;
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint) {
        // Printed: the program ends without showing its window.
        m_pMainFrame->ForgetPlacement();
        // With both pointers cleared after this, Run finds no main window, as after --help.
        m_pMainFrame->DestroyWindow();
        m_pMainFrame = nullptr;
        m_pMainWnd = nullptr;
        return TRUE;
    }
    // 14-15.
    ShowMainWindow(restore);
    m_pMainFrame->UpdateWindow();
    // 16.
    m_nDatabaseFormat = RegisterClipboardFormat(Text(IDS_DATABASE_CLIPBOARD_FORMAT));
    return TRUE;
}

// Carries out the command in m_cmdInfo. A FALSE from here makes InitInstance fail, while a command
// with no case of its own counts as done.
BOOL CTarnuApp::ProcessShellCommand() {
    const char* program = m_argc > 0 && m_argv && m_argv[0] ? m_argv[0] : "tarnu";
    switch (m_cmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileOpen:
            for (const CString& path : m_cmdInfo.m_files) {
                // Work files and documents go through different calls, told apart by the ending of
                // the path. The first failure ends the start, although files before it are already
                // open.
                const BOOL opened =
                    EndsWith(path, Text(IDS_WORK_EXTENSION)) ? OpenWorkFile(path) : OpenDocumentFile(path) != nullptr;
                if (!opened) {
                    std::fprintf(stderr, "%s: cannot open %s\n", program, path.c_str());
                    return FALSE;
                }
            }
            return TRUE;
        case CCommandLineInfo::FilePrint: {
            // No window shows while printing: a message box would wait for ever for
            // an answer nobody can give, so every message goes to standard error and
            // takes the answer that does least.
            MessageBoxSink previous = SetMessageBoxSink([program](const char* text, UINT type, UINT) {
                std::fprintf(stderr, "%s: %s\n", program, text ? text : "");
                // The mask keeps the button set and drops the icon and default-button bits:
                // MB_YESNO with MB_ICONQUESTION is 0x24, leaves 4 and is answered IDNO. The sets
                // with a Cancel button fall to the default.
                switch (type & MB_TYPEMASK) {
                    case MB_YESNO: return IDNO;
                    case MB_ABORTRETRYIGNORE: return IDABORT;
                    case MB_OK: return IDOK;
                    default: return IDCANCEL;
                }
            });
            BOOL printed = TRUE;
            for (const CString& path : m_cmdInfo.m_files)
                if (!PrintFile(path)) {
                    std::fprintf(stderr, "%s: cannot print %s\n", program, path.c_str());
                    printed = FALSE;
                    break;
                }
            // The loop above leaves by break, not return, so the earlier sink is put back after a
            // failure too.
            SetMessageBoxSink(std::move(previous));
            return printed;
        }
        default: return TRUE;
    }
}

// Opens the file, prints its report and closes it again, so a run over several files holds one
// document at a time.
BOOL CTarnuApp::PrintFile(const char* path) {
    // The cast gives null both when the open failed and when the document is of another class.
    auto* doc = dynamic_cast<CTarnuDoc*>(OpenDocumentFile(path));
    if (!doc)
        return FALSE;
    CString pdf(path);
    const int slash = pdf.ReverseFind('/');
    const int dot = pdf.ReverseFind('.');
    // Cuts an extension only when a name stands before it: /tmp/a.seq has its slash at 4 and dot
    // at 6 and becomes /tmp/a.pdf, while /tmp/.seq has its dot at 5 and becomes /tmp/.seq.pdf. A
    // dot in a folder name lies before the slash and is ignored.
    if (dot > slash + 1)
        pdf = pdf.Left(dot);
    pdf += ".pdf";
    const BOOL toPrinter = IsPrinterInstalled();
    if (toPrinter)
        SetDirectPrinting(TRUE);
    else
        SetDirectPrintOutput(pdf);
    std::remove(pdf.c_str());
    PrintDocumentReport(*doc, FALSE);
    // Both switches are taken back whichever was set, so a later print is not sent the same way.
    SetDirectPrinting(FALSE);
    SetDirectPrintOutput(nullptr);
    doc->OnCloseDocument();
    if (toPrinter)
        return TRUE;
    // PrintDocumentReport's outcome is judged by the file itself: it has to exist and must not be
    // empty.
    struct stat info {};
    return ::stat(pdf.c_str(), &info) == 0 && info.st_size > 0;
}

// Acts only when the command line asks for nothing else, so a file named to be opened or printed
// takes precedence.
void CTarnuApp::OpenIfNoWork() {
    if (m_cmdInfo.m_strIfNoWorkFile.IsEmpty() || m_cmdInfo.m_nShellCommand != CCommandLineInfo::FileNothing)
        return;
    const CParameters* settings = GetGlobalParameters();
    // With loading of the program state switched off, a work file on disk is not even looked for
    // and the named file opens.
    if (settings && settings->m_loadProgramState) {
        const CString work = AutoSavedWorkPath(settings->m_savedWork, FALSE);
        if (!work.IsEmpty() && ::access(work, F_OK) == 0)
            return;
    }
    // Rewrites the command as if the file had been given to open; ProcessShellCommand then needs
    // no special case.
    m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    m_cmdInfo.m_strFileName = m_cmdInfo.m_strIfNoWorkFile;
    m_cmdInfo.m_files = {m_cmdInfo.m_strIfNoWorkFile};
}

void CTarnuApp::ShowMainWindow(BOOL restore) {
    if (restore) {
        RestoreProgramState();
        m_pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    // A negative result leads to a maximized window; any other value is used as the show command
    // itself.
    const int show = m_pMainFrame->RestorePlacement();
    m_pMainFrame->ShowWindow(show < 0 ? SW_SHOWMAXIMIZED : show);
}

// Tells the hub's listeners about each idle pass. The base class alone decides through its result
// whether more idle time is wanted.
BOOL CTarnuApp::OnIdle(long lCount) {
    if (CNotifier* hub = GetApplicationHub())
        hub->Notify(NOTIFY_IDLE, nullptr);
    return CWinApp::OnIdle(lCount);
}

// Also has to cope with a start that ended early, so each part checks that its data was set up.
int CTarnuApp::ExitInstance() {
    if (CParameters* settings = GetGlobalParameters(); settings && m_bOwnsSettings) {
        if (settings->m_saveSizeAndPosition)
            SaveWindowBounds();
        // Its destructor writes every changed group while it is still the global one.
        delete settings;
        SetGlobalParameters(nullptr);
        m_bOwnsSettings = FALSE;
    }
    // Without a recent file list the modes were never loaded, and SaveOpenModes would delete the
    // stored section and write nothing back.
    if (GetRecentFileList()) {
        SaveOpenModes();
        RemoveProgramDialogs();
    }
    m_openModes.clear();
    return CWinApp::ExitInstance();
}

// ---------------------------------------------------------------------------------
// Open modes

void CTarnuApp::LoadOpenModes() {
    // The vector has one place for each recent file from now on; RemoveOpenMode and InsertOpenMode
    // keep that length.
    m_nRecentFileCount = kRecentFileCount;
    m_openModes.assign(m_nRecentFileCount, 0);
    for (UINT i = 0; i < m_nRecentFileCount; ++i) {
        const UINT mode = GetProfileInt(kOpenModeSection, ModeEntry(static_cast<int>(i) + 1), 0);
        // A missing entry reads as 0, which ends the list. Stored modes 3 and 5 give 3, 5 and
        // zeros for the rest.
        if (mode == 0)
            break;
        m_openModes[i] = mode;
    }
}

void CTarnuApp::SaveOpenModes() {
    // The list may have become shorter; without this an old Mode3 would survive behind a new list
    // of two.
    DeleteProfileSection(kOpenModeSection);
    for (size_t i = 0; i < m_openModes.size() && m_openModes[i] != 0; ++i)
        WriteProfileInt(kOpenModeSection, ModeEntry(static_cast<int>(i) + 1), static_cast<int>(m_openModes[i]));
}

// Has to run before the path moves to the front of the recent files, since the old position is
// looked up here. With files a, b, c and modes 1, 2, 3, adding c with mode 7 first leaves 1, 2, 0
// and then gives 7, 1, 2.
void CTarnuApp::AddOpenMode(const char* path, UINT mode) {
    if (const CRecentFileList* list = GetRecentFileList()) {
        for (int i = 0; i < list->GetSize(); ++i) {
            if ((*list)[i] == CString(path ? path : "")) {
                RemoveOpenMode(i);
                break;
            }
        }
    }
    InsertOpenMode(mode);
}

void CTarnuApp::RemoveOpenMode(int index) {
    if (index < 0 || index >= static_cast<int>(m_openModes.size()))
        return;
    m_openModes.erase(m_openModes.begin() + index);
    // The zero refills the place freed at the end, where it also marks the end of the list.
    m_openModes.push_back(0);
}

void CTarnuApp::InsertOpenMode(UINT mode) {
    if (m_openModes.empty())
        return;
    m_openModes.insert(m_openModes.begin(), mode);
    // Drops the mode of the oldest file, which has no place left after the insertion.
    m_openModes.pop_back();
}

// The first recent-file command has index 0, so the id minus ID_FILE_MRU_FILE1 fits both the file
// list and m_openModes.
BOOL CTarnuApp::OnOpenRecentFile(UINT nID) {
    const int index = static_cast<int>(nID) - static_cast<int>(ID_FILE_MRU_FILE1);
    const CRecentFileList* list = GetRecentFileList();
    if (!list || !list->HasEntry(index))
        return FALSE;
    if (index < static_cast<int>(m_openModes.size()))
        CTarnuDocManager::RequestOpenMode(m_openModes[static_cast<size_t>(index)]);
    // Counted before the base class opens the file, because that call may take the entry off the
    // list.
    const int before = CountNonEmptyEntries(list);
    const BOOL handled = CWinApp::OnOpenRecentFile(nID);
    // The open did not reach a template (an unknown kind): the request must not
    // apply to the next open.
    CTarnuDocManager::RequestOpenMode(0);
    // Fewer entries mean the file was dropped. Its mode has to go too, or the modes behind it
    // would stand beside the wrong files.
    if (CountNonEmptyEntries(GetRecentFileList()) < before)
        RemoveOpenMode(index);
    return handled;
}

void CTarnuApp::WinHelp(DWORD dwData, UINT nCmd) {
    CWinApp::WinHelp(RemapHelpContext(dwData), nCmd);
}

// ---------------------------------------------------------------------------------
// Commands

BOOL CTarnuApp::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // One row per command.
    static constexpr CommandEntry<CTarnuApp> kCommands[] = {
        {ID_FILE_NEW_SEQUENCE, &CTarnuApp::OnFileNewSequence, nullptr},
        // The tool bar's New button makes a new sequence, as Ctrl+N does.
        {ID_FILE_NEW, &CTarnuApp::OnFileNewSequence, nullptr},
        {ID_FILE_NEW_DATABASE, &CTarnuApp::OnFileNewDatabase, &CTarnuApp::OnUpdateFileNewDatabase},
        {ID_FILE_OPEN, &CTarnuApp::OnFileOpen, nullptr},
        {ID_FILE_SAVE_WORK, &CTarnuApp::OnFileSaveWork, nullptr},
        {ID_ORIGINAL_DEFAULTS, &CTarnuApp::OnOriginalDefaults, nullptr},
        {ID_CHANGE_TARNU_LENGTH, &CTarnuApp::OnChangeTarnuLength, nullptr},
        {ID_RT_LATHE, &CTarnuApp::OnRtLathe, &CTarnuApp::OnUpdateRtLathe},
        {ID_RT_INOSINE, &CTarnuApp::OnRtInosine, &CTarnuApp::OnUpdateRtInosine},
        {ID_RT_DEGENERATE, &CTarnuApp::OnRtDegenerate, &CTarnuApp::OnUpdateRtDegenerate},
        {ID_RT_CODON_TABLE, &CTarnuApp::OnRtCodonTable, &CTarnuApp::OnUpdateRtCodonTable},
        {ID_APP_ABOUT, &CTarnuApp::OnAppAbout, nullptr},
        {ID_FILE_PRINT_SETUP, &CTarnuApp::OnFilePrintSetup, nullptr},
        {ID_PRINT_SAVE_OPTIONS, &CTarnuApp::OnPrintSaveOptions, nullptr},
        {ID_NON_SEARCH_PARAMETERS, &CTarnuApp::OnNonSearchParameters, nullptr},
        {ID_CODON_TABLE, &CTarnuApp::OnCodonTable, nullptr},
        {ID_PREFERENCES, &CTarnuApp::OnPreferences, nullptr},
    };
    // The same table serves commands and their menu state. CWinApp sees an id only when no row
    // here handled it.
    return DispatchCommand<CTarnuApp>(*this, kCommands, nID, pCmdUI) || CWinApp::OnCmdMsg(nID, pCmdUI);
}

// The settings commands without a document: an active sequence document answers
// Non-Search Parameters and Codon Table first, for its own settings.
void CTarnuApp::OnFilePrintSetup() {
    DoPrintSetup(m_pMainWnd);
}

void CTarnuApp::OnPrintSaveOptions() {
    DoPrintSaveOptionsCommand(m_pMainWnd);
}

void CTarnuApp::OnNonSearchParameters() {
    DoNonSearchParametersCommand(m_pMainWnd);
}

void CTarnuApp::OnCodonTable() {
    DoCodonTableCommand(m_pMainWnd);
}

void CTarnuApp::OnPreferences() {
    DoPreferencesCommand(m_pMainWnd);
}

void CTarnuApp::OnFileNewSequence() {
    if (CTarnuDocManager* docTemplate = CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID))
        docTemplate->OpenNew();
}

void CTarnuApp::OnFileNewDatabase() {
    // A template without a document class cannot make a document. OnUpdateFileNewDatabase greys
    // the item by the same test.
    CTarnuDocManager* docTemplate = CTarnuDocManager::FindTemplate(IDR_DATABASE);
    if (docTemplate && docTemplate->GetDocClass())
        docTemplate->OpenNew();
}

void CTarnuApp::OnUpdateFileNewDatabase(CCmdUI* pCmdUI) {
    // The database document belongs to a later part of the program.
    const CTarnuDocManager* docTemplate = CTarnuDocManager::FindTemplate(IDR_DATABASE);
    pCmdUI->Enable(docTemplate && docTemplate->GetDocClass());
}

void CTarnuApp::OnFileOpen() {
    CString name;
    // Cleared before the dialog, so that a choice left from an earlier use is not taken for one
    // made now.
    OpenAsUsed() = 0;
    if (!DoOpenDialog(name, IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    // "Open as" counts only with the "All Files" filter.
    if (OpenAsUsed() && OpenAsFilterIndex() == 6)
        CTarnuDocManager::SetOpenAsChoice(OpenAsTemplateId());
    OpenDocumentFile(name);
    // The choice is meant for the one open above and is withdrawn whether or not that worked.
    CTarnuDocManager::SetOpenAsChoice(0);
    OpenAsUsed() = 0;
}

void CTarnuApp::OnFileSaveWork() {
    SaveWork(TRUE);
}

void CTarnuApp::OnOriginalDefaults() {
    if (CParameters* settings = GetGlobalParameters())
        settings->SetDefaults(SG_ALL);
}

void CTarnuApp::OnChangeTarnuLength() {
    CParameters* settings = GetGlobalParameters();
    if (!settings)
        return;
    // AskNumber writes into a LONG while the setting is a short, hence the local copy. Cancel or
    // an unchanged length leaves the group unmarked.
    LONG length = settings->m_tarnuLength;
    if (!DialogServices().AskNumber(NumberEntry::tarnuLength, length, kMinTarnuLength, kMaxTarnuLength) ||
        length == settings->m_tarnuLength)
        return;
    settings->m_tarnuLength = static_cast<short>(length);
    MarkGroupModified(SG_TARNU_LENGTH);
}

// The method bytes are 0 for Lathe, 1 for Codon Table, 2 for Inosine and 3 for Degenerate, which
// is not the order of the menu. The update handlers below have to use the same numbers.
void CTarnuApp::SetReverseTranslationMethod(BYTE method) {
    CParameters* settings = GetGlobalParameters();
    if (!settings)
        return;
    settings->m_rtMethod = method;
    // Lathe goes with a fixed table, so its name replaces the one chosen before; the other methods
    // keep the current name.
    if (method == 0)
        settings->m_codonTable = Text(IDS_HUMAN_TABLE);
    MarkGroupModified(SG_REVERSE_TRANSLATION);
}

void CTarnuApp::OnRtLathe() {
    SetReverseTranslationMethod(0);
}
void CTarnuApp::OnRtInosine() {
    SetReverseTranslationMethod(2);
}
void CTarnuApp::OnRtDegenerate() {
    SetReverseTranslationMethod(3);
}
void CTarnuApp::OnRtCodonTable() {
    SetReverseTranslationMethod(1);
}

// Checks the item whose byte equals m_rtMethod, so at most one of the four is checked. Without
// settings the item is disabled and unchecked.
void CTarnuApp::UpdateRtMethod(CCmdUI* pCmdUI, BYTE method) {
    const CParameters* settings = GetGlobalParameters();
    pCmdUI->Enable(settings != nullptr);
    pCmdUI->SetCheck(settings && settings->m_rtMethod == method);
}

void CTarnuApp::OnUpdateRtLathe(CCmdUI* pCmdUI) {
    UpdateRtMethod(pCmdUI, 0);
}
void CTarnuApp::OnUpdateRtInosine(CCmdUI* pCmdUI) {
    UpdateRtMethod(pCmdUI, 2);
}
void CTarnuApp::OnUpdateRtDegenerate(CCmdUI* pCmdUI) {
    UpdateRtMethod(pCmdUI, 3);
}
void CTarnuApp::OnUpdateRtCodonTable(CCmdUI* pCmdUI) {
    UpdateRtMethod(pCmdUI, 1);
}

void CTarnuApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}
