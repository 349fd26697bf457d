#include <gtest/gtest.h>

#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/view.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/support/document_services.h"
#include "tests/support/message_box_recorder.h"

namespace cmdviews {

// A command is enabled only when its window's frame and view classes exist too: these
// stand for the windows of the stand-in viewers below (the graph and composition
// views come with sequence_doc_window_test.cpp).
class CMainDimerView : public CView {
    DECLARE_DYNCREATE(CMainDimerView)
};
class CMainHairpinView : public CView {
    DECLARE_DYNCREATE(CMainHairpinView)
};
class CSelectedTarnusView : public CView {
    DECLARE_DYNCREATE(CSelectedTarnusView)
};
class CMemTablesView : public CView {
    DECLARE_DYNCREATE(CMemTablesView)
};
class CMultiplexingFrame : public CChildFrame {
    DECLARE_DYNCREATE(CMultiplexingFrame)
};
IMPLEMENT_DYNCREATE(CMainDimerView, CView)
IMPLEMENT_DYNCREATE(CMainHairpinView, CView)
IMPLEMENT_DYNCREATE(CSelectedTarnusView, CView)
IMPLEMENT_DYNCREATE(CMemTablesView, CView)
IMPLEMENT_DYNCREATE(CMultiplexingFrame, CChildFrame)

}  // namespace cmdviews

namespace {

// Adds nothing to CDocViewer but its constructors; one class can therefore serve under every
// registered name.
class PlainViewer : public CDocViewer {
public:
    using CDocViewer::CDocViewer;
};

// The state a menu item would show.
struct ItemState {
    bool handled;
    // True only if the command was also handled.
    bool enabled;
    int check;
    std::string text;
};

// With a CCmdUI the call only asks for the state; with a null pointer, as in the search test
// below, the same call carries the command out.
ItemState StateOf(CSequenceDoc& doc, UINT id) {
    CCmdUI ui(id);
    const BOOL handled = doc.OnCmdMsg(id, &ui);
    // An unhandled command must not count as enabled, whatever the untouched CCmdUI holds.
    return {handled != FALSE, handled && ui.m_bEnabled, ui.m_nCheck, ui.m_strText.c_str()};
}

// False for a disabled command and for an unhandled one alike; use StateOf where the difference
// matters.
bool Enabled(CSequenceDoc& doc, UINT id) {
    return StateOf(doc, id).enabled;
}

class SequenceCommandsTest : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        for (const char* name : kClasses)
            RegisterViewerClass(name, MakeViewer<PlainViewer>);
    }
    void TearDown() override {
        // The registrations are not tied to the fixture object, so each name is set back to null,
        // or later tests in the same process would find these viewers.
        for (const char* name : kClasses)
            RegisterViewerClass(name, nullptr);
        SequenceDocFixture::TearDown();
    }
    // SetUp and TearDown both go through this list. PCR has no entry, and a test below counts on
    // that: adding one could enable its command.
    static constexpr const char* kClasses[] = {"CDimerViewer",          "CHairpinViewer",      "CMplxViewer",
                                               "CSelectedTarnusViewer", "CMemoryTablesViewer", "CCompositionViewer",
                                               "CGraphViewer"};
};

TEST_F(SequenceCommandsTest, CurrentTarnuWindowsAndPrimerSelectionNeedATarnuOfAtMost200) {
    // 400 letters leave room for both 200 and 201, so the limit is what is tested and not the end
    // of the sequence.
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(400));
    const UINT gated[] = {ID_DUPLEX_CURRENT, ID_HAIRPIN_CURRENT, ID_SELECT_UPPER, ID_SELECT_LOWER};
    doc->SetTarnuLength(200, FALSE);
    for (const UINT id : gated)
        EXPECT_TRUE(Enabled(*doc, id)) << id << " at 200";
    doc->SetTarnuLength(201, FALSE);
    for (const UINT id : gated)
        EXPECT_FALSE(Enabled(*doc, id)) << id << " at 201";
    // The searches belong to the search subsystem: disabled until it lands.
    EXPECT_FALSE(Enabled(*doc, ID_SEARCH_PRIMERS));
    EXPECT_FALSE(Enabled(*doc, ID_SEARCH_HAIRPINS));
}

