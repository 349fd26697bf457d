// The sequence document under the offscreen platform: opened, saved, turned into a
// protein document and back and reverted through the application, with its windows
// and its menu.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStringList>

#include <gtest/gtest.h>

#include <string_view>

#include "app/documents/document_list.h"
#include "app/reports/document_report.h"
#include "app/reports/print_view.h"
#include "app/reports/report_writer.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/settings/window_settings.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/printing.h"
#include "platform/ui/view.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/document_services.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_preview.h"

namespace winviews {

// Views under the class names of the windows the tests open.
class CMainGraphView : public CView {
    DECLARE_DYNCREATE(CMainGraphView)
};
class CInternalStabilityGraphView : public CView {
    DECLARE_DYNCREATE(CInternalStabilityGraphView)
};
class CCompositionView : public CView {
    DECLARE_DYNCREATE(CCompositionView)
};
class CConcView : public CView {
    DECLARE_DYNCREATE(CConcView)
};
// The editor template's frame and view.
class CEditFrame : public CChildFrame {
    DECLARE_DYNCREATE(CEditFrame)
};
class CSeqEditView : public CView {
    DECLARE_DYNCREATE(CSeqEditView)
};
// Each IMPLEMENT_DYNCREATE defines the runtime class that the DECLARE_DYNCREATE in its class
// declares, through which the framework can create the object from its class. The second argument
// has to be the direct base, as with CChildFrame for the editor's frame.
IMPLEMENT_DYNCREATE(CEditFrame, CChildFrame)
IMPLEMENT_DYNCREATE(CSeqEditView, CView)
IMPLEMENT_DYNCREATE(CMainGraphView, CView)
IMPLEMENT_DYNCREATE(CInternalStabilityGraphView, CView)
IMPLEMENT_DYNCREATE(CCompositionView, CView)
IMPLEMENT_DYNCREATE(CConcView, CView)

}  // namespace winviews

namespace {

const std::string kSample = std::string(TARNU_TEST_DATA_DIR) + "/../../data/SAMPLES/sample.seq";

// Remembers the order in which windows were made and hears its document.
class WindowViewer : public CDocViewer {
public:
    // The windows are made by the viewer factory, out of the test's reach, so the type goes into a
    // static list. That list outlives the windows and must be cleared before each test.
    WindowViewer(ViewerType type, WORD flags, CTarnuDoc* doc) : CDocViewer(type, flags, doc) { s_made.push_back(type); }
    // Notes the code before passing it to the base class, so the list holds it whatever the base
    // does in response.
    void OnNotify(UINT code, void* record) override {
        m_heard.push_back(code);
        // What the record points to depends on the code, so it is read as a NotifyRecord only for
        // the icon note.
        if (code == NOTIFY_SET_ICON && record)
            m_icon = static_cast<NotifyRecord*>(record)->m_second;
        CDocViewer::OnNotify(code, record);
    }
    // Writes a title with the window's type number, by which the printing test recognises this
    // window's part in the finished PDF.
    void Report(CReportWriter& writer) override {
        writer.WriteTitleBlock(("Window of type " + std::to_string(GetType())).c_str());
    }
    std::vector<UINT> m_heard;
    LONG m_icon = 0;
    static std::vector<ViewerType> s_made;
};
std::vector<ViewerType> WindowViewer::s_made;

// Runs sequence documents inside a probe application with a main window, document templates and
// recording windows. The save dialog and message boxes are replaced, so a test sets m_saveAs or
// queues an answer before the command that would ask.
class SequenceWindowsTest : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        RegisterTestFrameMenu();
        RegisterSequenceDocuments();
        // The three class names get the same recording window. The registration is global, which
        // is why TearDown sets each name back to null.
        for (const char* name : {"CGraphViewer", "CCompositionViewer", "CConcViewer"})
            RegisterViewerClass(name, MakeViewer<WindowViewer>);
        WindowViewer::s_made.clear();
        // The start-up list is a global that tests overwrite and that opening a document can
        // itself change, so a copy is kept for TearDown.
        m_savedList = GetStartupWindowList();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        // One template for each resource id from nucleic acid to editor; the loop relies on these
        // ids following one another without a gap.
        for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
            m_app.AddDocTemplate(new CTarnuDocManager(id));
        // Plays the user in the save dialog. The request is copied before the answer changes its
        // filter index, so tests can check what was offered. An empty m_saveAs means Cancel.
        m_dialogs.save = [this](SequenceFileRequest& request, CString& path) {
            m_saveRequests.push_back(request);
            if (m_saveAs.empty())
                return FALSE;
            path = m_saveAs.c_str();
            request.filterIndex = m_saveAsFilter;
            return TRUE;
        };
    }
    // The order matters: documents close while the main window, the viewer classes and the global
    // settings still exist, then the window goes, then the deletions that were put off are carried
    // out. The base class comes last because it takes away the hub and the settings.
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        for (const char* name : {"CGraphViewer", "CCompositionViewer", "CConcViewer"})
            RegisterViewerClass(name, nullptr);
        GetStartupWindowList() = m_savedList;
        SequenceDocFixture::TearDown();
    }

    // Null when nothing was opened, and also when the opened document is not a sequence document.
    CSequenceDoc* Open(const std::string& path) {
        return dynamic_cast<CSequenceDoc*>(m_app.OpenDocumentFile(path.c_str()));
    }
    // Null when the document has no window of the type or when it is not one of the recording
    // windows.
    WindowViewer* Window(CSequenceDoc* doc, ViewerType type) {
        return dynamic_cast<WindowViewer*>(doc->FindViewer(type));
    }

    // Declared before m_app, whose initializer uses it; members are built in the order of their
    // declaration.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    StartupWindowList m_savedList{};
    std::string m_saveAs;
    // Counted from 1 as in the dialog request: 1 is the nucleic acid type, 2 the protein type.
    int m_saveAsFilter = 1;
    std::vector<SequenceFileRequest> m_saveRequests;
    StandinDialogs m_dialogs;
    MessageBoxRecorder m_boxes;
};

