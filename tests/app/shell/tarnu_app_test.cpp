// The application object started and ended as the program does, in a temporary home
// and settings folder: the command line, Shift at start, the automatic work file,
// recent files with their open modes, idle, and the commands that need no document.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QPalette>
#include <QWidget>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/open_dialog.h"
#include "app/documents/saved_work.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/tarnu_app.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app_test_support.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/recent_file_list.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/document_services.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/home_folder.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Replaces the two places where a start would depend on the keyboard or write to the real output,
// so a test can set the one and read the other.
class TestTarnuApp : public CTarnuApp {
public:
    BOOL m_shift = FALSE;
    // Gathers all output of one application object; each Start makes a new object, so it begins
    // empty.
    std::string m_output;

protected:
    BOOL IsShiftHeld() override { return m_shift; }
    void WriteOutput(const char* text) override { m_output += text; }
};

class HubListener : public CListener {
public:
    int m_idle = 0;
    // Counts idle codes only, because other codes may arrive on the same hub.
    void OnNotify(UINT code, void*) override {
        if (code == NOTIFY_IDLE)
            ++m_idle;
    }
};

class TarnuAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        m_home.emplace(m_folder.Path());
        standin::CSequenceDoc::s_failOpen = false;
        standin::CSequenceDoc::s_alive = 0;
    }
    // Ends the program while the redirected home is still in force, since the end can write
    // settings and the work file. The fail flag is cleared again in case a test stopped halfway
    // with it on.
    void TearDown() override {
        if (m_app)
            End();
        standin::CSequenceDoc::s_failOpen = false;
        m_home.reset();
    }

    // Starts the program with the arguments after its name.
    BOOL Start(std::vector<std::string> args, BOOL shift = FALSE) {
        // A test calls End before a second Start: make_unique builds the new object before the old
        // one would be deleted, and two applications would exist at once.
        m_app = std::make_unique<TestTarnuApp>();
        // Set before InitInstance, because the start itself asks whether Shift is held.
        m_app->m_shift = shift;
        m_args.GiveTo(*m_app, std::move(args));
        const BOOL started = m_app->InitInstance();
        QCoreApplication::processEvents();
        return started;
    }
    // Ends it as the main window's close does, then the exit.
    void End() { EndProgram(m_app); }
    // Valid only between Start and End; the global pointer is null once the program has ended.
    CParameters& Settings() { return *GetGlobalParameters(); }
    std::string AutoWorkFile() const { return m_folder.File("Documents/Saved Work.wrk"); }
    // Picks the document type by template and not by the file's extension. The result is null when
    // the file could not be opened.
    CDocument* OpenWith(UINT templateId, const char* path) {
        return CTarnuDocManager::FindTemplate(templateId)->OpenDocumentFile(path, TRUE);
    }
    // Newest first, with unused slots left out, so the result can be compared with just the files
    // expected. The list may be null, which gives an empty result.
    std::vector<std::string> RecentFiles() const {
        std::vector<std::string> files;
        const CRecentFileList* list = m_app->GetRecentFileList();
        for (int i = 0; list && i < list->GetSize(); ++i)
            if (!(*list)[i].IsEmpty())
                files.emplace_back((*list)[i].c_str());
        return files;
    }
    // With TRUE, a command that has no handler comes back disabled, so an enabled state also shows
    // that something handles the command.
    CCmdUI State(UINT id) {
        CCmdUI ui(id);
        ui.DoUpdate(m_app.get(), TRUE);
        return ui;
    }

    // Declared before the redirected home and the application, so the folder is removed after both
    // are gone.
    TempFolder m_folder;
    std::optional<HomeFolder> m_home;
    ProgramArguments m_args;
    std::unique_ptr<TestTarnuApp> m_app;
};