TEST_F(SequenceCommandsTest, WindowsOfMemoryTablesFollowTheirMarks) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    CSearchExpertBase& search = *doc->GetSearchExpert();
    EXPECT_FALSE(Enabled(*doc, ID_MULTIPLEXING));
    EXPECT_FALSE(Enabled(*doc, ID_SELECTED_TARNUS));
    EXPECT_FALSE(Enabled(*doc, ID_TARNU_FROM_TABLES));
    EXPECT_TRUE(Enabled(*doc, ID_MEMORY_TABLES));
    // Tables count from 0 in the code and from R1 on the screen, so this marks R1.
    search.GetTable(0).Add(10);
    EXPECT_FALSE(Enabled(*doc, ID_MULTIPLEXING));  // one mark in R1, none in R2
    EXPECT_TRUE(Enabled(*doc, ID_SELECTED_TARNUS));
    EXPECT_TRUE(Enabled(*doc, ID_TARNU_FROM_TABLES));
    search.GetTable(1).Add(20);
    EXPECT_TRUE(Enabled(*doc, ID_MULTIPLEXING));
    // R3 alone does not count for multiplexing.
    search.GetTable(0).RemoveAll();
    search.GetTable(1).RemoveAll();
    // R3 gets two marks, so a lack of marks is not what keeps multiplexing disabled.
    search.GetTable(2).Add(1);
    search.GetTable(2).Add(2);
    EXPECT_FALSE(Enabled(*doc, ID_MULTIPLEXING));
    EXPECT_TRUE(Enabled(*doc, ID_SELECTED_TARNUS));
}

TEST_F(SequenceCommandsTest, PrimerRulesAndWindowsTheProgramDoesNotHave) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(300));
    EXPECT_FALSE(Enabled(*doc, ID_DUPLEX_UPPER));
    EXPECT_FALSE(Enabled(*doc, ID_RESTORE_UPPER));
    EXPECT_FALSE(Enabled(*doc, ID_COMP_PRODUCT));
    // Only the upper primer exists from here on: its own commands open up, while those for the
    // lower primer and for both together stay disabled.
    doc->SelectPrimerFromCurrent('U');
    EXPECT_TRUE(Enabled(*doc, ID_DUPLEX_UPPER));
    EXPECT_TRUE(Enabled(*doc, ID_RESTORE_UPPER));
    EXPECT_FALSE(Enabled(*doc, ID_DUPLEX_LOWER));
    EXPECT_FALSE(Enabled(*doc, ID_DUPLEX_UPPER_LOWER));
    // Moves the current position first, so that the lower primer is taken from another place than
    // the upper one.
    doc->GetPool()->m_currentPosition = 150;
    doc->SelectPrimerFromCurrent('L');
    EXPECT_TRUE(Enabled(*doc, ID_DUPLEX_UPPER_LOWER));
    EXPECT_TRUE(Enabled(*doc, ID_COMP_PRODUCT));
    // PCR's window class is not registered: its rule holds but it stays disabled.
    EXPECT_FALSE(Enabled(*doc, ID_PCR));
    EXPECT_FALSE(Enabled(*doc, ID_FPS_UPPER));
    // The search dialogs come with other parts of the program; printing and the
    // number dialogs are the document's own.
    EXPECT_FALSE(Enabled(*doc, ID_SEARCH_PARAMETERS));
    for (const UINT id :
         {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_NEW_POSITION, ID_CHANGE_TARNU_LENGTH})
        EXPECT_TRUE(Enabled(*doc, id)) << id;
    EXPECT_TRUE(Enabled(*doc, ID_RESET_DATA));
    EXPECT_TRUE(Enabled(*doc, ID_INVERT_MEMORY_TABLE));
}

TEST_F(SequenceCommandsTest, ChecksAndLabels) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    // The three table items act like radio buttons: choosing index 1 must check R2 and leave the
    // other two clear.
    doc->SetCurrentMemoryTable(1);
    EXPECT_EQ(StateOf(*doc, ID_TABLE_R1).check, 0);
    EXPECT_EQ(StateOf(*doc, ID_TABLE_R2).check, 1);
    EXPECT_EQ(StateOf(*doc, ID_TABLE_R3).check, 0);
    doc->SetReverseTranslationMethod(RT_INOSINE);
    EXPECT_EQ(StateOf(*doc, ID_RT_INOSINE).check, 1);
    EXPECT_EQ(StateOf(*doc, ID_RT_LATHE).check, 0);
    EXPECT_EQ(StateOf(*doc, ID_RT_CODON_TABLE).check, 0);
    // The label names what the command will do, not the present state, so it turns round after the
    // toggle.
    EXPECT_EQ(StateOf(*doc, ID_DNA_RNA).text, "&DNA to RNA");
    doc->OnToggleDnaRna();
    EXPECT_EQ(StateOf(*doc, ID_DNA_RNA).text, "RNA to &DNA");
    struct {
        BYTE kind;
        const char* label;
    } kinds[] = {{1, "Tm &Graph"}, {2, "GC% &Graph"}, {0, "Tarnu Stability &Graph"}, {3, "Degeneracy &Graph"}};
    for (const auto& k : kinds) {
        doc->SetMainGraphKind(k.kind);
        EXPECT_EQ(StateOf(*doc, ID_MAIN_GRAPH).text, k.label) << int(k.kind);
    }
}