TEST_F(SequenceWindowsTest, OpeningShowsTheStartUpWindowsOfTheList) {
    // Frequencies (its data cannot be found), Internal Stability and Main Graph
    // always, a code past 12, an entry without either bit, Current Tarnu Composition.
    GetStartupWindowList() = {0x46, 0xC8, 0xCA, 0x4D, 0x01, 0x43, 0x00, 0x4C};
    m_global->m_frqDB = m_folder.File("missing.fr6").c_str();
    int asked = 0;
    // The missing database makes the program ask for the file during Open, so the answer has to be
    // set up beforehand. Rejecting the dialog stands for a user who cancels.
    WhenFileDialogOpens([&asked](QFileDialog& dialog) {
        ++asked;
        dialog.reject();
    });
    CSequenceDoc* doc = Open(kSample);
    EXPECT_EQ(asked, 1);
    ASSERT_NE(doc, nullptr);
    // The low bits of an entry are the window code and 0x40 and 0x80 are marks: 0xC8 is code 8,
    // 0xCA code 10 and 0x43 code 3. These three open in the order of the list. 0x4D is code 13 and
    // is passed over, and the 0x00 ends the list before 0x4C.
    EXPECT_EQ(WindowViewer::s_made, (std::vector<ViewerType>{VT_STABILITY_CURRENT, VT_MAIN_GRAPH, VT_COMP_CURRENT}));
    EXPECT_EQ(doc->GetViewerCount(), 3);
    // The frequency window did not open and lost its mark; the others have theirs.
    EXPECT_EQ(GetStartupWindowList()[0], 0x06);
    // Entries whose window opened keep their mark, and whatever lies behind the end of the list is
    // left untouched.
    EXPECT_EQ(GetStartupWindowList()[5], 0x43);
    EXPECT_EQ(GetStartupWindowList()[7], 0x4C);  // after the end of the list
    // Cancelling the file dialog is the user's choice and must not bring up a message as well.
    EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();
}

TEST_F(SequenceWindowsTest, ANewSequenceOpensOnlyItsEditorUntilItHasLetters) {
    GetStartupWindowList() = {0xCA};
    // Only this test needs an editor class. The fixture does not take it back, so the test has to
    // set it to null itself.
    RegisterViewerClass("CEditViewer", MakeViewer<WindowViewer>);
    auto* doc = dynamic_cast<CSequenceDoc*>(
        CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    // The list asks for the main graph, but with no letters there is nothing to show, so only the
    // editor is made.
    EXPECT_EQ(WindowViewer::s_made, (std::vector<ViewerType>{VT_EDIT_NEW}));
    EXPECT_EQ(doc->GetViewerCount(), 1);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 0);
    // The edited letters make it a document like an opened one, with its windows.
    m_hubHeard.m_heard.clear();
    const std::string letters = RepeatedLetters(120);
    // Accepting the text from the new-sequence editor is the turning point: the document stops
    // closing with its last window, receives the letters and opens the windows of the list.
    doc->AcceptEditedText(letters.c_str(), 120, 1, VT_EDIT_NEW, FALSE);
    EXPECT_EQ(doc->GetCloseWithLastWindow(), 0);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 120);
    EXPECT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    ASSERT_FALSE(m_hubHeard.m_heard.empty());
    // The announcement has to be the first note after the edit, the same one that an opened file
    // sends.
    EXPECT_EQ(m_hubHeard.m_heard.front().code, NOTIFY_DOC_LOADED);
    RegisterViewerClass("CEditViewer", nullptr);
    // Without the editor a new document still gets a window to close it by.
    auto* bare = dynamic_cast<CSequenceDoc*>(
        CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->GetDocumentFrame(), nullptr);
}