TEST_F(TarnuAppTest, StartsWithTheMainFrameTheTemplatesAndTheSettings) {
    ASSERT_TRUE(Start({}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetWindowText(), "Tarnu");
    EXPECT_NE(GetApplicationHub(), nullptr);
    ASSERT_NE(GetGlobalParameters(), nullptr);
    // Relies on the template ids being consecutive from the first to the last.
    for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
        EXPECT_NE(CTarnuDocManager::FindTemplate(id), nullptr) << id;
    EXPECT_NE(m_app->GetDatabaseClipboardFormat(), 0u);
    EXPECT_EQ(m_app->GetOpenModes().size(), kRecentFileCount);
    // The settings file is this test's own.
    EXPECT_EQ(CString(m_app->GetProfileFile()).Find(m_folder.Path().c_str()), 0);
    // Ended here and not left to TearDown, because the checks below are about what remains after
    // the end.
    End();
    EXPECT_EQ(GetGlobalParameters(), nullptr);
    EXPECT_EQ(GetApplicationHub(), nullptr);
}

// Both options count as a successful start, yet no main window is made; an unknown option makes
// the start fail.
TEST_F(TarnuAppTest, HelpAndVersionAnswerWithoutAWindow) {
    ASSERT_TRUE(Start({"--version"}));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->m_output, "Tarnu Version 0.1\n");
    End();
    ASSERT_TRUE(Start({"--help"}));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // line and leaves the rest of the help text free.
    EXPECT_EQ(m_app->m_output.rfind("Usage: tarnu [FILE...]\n", 0), 0u);
    End();
    // Checked after both runs: answering on the command line must not leave a settings folder
    // behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("config")));
    EXPECT_FALSE(Start({"--no-such-option"}));
}

// The start-up steps in their order: when the named file opens, the recent files,
// the six templates, the main frame and the settings are there and the main window
// is still hidden; it shows after the file opened.
TEST_F(TarnuAppTest, TheStartUpStepsRunInTheirOrder) {
    struct Seen {
        bool opened = false;
        bool recentFiles = false;
        int templates = 0;
        bool mainFrame = false;
        bool mainHidden = false;
        bool settings = false;
    } seen;
    // Runs inside the opening of the document and only takes notes; the checks come after the
    // start. It refers to a local variable while being stored in a static, so it has to be cleared
    // before this test returns.
    standin::CSequenceDoc::s_whileOpening = [&seen] {
        seen.opened = true;
        CWinApp* app = AfxGetApp();
        seen.recentFiles = app && app->GetRecentFileList() != nullptr;
        // Each template found adds one, so the expected total for these ids is six.
        for (UINT id = 129; id <= 134; ++id)
            seen.templates += CTarnuDocManager::FindTemplate(id) != nullptr;
        seen.mainFrame = app && dynamic_cast<CMainFrame*>(app->m_pMainWnd) != nullptr;
        // Stays false when there is no main frame, so a missing window is not taken for a hidden
        // one.
        seen.mainHidden = seen.mainFrame && !app->m_pMainWnd->IsWindowVisible();
        seen.settings = GetGlobalParameters() != nullptr;
    };
    // The result is kept and checked only after the callback has been cleared, since a failed
    // ASSERT returns at once.
    const BOOL started = Start({"/work/a.seq"});
    standin::CSequenceDoc::s_whileOpening = nullptr;
    ASSERT_TRUE(started);
    // Tells a callback that did not run apart from one that ran and found something missing.
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(seen.recentFiles);
    EXPECT_EQ(seen.templates, 6);
    EXPECT_TRUE(seen.mainFrame);
    EXPECT_TRUE(seen.mainHidden) << "the window shows after the files opened";
    EXPECT_TRUE(seen.settings) << "the settings are read before the files open";
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowVisible());
}

TEST_F(TarnuAppTest, FilesNamedOpenAndOneThatCannotBeOpenedEndsTheStart) {
    ASSERT_TRUE(Start({"/work/a.seq", "/work/b.ami"}));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 2);
    // The list has the newest file first, so the second one named on the command line leads.
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/work/b.ami", "/work/a.seq"}));
    End();
    standin::CSequenceDoc::s_failOpen = true;
    EXPECT_FALSE(Start({"/work/a.seq"}));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    // A work file that cannot be read fails the same way.
    standin::CSequenceDoc::s_failOpen = false;
    // A failed start still leaves an application object, which has to be ended before the next one
    // is made.
    End();
    EXPECT_FALSE(Start({m_folder.File("none.wrk")}));
}