TEST_F(SequenceCommandsTest, RevertNeedsAModifiedDocumentThatIsNotNew) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    ASSERT_TRUE(doc->GetCloseWithLastWindow());
    EXPECT_FALSE(Enabled(*doc, ID_REVERT));  // a new document
    // Modified, it has still no file to go back to.
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(Enabled(*doc, ID_REVERT));
    // Opened from a test data file, so this document does have something to go back to. It is
    // still disabled until modified: both conditions are needed.
    auto opened = std::make_unique<CNucleicAcidDoc>();
    ASSERT_TRUE(opened->OnOpenDocument((std::string(TARNU_TEST_DATA_DIR) + "/genbank_z52466.seq").c_str()));
    EXPECT_FALSE(Enabled(*opened, ID_REVERT));
    opened->SetModifiedFlag(TRUE);
    EXPECT_TRUE(Enabled(*opened, ID_REVERT));
}

TEST_F(SequenceCommandsTest, AllCheckedNeedsAChoiceAmongTheFirst36) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    m_global->m_psOptions.fill(0);
    // Byte 36 is the first one outside the window check boxes and 35 the last one inside. A limit
    // off by one either way fails one of the two expectations.
    m_global->m_psOptions[36] = 1;
    EXPECT_FALSE(Enabled(*doc, ID_ALL_CHECKED));
    m_global->m_psOptions[35] = 1;
    EXPECT_TRUE(Enabled(*doc, ID_ALL_CHECKED));
}

TEST_F(SequenceCommandsTest, TheSearchCommandsWaitForTheSearchServicesAndReachThem) {
    const UINT searches[] = {ID_RESTRICTION_SITES, ID_RESTRICTION_SITES_PROTEIN, ID_SEARCH_PALINDROMES,
                             ID_SEARCH_PARAMETERS};
    CSequenceDoc* without = MakeDoc(RepeatedLetters(100));
    for (const UINT id : searches)
        EXPECT_FALSE(Enabled(*without, id)) << id;

    StandinSearchServices services;
    CSearchExpertBase* made = nullptr;
    services.makeEngine = [&made](CSequenceDoc* doc, CSequenceDataPool* pool) {
        // Notes the engine as it is handed over, so the test can tell that the document uses this
        // very object.
        return made = new CSearchExpertBase(doc, pool);
    };
    // Keeps both the service called and the document passed, so a command wired to the wrong
    // service or document shows up.
    std::vector<std::pair<std::string, CSequenceDoc*>> reached;
    services.restrictionSites = [&reached](CSequenceDoc& doc) { reached.emplace_back("nucleic", &doc); };
    services.restrictionSitesInProtein = [&reached](CSequenceDoc& doc) { reached.emplace_back("protein", &doc); };
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(doc->GetSearchExpert(), made);
    // The earlier document has an engine too, though no service made it.
    EXPECT_NE(without->GetSearchExpert(), nullptr);
    for (const UINT id : searches)
        EXPECT_TRUE(Enabled(*doc, id)) << id;
    for (const auto& [id, expected] : {std::pair<UINT, const char*>{ID_RESTRICTION_SITES, "nucleic"},
                                       std::pair<UINT, const char*>{ID_RESTRICTION_SITES_PROTEIN, "protein"}}) {
        reached.clear();
        // The null pointer makes this a real call of the command and not a question about its
        // state.
        doc->OnCmdMsg(id, nullptr);
        ASSERT_EQ(reached.size(), 1u) << id;
        EXPECT_EQ(reached[0].first, expected);
        EXPECT_EQ(reached[0].second, doc);
    }
}