TEST_F(SequenceWindowsTest, AWindowlessListShowsThePlaceholder) {
    // A zero in the first place ends the list at once, so no window is asked for.
    GetStartupWindowList() = {0x00};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    // A frame without any viewer is the placeholder. Without it the user could neither reach nor
    // close the document.
    EXPECT_NE(doc->GetDocumentFrame(), nullptr);
    EXPECT_EQ(doc->GetViewerCount(), 0);
    // Only windows the program does not have yet: the placeholder as well.
    GetStartupWindowList() = {0xC4, 0xC9};
    // A second file is used because the first document is still open.
    CSequenceDoc* other = Open(std::string(TARNU_TEST_DATA_DIR) + "/genbank_z52466.seq");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetDocumentFrame(), nullptr);
}

TEST_F(SequenceWindowsTest, AllCheckedOpensTheChosenWindowsAndClosesThemWhenAllAreOpen) {
    GetStartupWindowList() = {0xCA};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    // The choices live in the global settings, indexed by window. All are cleared first so that
    // only those set below count.
    m_global->m_psOptions.fill(0);
    m_global->m_psOptions[25] = 1;  // main graph
    m_global->m_psOptions[3] = 1;   // current tarnu composition
    m_global->m_psOptions[29] = 1;  // concentrations
    m_global->m_psOptions[24] = 1;  // LCR: only ever closed or activated
    m_global->m_psOptions[5] = 1;   // upper primer duplexes: no primer, no window
    // The main graph is open but the two others are not, so this call opens the missing ones. The
    // choices 24 and 5 cannot be opened here and must not count as missing, or the next call would
    // never find everything open.
    doc->OnAllChecked();
    EXPECT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    EXPECT_NE(doc->FindViewer(VT_COMP_CURRENT), nullptr);
    EXPECT_NE(doc->FindViewer(VT_CONCENTRATIONS), nullptr);
    EXPECT_EQ(doc->GetViewerCount(), 3);
    // Now each window that can be opened is open, so the same command closes all three. The frame
    // that remains is the placeholder.
    doc->OnAllChecked();
    EXPECT_EQ(doc->GetViewerCount(), 0);
    EXPECT_NE(doc->GetDocumentFrame(), nullptr);
    doc->OnAllChecked();
    EXPECT_EQ(doc->GetViewerCount(), 3);
}