TEST_F(TarnuAppTest, TheWorkIsSavedAtCloseAndRestoredAtTheNextStart) {
    // Restoring the work creates viewers by class name, so the name has to be known before the
    // second start. The registration outlasts the application, so the test takes it back further
    // down.
    RegisterViewerClass("CHybrViewer", MakeViewer<standin::TestViewer>);
    ASSERT_TRUE(Start({"/work/a.seq"}));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    auto* viewer = dynamic_cast<standin::TestViewer*>(GetNthDocument(1, DOC_KIND_ANY)->OpenViewer(kHybr, 0));
    ASSERT_NE(viewer, nullptr);
    // A value to follow through the whole round trip: set here, written to the work file at End,
    // and expected as the option the restored viewer computed with.
    viewer->m_option = 9;
    End();
    ASSERT_TRUE(std::filesystem::exists(AutoWorkFile()));

    // The windows come back while the main window is still hidden.
    MessageBoxRecorder boxes;
    // Started without arguments, so a document that is there afterwards can only come from the
    // work file. The recorder catches message boxes, since restoring should not ask or report
    // anything.
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    CTarnuDoc* restored = GetNthDocument(1, DOC_KIND_ANY);
    EXPECT_EQ(restored->GetPathName(), "/work/a.seq");
    auto* again = dynamic_cast<standin::TestViewer*>(restored->FindViewer(kHybr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_computedWith, 9);
    ASSERT_NE(again->GetFrame(), nullptr);
    // The viewer's window has to be the active one again, not merely present.
    EXPECT_EQ(dynamic_cast<CMainFrame*>(m_app->m_pMainWnd)->MDIGetActive(), again->GetFrame());
    RegisterViewerClass("CHybrViewer", nullptr);
    // [LoadProgramState] off: an empty main window.
    Settings().m_loadProgramState = 0;
    // Marks the group as changed so that the new value is written at the end and the next start
    // reads it.
    MarkGroupModified(SG_GENERAL);
    End();
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowVisible());
}

// The first-start file opens only when no saved work comes back, so a start with it
// after a first session restores that session instead.
TEST_F(TarnuAppTest, TheFirstStartFileOpensOnlyWithoutSavedWork) {
    ASSERT_TRUE(Start({"--if-no-work", "/work/a.seq"}));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetPathName(), "/work/a.seq");
    // Gives the open document another path, so the saved work names b.ami while the command line
    // still names a.seq. The path found after the next start then tells which of the two was
    // opened. FALSE keeps the new path out of the recent files.
    GetNthDocument(1, DOC_KIND_ANY)->SetPathName("/work/b.ami", FALSE);
    End();
    ASSERT_TRUE(std::filesystem::exists(AutoWorkFile()));

    ASSERT_TRUE(Start({"--if-no-work", "/work/a.seq"}));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetPathName(), "/work/b.ami");
    // With the work not brought back ([LoadProgramState] off) the file opens.
    Settings().m_loadProgramState = 0;
    MarkGroupModified(SG_GENERAL);
    End();
    ASSERT_TRUE(Start({"--if-no-work", "/work/a.seq"}));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    // The previous session ended with b.ami, so a.seq can only come from the command line.
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetPathName(), "/work/a.seq");
    End();
}