using MemoryTableCommandsTest = SequenceCommandsTest;

// One long sequence in which each part starts from the tables the part before left behind, so the
// steps cannot be reordered. R1 starts as {1, 2} and R2 as {2, 3}.
TEST_F(MemoryTableCommandsTest, CopyCombineInvertDelete) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(50));
    CSearchExpertBase& search = *doc->GetSearchExpert();
    search.GetTable(0).Add(1);
    search.GetTable(0).Add(2);
    // The note on R1 and the hand mark on R2 are there to be traced through the copy and the
    // combination.
    search.GetTable(0).AddNote(CBitArray::notePalindromes, 0, "");
    search.GetTable(1).Add(2);
    search.GetTable(1).Add(3);
    search.GetTable(1).SetModifiedByHand(1);

    // Copy from R1: the dialog offers R3 as target.
    std::vector<std::pair<int, int>> offered;
    StandinSearchServices services;
    // Records the proposed pair and accepts it unchanged; TRUE stands for OK in the dialog.
    services.chooseTables = [&offered](int& from, int& to) {
        offered.emplace_back(from, to);
        return TRUE;
    };
    m_viewers.m_heard.clear();
    doc->OnCopyMemoryTable();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], std::make_pair(0, 2));
    EXPECT_TRUE(search.GetTable(2).Test(1));
    EXPECT_EQ(search.GetTable(2).GetCount(), 2);
    EXPECT_EQ(search.GetTable(2).GetNotes().size(), 1u);
    ASSERT_EQ(m_viewers.m_heard.size(), 1u);
    EXPECT_EQ(m_viewers.m_heard[0].code, NOTIFY_TABLE_CHANGED);
    // The notification carries the index of the table that changed, here 2 for R3.
    EXPECT_EQ(m_viewers.m_heard[0].second, 2);

    // The same table on both sides changes nothing and tells nobody.
    m_viewers.m_heard.clear();
    doc->CopyMemoryTable(1, 1);
    doc->CombineMemoryTables(2, 2);
    EXPECT_TRUE(m_viewers.m_heard.empty());

    // Combine R1 and R2 lands in the current table, R3.
    doc->SetCurrentMemoryTable(2);
    m_viewers.m_heard.clear();
    doc->CombineMemoryTables(0, 1);
    // Combining keeps the positions both tables share: {1, 2} and {2, 3} leave only 2. The {1, 2}
    // copied into R3 earlier is replaced, not added to.
    EXPECT_EQ(search.GetTable(2).GetCount(), 1);
    EXPECT_TRUE(search.GetTable(2).Test(2));
    // The hand mark comes from R2; one marked source is enough.
    EXPECT_EQ(search.GetTable(2).IsModifiedByHand(), 1);
    EXPECT_EQ(search.GetTable(2).GetNotes().size(), 1u);  // R1's note; R3's own went
    EXPECT_EQ(search.GetTable(0).GetCount(), 2);
    ASSERT_EQ(m_viewers.m_heard.size(), 1u);
    EXPECT_EQ(m_viewers.m_heard[0].second, 2);
    // From R3 the copy dialog offers R1.
    offered.clear();
    doc->OnCopyMemoryTable();
    EXPECT_EQ(offered[0], std::make_pair(2, 0));

    // Invert the current table.
    doc->SetCurrentMemoryTable(1);
    doc->OnInvertMemoryTable();
    // Of 50 positions, the two that were marked are cleared and the other 48 set.
    EXPECT_EQ(search.GetTable(1).GetCount(), 48);
    EXPECT_FALSE(search.GetTable(1).Test(2));
    EXPECT_EQ(search.GetTable(1).IsModifiedByHand(), 1);

    // Delete asks first; No keeps the table.
    MessageBoxRecorder boxes;
    // The answer must be queued before the command runs, because the box is answered while the
    // command waits.
    boxes.QueueAnswer(IDNO);
    doc->OnDeleteMemoryTable();
    EXPECT_EQ(search.GetTable(1).GetCount(), 48);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "All position numbers will be deleted from table R2.\nAre you sure?");
    // The second button, No, is the default, so a careless Enter keeps the table.
    EXPECT_NE(boxes.Calls()[0].type & MB_DEFBUTTON2, 0u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Delete");
    boxes.QueueAnswer(IDYES);
    doc->OnDeleteMemoryTable();
    EXPECT_EQ(search.GetTable(1).GetCount(), 0);
}

}  // namespace