TEST_F(SequenceWindowsTest, SaveSaveAsProteinAndBackThenRevert) {
    GetStartupWindowList() = {0xCA};
    const std::string path = m_folder.File("sample.seq");
    // The test saves over its file, so it works on a copy and leaves the sample as it is.
    std::filesystem::copy_file(kSample, path);
    CSequenceDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // The pointer is used to the end of the test: the change of template and the revert must keep
    // this window and only notify it.
    WindowViewer* graph = Window(doc, VT_MAIN_GRAPH);
    ASSERT_NE(graph, nullptr);

    // Save of the GenBank entry asks for a name; the user chooses the entry itself.
    m_saveAs = path;
    m_saveAsFilter = 1;
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE, nullptr));
    ASSERT_EQ(m_saveRequests.size(), 1u);
    // Cleared so that the next count of one belongs to Save As alone.
    m_saveRequests.clear();
    const std::string saved = ReadFileBytes(path);
    // A search backwards from position 0 can match only there, so this is a test for the beginning
    // of the text.
    EXPECT_EQ(saved.rfind("> sample.seq pos. 1\n\n", 0), 0u);
    EXPECT_EQ(saved, std::string(FormatSequenceText("sample.seq", *doc->GetPool(), SAVE_AS_NUCLEIC).c_str()));

    // Save As with the protein type: the document moves to the protein template.
    m_saveAs = m_folder.File("sample.ami");
    m_saveAsFilter = 2;
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    ASSERT_EQ(m_saveRequests.size(), 1u);
    EXPECT_EQ(m_saveRequests[0].filterIndex, 1);  // offered as nucleic acid first
    EXPECT_EQ(m_saveRequests[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST));
    // Choosing the protein type changes more than the file: the document gets the protein
    // template, and its open window is told to show that icon.
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), IDR_PROTEIN);
    EXPECT_EQ(graph->m_icon, static_cast<LONG>(IDR_PROTEIN));
    EXPECT_EQ(std::string(doc->GetPathName().c_str()), m_saveAs);
    const std::string protein = ReadFileBytes(m_saveAs);
    EXPECT_EQ(protein.rfind("> sample.ami pos. 1 $DNA\n\n", 0), 0u);
    // Later saves keep the protein form.
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFileBytes(m_saveAs), protein);

    // Revert reads the protein text back by the document's template: three letters
    // for each amino acid the protein alphabet holds (an undetermined X is not one).
    LONG residues = 0;
    // Counting starts at the blank line. The header also holds letters such as D, N and A, which
    // would be counted as amino acids.
    for (const char c : protein.substr(protein.find("\n\n")))
        residues += std::string_view("ACDEFGHIKLMNPQRSTVWY-").find(c) != std::string_view::npos ? 1 : 0;
    // Makes sure there is a real protein text, since a count near zero would let the comparison
    // below prove little.
    ASSERT_GT(residues, 1000);
    doc->SetModifiedFlag(TRUE);
    // The question comes up inside the revert command, so its answer has to be waiting before the
    // command runs.
    m_boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(doc->OnCmdMsg(ID_REVERT, nullptr));
    // For example, 1200 counted amino acids must come back as 3600 nucleotides.
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 3 * residues);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(graph->m_heard.back(), NOTIFY_SEQUENCE_REPLACED);

    // And back to nucleic acid, with its icon.
    m_saveAs = m_folder.File("back.seq");
    m_saveAsFilter = 1;
    // The way back has to write nucleotides again, so the header loses its $DNA mark.
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), IDR_NUCLEIC_ACID);
    EXPECT_EQ(graph->m_icon, static_cast<LONG>(IDR_NUCLEIC_ACID));
    EXPECT_EQ(ReadFileBytes(m_saveAs).rfind("> back.seq pos. 1\n\n", 0), 0u);
}

