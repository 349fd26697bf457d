// The sequence document under the offscreen platform: opened, saved, turned into a
// protein document and back and reverted through the application, with its windows
// and its menu.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <string_view>

#include "app/child_frame.h"
#include "app/doc_viewer.h"
#include "app/tarnu_doc_manager.h"
#include "app/viewer_factory.h"
#include "chemistry/window_settings.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/view.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"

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
    WindowViewer(ViewerType type, WORD flags, CTarnuDoc* doc) : CDocViewer(type, flags, doc) {
        s_made.push_back(type);
    }
    void OnNotify(UINT code, void* record) override {
        m_heard.push_back(code);
        if (code == NOTIFY_SET_ICON && record)
            m_icon = static_cast<NotifyRecord*>(record)->m_second;
        CDocViewer::OnNotify(code, record);
    }
    std::vector<UINT> m_heard;
    LONG m_icon = 0;
    static std::vector<ViewerType> s_made;
};
std::vector<ViewerType> WindowViewer::s_made;

// The action reached through the menu texts, each popup stated as when it opens.
QAction* MenuPath(QMainWindow* window, const QStringList& path) {
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text) {
                found = action;
                break;
            }
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

class SequenceWindowsTest : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        RegisterTestFrameMenu();
        RegisterSequenceDocuments();
        for (const char* name : {"CGraphViewer", "CCompositionViewer", "CConcViewer"})
            RegisterViewerClass(name, MakeViewer<WindowViewer>);
        WindowViewer::s_made.clear();
        m_savedList = GetStartupWindowList();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
            m_app.AddDocTemplate(new CTarnuDocManager(id));
        SetSequenceSaveDialog([this](SequenceFileRequest& request, CString& path) {
            m_saveRequests.push_back(request);
            if (m_saveAs.empty())
                return FALSE;
            path = m_saveAs.c_str();
            request.filterIndex = m_saveAsFilter;
            return TRUE;
        });
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        SetSequenceSaveDialog(nullptr);
        for (const char* name : {"CGraphViewer", "CCompositionViewer", "CConcViewer"})
            RegisterViewerClass(name, nullptr);
        GetStartupWindowList() = m_savedList;
        SequenceDocFixture::TearDown();
    }

    CSequenceDoc* Open(const std::string& path) {
        return dynamic_cast<CSequenceDoc*>(m_app.OpenDocumentFile(path.c_str()));
    }
    WindowViewer* Window(CSequenceDoc* doc, ViewerType type) {
        return dynamic_cast<WindowViewer*>(doc->FindViewer(type));
    }

    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    StartupWindowList m_savedList{};
    std::string m_saveAs;
    int m_saveAsFilter = 1;
    std::vector<SequenceFileRequest> m_saveRequests;
    MessageBoxRecorder m_boxes;
};

TEST_F(SequenceWindowsTest, OpeningShowsTheStartUpWindowsOfTheList) {
    // Frequencies (its data cannot be found), Internal Stability and Main Graph
    // always, a code past 12, an entry without either bit, Current Tarnu Composition.
    GetStartupWindowList() = {0x46, 0xC8, 0xCA, 0x4D, 0x01, 0x43, 0x00, 0x4C};
    m_global->m_frqDB = m_folder.File("missing.fr6").c_str();
    int asked = 0;
    WhenFileDialogOpens([&asked](QFileDialog& dialog) {
        ++asked;
        dialog.reject();
    });
    CSequenceDoc* doc = Open(kSample);
    EXPECT_EQ(asked, 1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(WindowViewer::s_made,
              (std::vector<ViewerType>{VT_STABILITY_CURRENT, VT_MAIN_GRAPH, VT_COMP_CURRENT}));
    EXPECT_EQ(doc->GetViewerCount(), 3);
    // The frequency window did not open and lost its mark; the others have theirs.
    EXPECT_EQ(GetStartupWindowList()[0], 0x06);
    EXPECT_EQ(GetStartupWindowList()[5], 0x43);
    EXPECT_EQ(GetStartupWindowList()[7], 0x4C);  // after the end of the list
    EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();
}

TEST_F(SequenceWindowsTest, ANewSequenceOpensOnlyItsEditorUntilItHasLetters) {
    GetStartupWindowList() = {0xCA};
    RegisterViewerClass("CEditViewer", MakeViewer<WindowViewer>);
    auto* doc = dynamic_cast<CSequenceDoc*>(
        CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(WindowViewer::s_made, (std::vector<ViewerType>{VT_EDIT_NEW}));
    EXPECT_EQ(doc->GetViewerCount(), 1);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 0);
    // The edited letters make it a document like an opened one, with its windows.
    m_hubHeard.m_heard.clear();
    const std::string letters = RepeatedLetters(120);
    doc->AcceptEditedText(letters.c_str(), 120, 1, VT_EDIT_NEW, FALSE);
    EXPECT_EQ(doc->GetCloseWithLastWindow(), 0);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 120);
    EXPECT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    ASSERT_FALSE(m_hubHeard.m_heard.empty());
    EXPECT_EQ(m_hubHeard.m_heard.front().code, NOTIFY_DOC_LOADED);
    RegisterViewerClass("CEditViewer", nullptr);
    // Without the editor a new document still gets a window to close it by.
    auto* bare = dynamic_cast<CSequenceDoc*>(
        CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->GetDocumentFrame(), nullptr);
}