TEST_F(TarnuAppTest, WithoutLoadingTheWorkTheWindowTakesItsStoredPlacement) {
    ASSERT_TRUE(Start({}));
    // With the work not loaded, the next start has to take the window's position from the profile.
    Settings().m_loadProgramState = 0;
    MarkGroupModified(SG_GENERAL);
    // Shown normally before it is moved, so the move sets the normal rectangle, the one compared
    // below.
    m_app->m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_app->m_pMainWnd->MoveWindow(40, 50, 640, 480);
    QCoreApplication::processEvents();
    WINDOWPLACEMENT before{};
    // The rectangle is read back after the events have run, so the comparison still holds if the
    // platform adjusted the requested position or size.
    ASSERT_TRUE(GetWindowPlacement(*m_app->m_pMainWnd, &before));
    End();
    ASSERT_TRUE(Start({}));
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(GetWindowPlacement(*m_app->m_pMainWnd, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(before.rcNormalPosition));
}

TEST_F(TarnuAppTest, ShiftWithoutAFileResetsTheSettingsAndDropsTheWork) {
    ASSERT_TRUE(Start({"/work/a.seq"}));
    // Must differ from the default, or the reset at the end of the test could not be seen.
    Settings().m_tarnuLength = 31;
    MarkGroupModified(SG_TARNU_LENGTH);
    End();
    ASSERT_TRUE(std::filesystem::exists(AutoWorkFile()));

    // Shift with a file: nothing is reset.
    ASSERT_TRUE(Start({"/work/b.seq"}, TRUE));
    // Shows two things: the value survived the restart, and Shift together with a file did not
    // reset it.
    EXPECT_EQ(Settings().m_tarnuLength, 31);
    EXPECT_FALSE(m_app->GetResetAtStartFlag());
    // With saving off, ending this session neither writes nor removes the work file, so the one
    // from the first session is still there for the reset to drop. It also gives the reset a
    // second changed setting.
    Settings().m_saveProgramState = 0;
    MarkGroupModified(SG_GENERAL);
    End();
    ASSERT_TRUE(std::filesystem::exists(AutoWorkFile()));

    ASSERT_TRUE(Start({}, TRUE));
    EXPECT_TRUE(m_app->GetResetAtStartFlag());
    // The expected values come from a fresh settings object, so the test need not be changed when
    // a default does.
    CParameters defaults;
    defaults.SetDefaults(SG_ALL);
    EXPECT_EQ(Settings().m_tarnuLength, defaults.m_tarnuLength);
    EXPECT_EQ(Settings().m_saveProgramState, defaults.m_saveProgramState);
    // The work file itself is deleted, not just passed over for this start.
    EXPECT_FALSE(std::filesystem::exists(AutoWorkFile()));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
}

TEST_F(TarnuAppTest, RecentFilesKeepTheirOpenModes) {
    ASSERT_TRUE(Start({}));
    // A protein opened from a .seq file, then a nucleic acid; the first again.
    ASSERT_NE(OpenWith(IDR_PROTEIN, "/work/p.seq"), nullptr);
    ASSERT_NE(OpenWith(IDR_NUCLEIC_ACID, "/work/n.seq"), nullptr);
    m_app->CloseAllDocuments(FALSE);
    ASSERT_NE(OpenWith(IDR_PROTEIN, "/work/p.seq"), nullptr);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/work/p.seq", "/work/n.seq"}));
    // The modes run parallel to the recent files: 2 for the protein, 1 for the nucleic acid and 0
    // for a free slot. Opening p.seq again moved it and its 2 back to the front, ahead of n.seq
    // with its 1.
    EXPECT_EQ(m_app->GetOpenModes(), (std::vector<UINT>{2, 1, 0, 0, 0}));
    m_app->CloseAllDocuments(FALSE);

    // The recent entry opens as what it was opened as, not by its extension.
    ASSERT_TRUE(m_app->OnCmdMsg(ID_FILE_MRU_FILE1));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    // Both files end in .seq, so only the stored mode 2 can have led to a protein document.
    EXPECT_STREQ(GetNthDocument(1, DOC_KIND_ANY)->GetRuntimeClass()->m_lpszClassName, "CProteinDoc");
    m_app->CloseAllDocuments(FALSE);

    // One that no longer opens goes with its mode; the others keep theirs.
    standin::CSequenceDoc::s_failOpen = true;
    // The second entry, n.seq. The command counts as handled even though the file does not open.
    ASSERT_TRUE(m_app->OnCmdMsg(ID_FILE_MRU_FILE1 + 1));
    standin::CSequenceDoc::s_failOpen = false;
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/work/p.seq"}));
    // The 1 of n.seq is gone and its slot is free again, while p.seq keeps its 2.
    EXPECT_EQ(m_app->GetOpenModes(), (std::vector<UINT>{2, 0, 0, 0, 0}));
    End();

    ASSERT_TRUE(Start({}));
    // The modes were written at the end of the last session and read back at this start.
    EXPECT_EQ(m_app->GetOpenModes(), (std::vector<UINT>{2, 0, 0, 0, 0}));
    EXPECT_EQ(m_app->GetProfileInt("Open Mode", "Mode1", 0), 2u);
    // The default 9 comes back, which shows that nothing is stored for a free slot; a stored 0
    // would be returned as 0.
    EXPECT_EQ(m_app->GetProfileInt("Open Mode", "Mode2", 9), 9u);
}

TEST_F(TarnuAppTest, EveryIdlePassIsToldOnTheHub) {
    ASSERT_TRUE(Start({}));
    HubListener listener;
    GetApplicationHub()->AddListener(&listener);
    // The idle count differs in each call, and every one of them has to be passed on, not just the
    // first.
    m_app->OnIdle(0);
    m_app->OnIdle(1);
    m_app->OnIdle(2);
    EXPECT_EQ(listener.m_idle, 3);
    GetApplicationHub()->RemoveListener(&listener);
}

TEST_F(TarnuAppTest, TheCommandsWithoutADocument) {
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(State(ID_FILE_NEW_SEQUENCE).m_bEnabled);
    EXPECT_TRUE(State(ID_FILE_SAVE_WORK).m_bEnabled);
    // The program-wide settings dialogs open with no document; cancelled, they go.
    const std::pair<UINT, const char*> settingsDialogs[] = {{ID_PRINT_SAVE_OPTIONS, "Print/Save Options"},
                                                            {ID_NON_SEARCH_PARAMETERS, "Non-Search Parameters"},
                                                            {ID_CODON_TABLE, "Codon Tables"},
                                                            {ID_PREFERENCES, "Preferences"}};
    for (const auto& [id, title] : settingsDialogs) {
        EXPECT_TRUE(State(id).m_bEnabled) << id;
        std::string shown;
        // Set up before the command is sent, because the command does not return until its modal
        // dialog closes. The title is copied before EndDialog, while the window is still there. If
        // the active modal window is not a CDialog, the title stays empty and the comparison below
        // fails.
        WhenLoopRuns([&shown] {
            auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(QApplication::activeModalWidget()));
            if (!dialog)
                return;
            shown = dialog->GetWindowText().c_str();
            dialog->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(m_app->OnCmdMsg(id));
        // An empty text here means that the command was handled but no dialog was found.
        EXPECT_EQ(shown, title);
    }
    EXPECT_TRUE(State(ID_FILE_PRINT_SETUP).m_bEnabled);

    m_app->OnCmdMsg(ID_FILE_NEW_SEQUENCE);
    EXPECT_EQ(CountDocuments(DOC_KIND_SEQUENCE), 1);
    // New Database once a database document class is there (the stand-in here).
    ASSERT_TRUE(State(ID_FILE_NEW_DATABASE).m_bEnabled);
    m_app->OnCmdMsg(ID_FILE_NEW_DATABASE);
    EXPECT_EQ(CountDocuments(DOC_KIND_DATABASE), 1);
    m_app->CloseAllDocuments(FALSE);

    // Moved off its default first, so the command has something to undo.
    Settings().m_tarnuLength = 31;
    m_app->OnCmdMsg(ID_ORIGINAL_DEFAULTS);
    CParameters defaults;
    defaults.SetDefaults(SG_ALL);
    EXPECT_EQ(Settings().m_tarnuLength, defaults.m_tarnuLength);

    m_app->OnCmdMsg(ID_RT_INOSINE);
    EXPECT_EQ(Settings().m_rtMethod, 2);
    // The items act as a group: choosing one checks it and leaves the other unchecked.
    EXPECT_EQ(State(ID_RT_INOSINE).m_nCheck, 1);
    EXPECT_EQ(State(ID_RT_LATHE).m_nCheck, 0);
    Settings().m_codonTable = "Yeast";
    m_app->OnCmdMsg(ID_RT_LATHE);
    EXPECT_EQ(Settings().m_rtMethod, 0);
    // This command sets the codon table as well as the method, so the Yeast chosen above is
    // replaced.
    EXPECT_EQ(Settings().m_codonTable, "Human");
    // Groups are numbered from 1 and the flags from 0, hence the subtraction.
    EXPECT_EQ(ModifiedGroupFlags()[SG_REVERSE_TRANSLATION - 1], 1);

    LONG asked = 0;
    StandinDialogs dialogs;
    // Takes the place of the number dialog. The value comes in as the current setting and goes out
    // as the answer, and TRUE accepts it. The limits the program passes, 2 and 5000, are checked
    // on the way.
    dialogs.number = [&](NumberEntry entry, LONG& value, LONG minimum, LONG maximum) {
        asked = value;
        EXPECT_EQ(entry, NumberEntry::tarnuLength);
        EXPECT_EQ(minimum, 2);
        EXPECT_EQ(maximum, 5000);
        value = 27;
        return TRUE;
    };
    Settings().m_tarnuLength = 20;
    m_app->OnCmdMsg(ID_CHANGE_TARNU_LENGTH);
    // The dialog was offered the old value 20, and the 27 it returned is what the settings now
    // hold.
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(Settings().m_tarnuLength, 27);
    EXPECT_EQ(ModifiedGroupFlags()[SG_TARNU_LENGTH - 1], 1);
}

TEST_F(TarnuAppTest, OpenReadsTheChosenFileAndSpendsTheOpenAsChoice) {
    ASSERT_TRUE(Start({}));
    const std::string path = m_folder.Write("chosen.seq", ">x\nACGTACGTACGT\n");
    ClearPendingQuit();
    // Registered before the command, which waits in the file dialog until a name has been
    // accepted.
    WhenFileDialogOpens([&](QFileDialog& dialog) { TypeNameAndAccept(dialog, path); });
    m_app->OnCmdMsg(ID_FILE_OPEN);
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetPathName(), path.c_str());
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{path}));
    // The same mode that a nucleic acid opened through its template gets.
    EXPECT_EQ(m_app->GetOpenModes()[0], 1u);
    // The type chosen for opening applies to one file only and is back to 0 once that file has
    // been read.
    EXPECT_EQ(OpenAsUsed(), 0);
    // The dialog starts where the file was chosen next time.
    EXPECT_EQ(GetLastFolder(), m_folder.Path().c_str());
}

TEST_F(TarnuAppTest, TheAboutBoxShowsTheVersionLine) {
    ASSERT_TRUE(Start({}));
    CAboutDlg dialog;
    // Created without a modal loop, so the texts can be read right away and the test has to
    // destroy the window itself.
    ASSERT_TRUE(dialog.Create(IDD_ABOUTBOX));
    auto* version = dynamic_cast<CStatic*>(dialog.GetDlgItem(IDC_ABOUT_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetText(), "Version 0.1");
    auto* title = dynamic_cast<CStatic*>(dialog.GetDlgItem(IDC_ABOUT_TITLE));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Tarnu");
    // Every text shows on the white panel: none is drawn in the panel's own white.
    for (UINT id = IDC_ABOUT_TITLE; id <= IDC_ABOUT_LAST_TEXT; ++id) {
        CWnd* text = dialog.GetDlgItem(static_cast<int>(id));
        if (!text)
            continue;
        const QPalette palette = text->GetWidget()->palette();
        EXPECT_EQ(palette.color(QPalette::Window), QColor(Qt::white)) << id;
        EXPECT_NE(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) << id;
    }
    dialog.DestroyWindow();
}

}  // namespace