TEST_F(SequenceWindowsTest, SaveNeverOverwritesAFileOfAnotherLayoutUnasked) {
    GetStartupWindowList() = {0xCA};
    const std::string data = TARNU_TEST_DATA_DIR;
    // Each case gives a file's content and whether Save must ask. The FASTA record and the
    // program's own layout both begin with the sign >, so that sign alone cannot decide; the last
    // two cases differ in their line ends and in a negative first number.
    struct Case {
        const char* what;
        std::string source;  // empty: the text below
        std::string text;
        bool asks;
        std::string proposed;
    } cases[] = {
        {"GenBank", data + "/genbank_z52466.seq", "", true, "f1.seq"},
        {"EMBL", data + "/embl_z52466.dat", "", true, "f2.seq"},
        {"FASTA", "", ">z52466 a record\nACGTACGTAC\nGGTTAACC\n", true, "f3.seq"},
        {"letters only", "", "ACGTACGTACGGTTAACC\n", true, "f4.seq"},
        {"own layout", "", "> f5.txt pos. 11\n\nACGTACGTAC GGTTAACC \n", false, ""},
        {"own layout, CR LF", "", "> f6.txt pos. -3\r\n\r\nACGTACGTAC GGTTAACC \r\n", false, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        ++index;
        const std::string path = m_folder.File("f" + std::to_string(index) + ".txt");
        if (c.source.empty())
            m_folder.Write("f" + std::to_string(index) + ".txt", c.text);
        else
            std::filesystem::copy_file(c.source, path);
        // The content is kept from before the opening, so a change made by opening would be
        // noticed as well as one made by saving.
        const std::string before = ReadFileBytes(path);
        CSequenceDoc* doc = Open(path);
        ASSERT_NE(doc, nullptr) << c.what;
        m_saveRequests.clear();
        m_saveAs.clear();
        // Cancelled: the file is as it was.
        const BOOL saved = doc->DoFileSave();
        EXPECT_EQ(saved, c.asks ? FALSE : TRUE) << c.what;
        ASSERT_EQ(m_saveRequests.size(), c.asks ? 1u : 0u) << c.what;
        if (c.asks) {
            EXPECT_EQ(ReadFileBytes(path), before) << c.what;
            // The proposal stays in the file's folder and changes only the ending, for example
            // f1.txt to f1.seq, so accepting it does not hit the original.
            EXPECT_EQ(std::string(m_saveRequests[0].proposedName.c_str()), m_folder.File(c.proposed)) << c.what;
            EXPECT_EQ(m_saveRequests[0].flags & OFN_OVERWRITEPROMPT, static_cast<DWORD>(OFN_OVERWRITEPROMPT)) << c.what;
        } else {
            // The document's own layout is written back without a question, with the name of the
            // file in the first line.
            EXPECT_EQ(ReadFileBytes(path).rfind("> f" + std::to_string(index) + ".txt pos. ", 0), 0u) << c.what;
        }
        // Closing ends the document, so doc must not be used after this. The next case starts
        // without it.
        doc->OnCloseDocument();
    }
}

TEST_F(SequenceWindowsTest, TheMenuShowsTheDocumentsStates) {
    GetStartupWindowList() = {0xCA};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    // The menu is read from the Qt window behind the probe frame, so the test sees the states the
    // user would see.
    QMainWindow* window = MainWindowOf(m_main);
    // The texts are compared as the menu holds them, with the & of the access key and the shortcut
    // after a tab; a changed label makes the path fail to be found.
    struct Case {
        QStringList path;
        bool enabled;
    } cases[] = {
        {{"&Analyze", "Composition and Tm", "&Current Tarnu\tAlt+G"}, true},
        {{"&Analyze", "Composition and Tm", "&Upper Primer"}, false},
        {{"&Analyze", "Duplex Formation", "&Current Tarnu\tCtrl+D"}, false},  // no duplex window yet
        {{"&Analyze", "Co&ncentrations"}, true},
        {{"&Analyze", "PC&R\tAlt+P"}, false},
        {{"&File", "&Revert"}, false},
        {{"&File", "Save", "&Sequence\tCtrl+S"}, true},
        {{"&File", "Save", "Sequence &As..."}, true},
        {{"&File", "Save", "&Upper Primer..."}, false},
        {{"&Search", "for &Primers and Probes\tF3"}, false},
        {{"&Search", "&Copy Memory Table..."}, false},
        {{"&Search", "In&vert Memory Table"}, true},
        {{"Se&lect", "&Upper Primer\tCtrl+U"}, true},
        {{"&Edit", "Restore", "Previous &Upper Primer"}, false},
        {{"&Change", "&DNA to RNA"}, true},
        {{"&File", "&Print...\tCtrl+P"}, true},
        {{"&File", "Print Pre&view"}, true},
        {{"Se&lect", "&New Current Tarnu Position...\tF10"}, true},
        {{"&Change", "Current Tarnu &Length...\tF9"}, true},
    };
    for (const Case& c : cases) {
        QAction* action = MenuPath(window, c.path);
        // Stops the test at a path that does not exist, naming it, before the action is used.
        ASSERT_NE(action, nullptr) << c.path.join(" > ").toStdString();
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.path.join(" > ").toStdString();
    }
    QAction* r1 = MenuPath(window, {"Se&lect", "Memory Table", "Table R&1"});
    ASSERT_NE(r1, nullptr);
    EXPECT_TRUE(r1->isChecked());
    QAction* lathe = MenuPath(window, {"&Change", "Rev. Translate Method", "&Lathe"});
    ASSERT_NE(lathe, nullptr);
    // Compared with the document's own setting, because the method it starts with is not fixed by
    // this test.
    EXPECT_EQ(lathe->isChecked(), doc->GetReverseTranslationMethod() == RT_LATHE);

    // Choosing Select > Upper Primer sets the primer, and its items follow.
    MenuPath(window, {"Se&lect", "&Upper Primer\tCtrl+U"})->trigger();
    EXPECT_FALSE(doc->GetPool()->GetUpper()->GetCurrent().IsEmpty());
    // Three things follow from one choice: the primer is set, its restore item becomes available
    // and so does its composition window, both of which were disabled in the table above.
    EXPECT_TRUE(MenuPath(window, {"&Edit", "Restore", "Previous &Upper Primer"})->isEnabled());
    EXPECT_TRUE(MenuPath(window, {"&Analyze", "Composition and Tm", "&Upper Primer"})->isEnabled());
    MenuPath(window, {"&Change", "&DNA to RNA"})->trigger();
    // The item changes its text with the kind of the sequence, so it has to be looked up under the
    // new name.
    EXPECT_NE(MenuPath(window, {"&Change", "RNA to &DNA"}), nullptr);
}

// Runs the number dialog that the next loop shows: its title, then each text entered
// with Enter while it stays open; Escape when it is still open after them.
void WhenNumberDialogOpens(std::string& title, std::vector<const char*> texts) {
    // The loop runs after this function has returned. The texts are therefore copied into the
    // lambda, while title is a reference and has to live in the caller until the dialog closes.
    WhenLoopRuns([&title, texts] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no number dialog is open";
            return;
        }
        title = dialog->windowTitle().toStdString();
        for (const char* text : texts) {
            auto* edit = dialog->findChild<QLineEdit*>();
            // An accepted entry closes the dialog, so the rest of the texts are left out then. The
            // edit field is looked up anew in each round.
            if (!edit || !dialog->isVisible())
                break;
            edit->setFocus();
            edit->setText(text);
            PressKey(Qt::Key_Return);
        }
        // Without the Escape a dialog that refused each entry would keep its modal loop running
        // and the test would not return.
        if (dialog->isVisible())
            PressKey(Qt::Key_Escape);
    });
}