TEST_F(SequenceWindowsTest, AWindowlessListShowsThePlaceholder) {
    GetStartupWindowList() = {0x00};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(doc->GetDocumentFrame(), nullptr);
    EXPECT_EQ(doc->GetViewerCount(), 0);
    // Only windows the program does not have yet: the placeholder as well.
    GetStartupWindowList() = {0xC4, 0xC9};
    CSequenceDoc* other = Open(std::string(TARNU_TEST_DATA_DIR) + "/genbank_z52466.seq");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetDocumentFrame(), nullptr);
}

TEST_F(SequenceWindowsTest, AllCheckedOpensTheChosenWindowsAndClosesThemWhenAllAreOpen) {
    GetStartupWindowList() = {0xCA};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    m_global->m_psOptions.fill(0);
    m_global->m_psOptions[25] = 1;  // main graph
    m_global->m_psOptions[3] = 1;   // current tarnu composition
    m_global->m_psOptions[29] = 1;  // concentrations
    m_global->m_psOptions[24] = 1;  // LCR: only ever closed or activated
    m_global->m_psOptions[5] = 1;   // upper primer duplexes: no primer, no window
    doc->OnAllChecked();
    EXPECT_NE(doc->FindViewer(VT_MAIN_GRAPH), nullptr);
    EXPECT_NE(doc->FindViewer(VT_COMP_CURRENT), nullptr);
    EXPECT_NE(doc->FindViewer(VT_CONCENTRATIONS), nullptr);
    EXPECT_EQ(doc->GetViewerCount(), 3);
    doc->OnAllChecked();
    EXPECT_EQ(doc->GetViewerCount(), 0);
    EXPECT_NE(doc->GetDocumentFrame(), nullptr);
    doc->OnAllChecked();
    EXPECT_EQ(doc->GetViewerCount(), 3);
}

TEST_F(SequenceWindowsTest, SaveSaveAsProteinAndBackThenRevert) {
    GetStartupWindowList() = {0xCA};
    const std::string path = m_folder.File("sample.seq");
    std::filesystem::copy_file(kSample, path);
    CSequenceDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    WindowViewer* graph = Window(doc, VT_MAIN_GRAPH);
    ASSERT_NE(graph, nullptr);

    // Save writes the sequence text in place of the GenBank entry.
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE, nullptr));
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(saved.rfind("> sample.seq pos. 1\n\n", 0), 0u);
    EXPECT_EQ(saved, std::string(FormatSequenceText("sample.seq", *doc->GetPool(), SAVE_AS_NUCLEIC).c_str()));

    // Save As with the protein type: the document moves to the protein template.
    m_saveAs = m_folder.File("sample.ami");
    m_saveAsFilter = 2;
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    ASSERT_EQ(m_saveRequests.size(), 1u);
    EXPECT_EQ(m_saveRequests[0].filterIndex, 1);  // offered as nucleic acid first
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
    for (const char c : protein.substr(protein.find("\n\n")))
        residues += std::string_view("ACDEFGHIKLMNPQRSTVWY-").find(c) != std::string_view::npos ? 1 : 0;
    ASSERT_GT(residues, 1000);
    doc->SetModifiedFlag(TRUE);
    m_boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(doc->OnCmdMsg(ID_REVERT, nullptr));
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 3 * residues);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(graph->m_heard.back(), NOTIFY_SEQUENCE_REPLACED);

    // And back to nucleic acid, with its icon.
    m_saveAs = m_folder.File("back.seq");
    m_saveAsFilter = 1;
    ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, nullptr));
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), IDR_NUCLEIC_ACID);
    EXPECT_EQ(graph->m_icon, static_cast<LONG>(IDR_NUCLEIC_ACID));
    EXPECT_EQ(ReadFileBytes(m_saveAs).rfind("> back.seq pos. 1\n\n", 0), 0u);
}

TEST_F(SequenceWindowsTest, TheMenuShowsTheDocumentsStates) {
    GetStartupWindowList() = {0xCA};
    CSequenceDoc* doc = Open(kSample);
    ASSERT_NE(doc, nullptr);
    QMainWindow* window = MainWindowOf(m_main);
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
    };
    for (const Case& c : cases) {
        QAction* action = MenuPath(window, c.path);
        ASSERT_NE(action, nullptr) << c.path.join(" > ").toStdString();
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.path.join(" > ").toStdString();
    }
    QAction* r1 = MenuPath(window, {"Se&lect", "Memory Table", "Table R&1"});
    ASSERT_NE(r1, nullptr);
    EXPECT_TRUE(r1->isChecked());
    QAction* lathe = MenuPath(window, {"&Change", "Rev. Translate Method", "&Lathe"});
    ASSERT_NE(lathe, nullptr);
    EXPECT_EQ(lathe->isChecked(), doc->GetReverseTranslationMethod() == RT_LATHE);

    // Choosing Select > Upper Primer sets the primer, and its items follow.
    MenuPath(window, {"Se&lect", "&Upper Primer\tCtrl+U"})->trigger();
    EXPECT_FALSE(doc->GetPool()->GetUpper()->GetCurrent().IsEmpty());
    EXPECT_TRUE(MenuPath(window, {"&Edit", "Restore", "Previous &Upper Primer"})->isEnabled());
    EXPECT_TRUE(MenuPath(window, {"&Analyze", "Composition and Tm", "&Upper Primer"})->isEnabled());
    MenuPath(window, {"&Change", "&DNA to RNA"})->trigger();
    EXPECT_NE(MenuPath(window, {"&Change", "RNA to &DNA"}), nullptr);
}

}  // namespace