TEST_F(SequenceWindowsTest, PositionAndLengthCommandsRunTheirNumberDialogs) {
    ClearPendingQuit();
    GetStartupWindowList() = {0xCA};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    CSequenceDataPool& pool = *doc->GetPool();
    QMainWindow* window = MainWindowOf(m_main);
    WindowViewer* graph = Window(doc, VT_MAIN_GRAPH);
    ASSERT_NE(graph, nullptr);

    std::string title;
    // Declared here so that the count at the end covers the messages of these dialogs.
    MessageBoxRecorder boxes;
    // The 0 is refused and leaves the dialog open for the second entry, which is accepted.
    WhenNumberDialogOpens(title, {"0", "500"});
    MenuPath(window, {"Se&lect", "&New Current Tarnu Position...\tF10"})->trigger();
    EXPECT_EQ(title, "Current Position");
    // Users count positions from the sequence's first number, here 1, and the pool counts from 0:
    // 500 is stored as 499.
    EXPECT_EQ(pool.m_currentPosition, 499);
    EXPECT_EQ(graph->m_heard.back(), NOTIFY_POSITION_CHANGED);

    // Cancel, and OK with the same value, change nothing.
    graph->m_heard.clear();
    // With no texts the helper goes straight to Escape, which is Cancel.
    WhenNumberDialogOpens(title, {});
    MenuPath(window, {"Se&lect", "&New Current Tarnu Position...\tF10"})->trigger();
    WhenNumberDialogOpens(title, {"500"});
    MenuPath(window, {"Se&lect", "&New Current Tarnu Position...\tF10"})->trigger();
    EXPECT_EQ(pool.m_currentPosition, 499);
    // An unchanged value must not notify the windows, or they would redraw for nothing.
    EXPECT_TRUE(graph->m_heard.empty());

    // 1 lies below the allowed lengths and 5001 above them; both leave the dialog open until 25 is
    // accepted.
    WhenNumberDialogOpens(title, {"1", "5001", "25"});
    MenuPath(window, {"&Change", "Current Tarnu &Length...\tF9"})->trigger();
    EXPECT_EQ(title, "Current Tarnu Length");
    EXPECT_EQ(pool.GetTarnuLength(), 25);
    // The length is readable from the pool and from the document's settings, and both must agree.
    EXPECT_EQ(doc->GetParameters()->m_tarnuLength, 25);
    // The refused entries were told: zero, then the two lengths out of range.
    EXPECT_EQ(boxes.Calls().size(), 3u);
}

// Follows one report along three ways out: the print dialog, the direct print and the preview. The
// settings, the dialog hook and TMPDIR are shared by the whole process, so the hook and the
// variable are put back at the end.
TEST_F(SequenceWindowsTest, PrintAndPreviewOfTheDocumentsReport) {
    GetStartupWindowList() = {0xCA};
    const std::string pdf = m_folder.File("printed.pdf");
    const char* previousTemp = std::getenv("TMPDIR");
    // The value is copied, because the pointer from getenv may no longer be good after setenv. The
    // pointer itself serves later only to tell a variable that was unset from one that was empty.
    const std::string savedTemp = previousTemp ? previousTemp : "";
    ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
    int dialogs = 0;
    // Stands in for the print dialog: it counts the calls, sends the output to a PDF and answers
    // OK. The earlier hook is returned so that it can be restored.
    PrintDialogHook previous = SetPrintDialogHook([&](CPrintInfo& info) {
        ++dialogs;
        info.m_strPdfPath = pdf.c_str();
        return TRUE;
    });
    CParameters& global = *GetGlobalParameters();
    // Only the choice for all open windows is set, so the report consists of what is open, here
    // the main graph.
    global.m_psOptions.fill(0);
    global.m_psOptions[kChoiceAllOpen] = 1;
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    QMainWindow* window = MainWindowOf(m_main);

    MenuPath(window, {"&File", "&Print...\tCtrl+P"})->trigger();
    EXPECT_EQ(dialogs, 1);
    // Once printing is over, neither the print frame nor the temporary report file may remain.
    EXPECT_EQ(GetPrintFrame(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(GetSaveDataState().m_strTempReport.c_str()));
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) could not read " << pdf;
    EXPECT_NE(text.find("Sequence: sample.seq"), std::string::npos) << text;
    // The title comes from WindowViewer::Report; type 0 is the main graph, the one window that is
    // open.
    EXPECT_NE(text.find("Window of type 0"), std::string::npos) << text;

    // The shell's direct print writes its file without the dialog.
    const std::string beside = m_folder.File("direct.pdf");
    SetDirectPrintOutput(beside.c_str());
    doc->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
    // The output path is a global setting, so it is cleared before the preview runs.
    SetDirectPrintOutput(nullptr);
    // Still one call, from the first print: the direct way must not have opened the dialog.
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(PdfText(beside).find("Window of type 0"), std::string::npos);

    MenuPath(window, {"&File", "Print Pre&view"})->trigger();
    // Unlike after printing, the frame has to stay, since it belongs to the preview that is still
    // shown.
    ASSERT_NE(GetPrintFrame(), nullptr);
    QPrintPreviewDialog* preview = ShownPrintPreview();
    ASSERT_NE(preview, nullptr);
    // Gives the preview a chance to handle its waiting events before it is closed.
    QCoreApplication::processEvents();
    ExpectClosingThePreviewEndsIt(*preview);

    SetPrintDialogHook(previous);
    if (previousTemp)
        ::setenv("TMPDIR", savedTemp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // The save state is global too and still names this test's report, so it is reset.
    GetSaveDataState() = {};
}

TEST_F(SequenceWindowsTest, SaveAsRunsTheProgramsSaveDialogWithTheExtensionSwap) {
    ClearPendingQuit();
    m_dialogs.save = nullptr;
    GetStartupWindowList() = {0xCA};
    const std::string path = m_folder.File("gene.seq");
    std::filesystem::copy_file(kSample, path);
    CSequenceDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);

    std::string title, proposed, swapped;
    std::vector<std::string> types;
    // The lambda runs inside the save command below and fills the local variables by reference, so
    // the checks come after that command.
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        proposed = FileNameEdit(dialog)->text().toStdString();
        if (auto* box = dialog.findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < box->count(); ++i)
                types.push_back(box->itemText(i).toStdString());
        // The index counts from 0 in the list box, so 1 is the protein type here, while
        // m_saveAsFilter counts from 1.
        ChooseFileType(dialog, 1);
        swapped = FileNameEdit(dialog)->text().toStdString();
        PressOk(dialog);
    });
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(proposed, "gene.seq");
    EXPECT_EQ(types,
              (std::vector<std::string>{"Nucleic Acid Files (*.seq)", "Protein Files (*.ami)", "All Files (*.*)"}));
    // Changing the type replaces the ending in the name field before OK is pressed, and that name
    // is the one saved.
    EXPECT_EQ(swapped, "gene.ami");
    const std::string protein = m_folder.File("gene.ami");
    EXPECT_EQ(std::string(doc->GetPathName().c_str()), protein);
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), IDR_PROTEIN);
    EXPECT_EQ(ReadFileBytes(protein).rfind("> gene.ami pos. 1 $DNA\n\n", 0), 0u);

    // "All Files" keeps the protein form of the protein document.
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        ChooseFileType(dialog, 2);
        TypeNameAndAccept(dialog, m_folder.File("gene.txt"));
    });
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), IDR_PROTEIN);
    EXPECT_EQ(ReadFileBytes(m_folder.File("gene.txt")).rfind("> gene.txt pos. 1 $DNA\n\n", 0), 0u);

    // Cancel saves nothing.
    WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
    // With no path given DoSave has to ask for one, and the rejected dialog makes it return FALSE.
    EXPECT_FALSE(doc->DoSave(nullptr));
}

TEST_F(SequenceWindowsTest, OpeningAMemoryTableFileReadsItIntoItsSequencesDocument) {
    GetStartupWindowList() = {0xCA};
    const std::string path = m_folder.File("gene.seq");
    std::filesystem::copy_file(kSample, path);
    CSequenceDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // The marks go into table 2, so the reading below can show that a file is taken into whichever
    // table is current then.
    doc->SetCurrentMemoryTable(2);
    doc->GetSearchExpert()->GetCurrentTable().Add(10);
    doc->GetSearchExpert()->GetCurrentTable().Add(900);
    const std::string table = m_folder.File("gene.tab");
    ASSERT_TRUE(doc->WriteMemoryTableFile(table.c_str()));
    doc->OnCloseDocument();
    // The document must be gone, with its put-off deletions done, for the next opening to start
    // from the closed state.
    FlushDeferredDeletes();

    // Not open: the sequence opens first, through the kind's template.
    auto* opened = dynamic_cast<CSequenceDoc*>(m_app.OpenDocumentFile(table.c_str()));
    ASSERT_NE(opened, nullptr);
    // The table file leads to its sequence: the document returned has the path of gene.seq, not of
    // gene.tab.
    EXPECT_EQ(std::string(opened->GetPathName().c_str()), path);
    EXPECT_EQ(opened->GetDocTemplate()->GetResourceId(), IDR_NUCLEIC_ACID);
    const CBitArray& current = opened->GetSearchExpert()->GetCurrentTable();
    EXPECT_TRUE(current.Test(10));
    EXPECT_TRUE(current.Test(900));
    // Exactly the two marks that were written, which rules out stray ones from the reading.
    EXPECT_EQ(current.GetCount(), 2);

    // Open already: the same document takes the table into its current one.
    opened->SetCurrentMemoryTable(0);
    WindowViewer* graph = Window(opened, VT_MAIN_GRAPH);
    ASSERT_NE(graph, nullptr);
    graph->m_heard.clear();
    // The same pointer comes back, so no second document was made. Table 0 is current now and
    // takes the two marks.
    EXPECT_EQ(m_app.OpenDocumentFile(table.c_str()), opened);
    EXPECT_EQ(opened->GetSearchExpert()->GetTable(0).GetCount(), 2);
    // Only the table changed, so the window hears one note and none about a replaced sequence.
    EXPECT_EQ(graph->m_heard, std::vector<UINT>{NOTIFY_TABLE_CHANGED});

    // A file too short for its header is refused with its message; one of another
    // kind whose sequence is not open opens nothing.
    const std::string shortFile = m_folder.File("short.tab");
    // The temporary stream is closed at the end of the statement, so the byte is in the file
    // before it is opened.
    std::ofstream(shortFile, std::ios::binary) << std::string("\x01", 1);
    EXPECT_EQ(m_app.OpenDocumentFile(shortFile.c_str()), nullptr);
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_NE(m_boxes.LastText().find("short.tab"), std::string::npos) << m_boxes.LastText();
    const std::string otherKind = m_folder.File("other.tab");
    // The literal is split because a, b and c are hex digits and would be read as part of \x03.
    // The length 6 is given because the text contains a zero byte, at which a plain C string would
    // end.
    std::ofstream(otherKind, std::ios::binary) << std::string(
        "\x07\x00\x03"
        "abc",
        6);
    EXPECT_EQ(m_app.OpenDocumentFile(otherKind.c_str()), nullptr);
}

TEST_F(SequenceWindowsTest, ClosingAChangedDocumentAsksAndCancelKeepsIt) {
    GetStartupWindowList() = {0xCA};
    const std::string path = m_folder.File("gene.seq");
    std::filesystem::copy_file(kSample, path);
    const std::string original = ReadFileBytes(path);
    CSequenceDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // Turning DNA into RNA is an easy way to a real change, which marks the document as modified.
    doc->OnCmdMsg(ID_DNA_RNA, nullptr);
    ASSERT_TRUE(doc->IsModified());

    m_boxes.QueueAnswer(IDCANCEL);
    doc->OnCmdMsg(ID_FILE_CLOSE, nullptr);
    FlushDeferredDeletes();
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Save changes to " + path + "?");
    // Stops here if the document has gone, since the lines below still use the pointer.
    ASSERT_EQ(CountDocuments(1), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    // Cancel must neither close nor save: the change stays in memory and the file is untouched.
    EXPECT_EQ(ReadFileBytes(path), original);

    // Yes on the GenBank entry asks for a name first; the user keeps the entry's.
    // Then the sequence text (now RNA) is saved before the document closes.
    m_saveAs = path;
    m_saveAsFilter = 1;
    // Two questions meet in this command: the message box takes the queued Yes, and the save
    // dialog then takes the path set above.
    m_boxes.QueueAnswer(IDYES);
    doc->OnCmdMsg(ID_FILE_CLOSE, nullptr);
    FlushDeferredDeletes();
    EXPECT_EQ(m_boxes.Calls().size(), 2u);
    ASSERT_EQ(m_saveRequests.size(), 1u);
    // The entry already ends in .seq, so the proposed name is its own path, unlike the .txt files
    // above.
    EXPECT_EQ(std::string(m_saveRequests[0].proposedName.c_str()), path);
    // From here the document no longer exists, so the rest is checked on the file alone.
    EXPECT_EQ(CountDocuments(1), 0);
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(saved.rfind("> gene.seq pos. 1\n\n", 0), 0u);
    // The header has no capital U, so one found in the text comes from the converted sequence.
    EXPECT_NE(saved.find('U'), std::string::npos);
    EXPECT_EQ(saved.find('T', 4), std::string::npos);
}

}  // namespace
