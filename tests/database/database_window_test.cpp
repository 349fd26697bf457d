// The database window as a user meets it, on the sample sequence: a new database
// linked with the open sequence, records added, edited, undone, pasted, saved and
// read back, and the order form handed to a stub program.
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "../analyses/analysis_window_fixture.h"
#include "analyses/pcr_lcr/lcr_viewer.h"
#include "app/documents/document_list.h"
#include "app/shell/document_menus.h"
#include "app/documents/saved_work.h"
#include "app/dialogs/search_progress.h"
#include "app/documents/search_expert.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"
#include "database/database_clipboard.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_view.h"
#include "database/database_viewer.h"
#include "database/database_windows.h"
#include "database/db_list_view.h"
#include "database/order_form.h"
#include "platform/core/select_file.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/printing.h"
#include "tests/support/dialog_driver.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/search_windows.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/pdf_text.h"

namespace {

// Drives a database through its window and checks the records behind it. The fixture has a
// sequence document open; NewDatabase makes the database from its registered template, and the
// tests go from document to viewer, view and list pane. Edits go to the list pane or through
// OnCmdMsg: a null second argument carries the command out, a CCmdUI asks for its menu state.
// Results are read from the document's GetList, which is null until a record exists. Later
// fixtures build on this for saved work, multiplexing and a long list that scrolls. File, print
// and message dialogs are answered by hooks, so nothing waits for a user.
class TextProbe : public CCmdUI {
public:
    explicit TextProbe(UINT id) : CCmdUI(id) {}
    // Keeps the text a command's update handler would put in the menu, so a test can read it
    // without a menu. A null text is stored as an empty string, because assigning null to
    // std::string is undefined.
    void SetText(const char* text) override { m_text = text ? text : ""; }
    std::string m_text;
};

class DatabaseWindowTest : public AnalysisWindowFixture {
protected:
    // The base comes first, then the windows and the template. NewDatabase uses the result of
    // FindTemplate(IDR_DATABASE) unchecked, so the template has to be added before a test asks for
    // a database.
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        RegisterDatabaseWindows();
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_DATABASE));
    }
    CDatabaseDoc* NewDatabase() {
        auto* doc = dynamic_cast<CDatabaseDoc*>(
            CTarnuDocManager::FindTemplate(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
        // Lets Qt deliver the events queued while the window was created, before a test touches
        // its panes.
        QCoreApplication::processEvents();
        return doc;
    }
    static CDatabaseViewer* Viewer(CDatabaseDoc* doc) {
        return dynamic_cast<CDatabaseViewer*>(doc->FindViewer(VT_DATABASE));
    }
    // Null when the viewer has no database view; tests that depend on the pane assert on it first.
    static CDBListView* List(CDatabaseDoc* doc) {
        auto* view = ViewOf<CDatabaseView>(Viewer(doc));
        return view ? view->GetListPane() : nullptr;
    }
    // A record as if filled in by hand, dated 2 May 2025. The number is left to Add, and the text
    // fields get their own copies through CopyDBText, with empty strings rather than null for the
    // unused ones.
    static DBRecord Typed(const char* id, const char* sequence) {
        DBRecord r;
        r.m_month = 5;
        r.m_day = 2;
        r.m_year = 2025;
        r.m_id = CopyDBText(id);
        r.m_sequence = CopyDBText(sequence);
        r.m_reference = CopyDBText("");
        r.m_comments = CopyDBText("");
        return r;
    }
    // As Add does with the dialog's record.
    static void Add(CDBListView* list, DBRecord record) {
        // The number is chosen before the insertion, while the list holds just the older records:
        // 1 for an empty list, 2 when 1, 2 and 3 have lost their 2.
        record.m_number = list->GetLowestFree();
        list->InsertAdded(record);
    }
    // The selected mark on the highlighted record, then a multiplex pick of it.
    static void ToggleAndPick(CDatabaseDoc* db) {
        auto* view = ViewOf<CDatabaseView>(Viewer(db));
        view->OnCmdMsg(ID_DB_SELECT_MARK, nullptr);
        view->OnCmdMsg(ID_DB_MULTIPLEX, nullptr);
    }
    // Asks for the state of the Undo command instead of running it, so the undo list stays as it
    // was. The text includes the tab and the shortcut, as the menu shows them.
    static std::string UndoText(CDatabaseView* view) {
        TextProbe probe(ID_DB_UNDO);
        view->OnCmdMsg(ID_DB_UNDO, &probe);
        return probe.m_text;
    }
};

TEST_F(DatabaseWindowTest, ANewDatabaseLinksWithTheOpenSequenceAndComputesItsRecords) {
    CDatabaseDoc* db = NewDatabase();
    ASSERT_NE(db, nullptr);
    // No test code makes this link: a new database takes the sequence that is already open.
    EXPECT_EQ(db->GetLinkedSequenceDoc(), m_doc);
    CDatabaseViewer* viewer = Viewer(db);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(Title(viewer).find("Tarnunucleotide Database"), std::string::npos);
    CDBListView* list = List(db);
    ASSERT_NE(list, nullptr);
    Add(list, Typed("a", "ACGTACGTGGCCA"));
    ASSERT_NE(db->GetList(), nullptr);
    ASSERT_EQ(db->GetList()->GetSize(), 1);
    const DBRecord r = db->GetList()->GetAt(0);
    EXPECT_EQ(r.m_number, 1);
    // Typed sets neither value. They come from the insertion, which computes them because a
    // sequence is linked.
    EXPECT_NE(r.m_tm, DB_VALUE_UNKNOWN);
    EXPECT_NE(r.m_dimerStability, DB_VALUE_UNKNOWN);
    EXPECT_TRUE(db->IsModified());
    // Lower case letters get the same Tm as upper case ones.
    Add(list, Typed("b", "acgtacgtggcca"));
    // The position of the new record is not assumed: the record numbered 2 is looked for at index
    // 0 and otherwise taken from index 1.
    EXPECT_EQ(db->GetList()->GetAt(db->GetList()->GetAt(0).m_number == 2 ? 0 : 1).m_tm, r.m_tm);
    // Unlinked, the values are unknown.
    db->LinkSequenceDoc(nullptr);
    EXPECT_EQ(db->GetList()->GetAt(0).m_tm, DB_VALUE_UNKNOWN);
    EXPECT_EQ(db->GetList()->GetAt(0).m_dimerStability, DB_VALUE_UNKNOWN);
}

TEST_F(DatabaseWindowTest, NewRecordsTakeTheLowestFreeNumberAndUndoKeepsNumbersUnique) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    ASSERT_NE(list, nullptr);
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    // With nothing to undo the entry is the bare word; after an edit it names the kind of edit.
    EXPECT_EQ(UndoText(view), "&Undo\tCtrl+Z");
    for (const char* s : {"AACCGGTT", "ACACACAC", "AGAGAGAG"})
        Add(list, Typed("x", s));
    EXPECT_EQ(UndoText(view), "&Undo Add\tCtrl+Z");
    // Delete number 2; the next record takes 2 again.
    list->SelectRange(1, 1);
    // Deletion goes by the highlight. SelectRange counts records from 0 while record numbers start
    // at 1, so range 1 to 1 is the second record.
    list->DeleteHighlighted();
    EXPECT_EQ(UndoText(view), "&Undo Delete\tCtrl+Z");
    EXPECT_EQ(list->GetLowestFree(), 2);
    list->OnEditUndo();
    // There is one command for both directions: after an undo the same entry offers the redo, and
    // the next OnEditUndo deletes the record again.
    EXPECT_EQ(UndoText(view), "&Redo Clear\tCtrl+Z");
    EXPECT_EQ(db->GetList()->GetSize(), 3);
    // Numbers 1, 2 and 3 are all in use again, so the lowest free one is 4.
    EXPECT_EQ(list->GetLowestFree(), 4);
    list->OnEditUndo();
    EXPECT_EQ(db->GetList()->GetSize(), 2);
    // Renumber while the deleted record waits in the undo list: undo must not bring
    // back a second number 2.
    list->Renumber();
    EXPECT_TRUE(db->IsModified());
    list->OnEditUndo();
    ASSERT_EQ(db->GetList()->GetSize(), 3);
    // A set drops repeated values, so three records giving three entries means that no number
    // occurs twice.
    std::set<LONG> numbers;
    for (int i = 0; i < 3; ++i)
        numbers.insert(db->GetList()->GetAt(i).m_number);
    EXPECT_EQ(numbers.size(), 3u);
}

TEST_F(DatabaseWindowTest, ModifyUndoAndRedoAlternateTheTwoVersions) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    Add(list, Typed("old", "AACCGGTT"));
    // The tab typed in the id comes back as a space. Tabs separate the fields of a saved record,
    // so one left inside an id would shift the fields after it.
    list->ReplaceModified(0, Typed("new\tid", "GGGGCCCC"));
    EXPECT_STREQ(db->GetList()->GetAt(0).m_id, "new id");
    EXPECT_EQ(UndoText(view), "&Undo Modify\tCtrl+Z");
    list->OnEditUndo();
    EXPECT_STREQ(db->GetList()->GetAt(0).m_id, "old");
    EXPECT_EQ(UndoText(view), "&Redo Modify\tCtrl+Z");
    // The second call puts the newer version back. Both directions replace the record in place,
    // which is why the list still has one record at the end.
    list->OnEditUndo();
    EXPECT_STREQ(db->GetList()->GetAt(0).m_id, "new id");
    EXPECT_EQ(db->GetList()->GetSize(), 1);
}

TEST_F(DatabaseWindowTest, PasteAsksOnceAboutDuplicatesAndGivesFreshNumbers) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    Add(list, Typed("a", "AACCGGTT"));
    Add(list, Typed("b", "ACACACAC"));
    // A last index of -1 means up to the end of the list, so both records are highlighted and
    // copied.
    list->SelectRange(0, -1);
    list->CopyToClipboard();
    std::vector<BYTE> bytes;
    // The name of the clipboard format is taken from the string table. Registering the same name
    // again yields the same format, which is how the test finds the bytes the list has put there.
    const char* name = LookupString(141);
    ASSERT_TRUE(GetClipboardBytes(RegisterClipboardFormat(name), bytes));
    std::vector<ClipboardRecord> block;
    ASSERT_TRUE(DecodeDatabaseBlock(bytes, block));
    ASSERT_EQ(block.size(), 2u);
    {
        MessageBoxRecorder boxes;
        // Both records in the block are already in the list, yet a single question covers them.
        // With No neither is added and the list stays at 2.
        boxes.QueueAnswer(IDNO);
        list->PasteRecords(block);
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(db->GetList()->GetSize(), 2);
    }
    {
        MessageBoxRecorder boxes;
        // With Yes the same block is added in spite of the duplicates, so 2 records become 4.
        boxes.QueueAnswer(IDYES);
        list->PasteRecords(block);
        EXPECT_EQ(boxes.Calls().size(), 1u);
        ASSERT_EQ(db->GetList()->GetSize(), 4);
    }
    std::set<LONG> numbers;
    for (int i = 0; i < 4; ++i)
        numbers.insert(db->GetList()->GetAt(i).m_number);
    // The pasted records do not keep the 1 and 2 they were copied with. Those are taken, so they
    // get 3 and 4.
    EXPECT_EQ(numbers, (std::set<LONG>{1, 2, 3, 4}));
    // The paste is one undo step: a single undo takes out both records.
    list->OnEditUndo();
    EXPECT_EQ(db->GetList()->GetSize(), 2);
}

TEST_F(DatabaseWindowTest, SavedFileReadsBackAndSortKeysSortTheWindowsList) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    Add(list, Typed("zz", "AACCGGTT"));
    Add(list, Typed("aa", "ACACACAC"));
    const std::string path = m_folder.File("saved.tdb");
    ASSERT_TRUE(db->OnSaveDocument(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // One line for each record with six fields between tabs: number, date as month day year, id,
    // sequence and two fields that are empty here. The empty ones keep their tabs, so the fields
    // can still be told apart by position.
    EXPECT_EQ(text.str(), "1\t5 2 2025\tzz\tAACCGGTT\t\t\n2\t5 2 2025\taa\tACACACAC\t\t\n");
    DatabaseSortKeys byId{-1, 0, 0, 1, 0, 0, 0, 0, 0};
    // The keys reorder the document's own list and not just the display: "aa", which was added
    // second, is now at index 0.
    Viewer(db)->SetSortKeys(byId);
    QCoreApplication::processEvents();
    EXPECT_STREQ(db->GetList()->GetAt(0).m_id, "aa");
    const std::string other = m_folder.Write("other.tdb", text.str());
    auto* reopened =
        dynamic_cast<CDatabaseDoc*>(CTarnuDocManager::FindTemplate(IDR_DATABASE)->OpenDocumentFile(other.c_str()));
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetList(), nullptr);
    EXPECT_EQ(reopened->GetList()->GetSize(), 2);
}

// Waits for a file written by another process: 500 tries with 10 ms between them, about 5 seconds,
// then an empty string. A missing file and an empty one look the same here, so the writer must
// make the file appear with its full content.
std::string ReadWhenThere(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty())
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST_F(DatabaseWindowTest, OrderFormStartsTheChosenProgramWithTheFileAsItsArgument) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    Add(list, Typed("a", "AACCGGTT"));
    const std::string record = m_folder.File("record.txt");
    const std::string stub = m_folder.File("stub program");
    {
        std::ofstream s(stub);
        // The stub copies the file it is given, then writes its argument count and first argument
        // to a .part file, and renames that last. Once the record can be seen it is therefore
        // complete and the copy has been made; writing straight to the record could let the test
        // read half of it.
        s << "#!/bin/sh\ncp \"$1\" '" << record << ".copy'\nprintf '%s\\n' \"$#\" \"$1\" > '" << record
          << ".part'\nmv '" << record << ".part' '" << record << "'\n";
    }
    ::chmod(stub.c_str(), 0700);
    // The stored path leads to no program, so the command has to ask for one.
    m_global.m_quillbox = m_folder.File("missing").c_str();
    int asked = 0;
    // Stands in for the file dialog: it hands over the stub's path and reports that a file was
    // chosen. The earlier sink is put back after the command, since this one refers to local
    // variables of the test.
    const SelectFileSink previous = SetSelectFileSink([&](const char*, const char*, const char*, CString& path) {
        ++asked;
        path = stub.c_str();
        return TRUE;
    });
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    view->OnCmdMsg(ID_DB_ORDER_FORM, nullptr);
    SetSelectFileSink(previous);
    EXPECT_EQ(asked, 1);
    // The chosen program is kept in the global settings. Its name contains a space and must still
    // be started as one path.
    EXPECT_EQ(std::string(m_global.m_quillbox), stub);
    const std::string args = ReadWhenThere(record);
    ASSERT_FALSE(args.empty());
    // The first line is the argument count. Had a path been split at a space, it would be more
    // than 1.
    EXPECT_EQ(args.substr(0, 2), "1\n");
    // What remains is the path between the count line and the closing newline. For a path of 10
    // characters args has 13, so 10 are taken from offset 2.
    const std::string handOff = args.substr(2, args.size() - 3);
    std::ifstream copy(record + ".copy", std::ios::binary);
    std::stringstream bytes;
    bytes << copy.rdbuf();
    // Eleven bytes are compared: the byte 0x0a and the ten characters of ORDER_FORM. The explicit
    // length matches that count, and the hex escape ends before the O, which is no hex digit.
    EXPECT_EQ(bytes.str().substr(0, 11), std::string("\x0aORDER_FORM", 11));
    struct stat info {};
    ASSERT_EQ(::stat(handOff.c_str(), &info), 0);
    // The mask 077 covers the rights of group and others. None may be set, so the order can be
    // read by its owner alone, as with mode 0600.
    EXPECT_EQ(info.st_mode & 077, 0u);
    std::remove(handOff.c_str());

    // A program path that came from elsewhere (saved work) is not run unasked.
    const std::string other = m_folder.File("other program");
    {
        std::ofstream s(other);
        // Leaves a file behind if it is ever started, which is how the test would notice.
        s << "#!/bin/sh\ntouch '" << m_folder.File("other ran") << "'\n";
    }
    ::chmod(other.c_str(), 0700);
    // Set directly, without the file dialog, as a path read from saved work would be. The program
    // exists and can be run, so a missing file is not what makes the command ask.
    m_global.m_quillbox = other.c_str();
    asked = 0;
    // Answers as a cancelled dialog: asked once, nothing chosen, nothing to start.
    const SelectFileSink before = SetSelectFileSink([&](const char*, const char*, const char*, CString&) {
        ++asked;
        return FALSE;
    });
    view->OnCmdMsg(ID_DB_ORDER_FORM, nullptr);
    SetSelectFileSink(before);
    EXPECT_EQ(asked, 1);
    // A started program runs on its own, so its mark could come late. Without this wait the
    // missing file would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::ifstream(m_folder.File("other ran")).good());
}

}  // namespace

namespace {

class DatabaseWorkTest : public DatabaseWindowTest {
protected:
    // Writes the whole work to memory, stores it as a file, closes all documents and opens the
    // file again. Document, viewer and list pointers from before the call are dead afterwards,
    // m_doc among them, so tests fetch the database anew with FirstDatabase.
    BOOL RoundTripWork() {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            WriteWorkFile(ar);
            // An archive buffers what it writes. Closing it moves the rest into the memory file,
            // whose data is read just below.
            ar.Close();
        }
        const auto& data = file.Data();
        const std::string path = m_folder.Write("work.wrk", std::string(data.begin(), data.end()));
        m_app.CloseAllDocuments(FALSE);
        // Clears away the closed windows and documents before the new ones are made, so the old
        // and the restored ones do not exist side by side.
        FlushDeferredDeletes();
        const BOOL read = OpenWorkFile(path.c_str());
        FlushDeferredDeletes();
        QCoreApplication::processEvents();
        return read;
    }
    // Documents of a kind are counted from 1 here. The result is null when no database is open.
    static CDatabaseDoc* FirstDatabase() { return dynamic_cast<CDatabaseDoc*>(GetNthDocument(1, DOC_KIND_DATABASE)); }
};

TEST_F(DatabaseWorkTest, ANewDatabaseWithoutRecordsComesBackWithoutAList) {
    ASSERT_NE(NewDatabase(), nullptr);
    ASSERT_TRUE(RoundTripWork());
    CDatabaseDoc* db = FirstDatabase();
    ASSERT_NE(db, nullptr);
    // A database that never had a record has no list at all, which differs from an empty list.
    // Reading the work back must keep that difference, while the link to the sequence is made
    // again.
    EXPECT_EQ(db->GetList(), nullptr);
    EXPECT_NE(db->GetLinkedSequenceDoc(), nullptr);
}

TEST_F(DatabaseWorkTest, RecordsLevelsUndoAndTheLinkComeBack) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    for (const char* s : {"AAAAAAAAAAAAAAAAAAAA", "CCCCCCCCCCCCCCCCCCCC", "TTTTTTTTTTTTTTTTTTTT"})
        Add(list, Typed("x", s));
    // Three kinds of state are set up before the round trip: a marked and picked first record, a
    // deleted third one, and the undo step which that deletion leaves.
    list->SelectRange(0, 0);
    ToggleAndPick(db);
    list->SelectRange(2, 2);
    list->DeleteHighlighted();
    // Taken as plain values now, since the document they come from is closed by the round trip.
    const std::int16_t tm = db->GetList()->GetAt(0).m_tm;
    const int levels = Viewer(db)->GetLevels().GetLevelCount();
    ASSERT_TRUE(RoundTripWork());
    db = FirstDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->GetList(), nullptr);
    EXPECT_EQ(db->GetList()->GetSize(), 2);
    EXPECT_EQ(db->m_selectedCount, 1);
    EXPECT_EQ(db->GetList()->GetAt(0).m_tm, tm);
    ASSERT_NE(Viewer(db), nullptr);
    EXPECT_EQ(Viewer(db)->GetLevels().GetLevelCount(), levels);
    EXPECT_EQ(List(db)->GetUndoKind(), CDBListView::kUndoDelete);
    // The deleted record itself was saved with the work, not just the kind of step: undoing after
    // the reload brings the list back to 3.
    List(db)->OnEditUndo();
    EXPECT_EQ(db->GetList()->GetSize(), 3);
    EXPECT_NE(db->GetLinkedSequenceDoc(), nullptr);
}

}  // namespace

namespace {

TEST_F(DatabaseWindowTest, TheLinkFollowsTheOpenSequencesAndTheLinkMenuShowsIt) {
    CDatabaseDoc* db = NewDatabase();
    ASSERT_EQ(db->GetLinkedSequenceDoc(), m_doc);
    // The entries of the link menu have consecutive ids, one for each open sequence: the first id
    // stands for m_doc and the next for the sequence opened second.
    CCmdUI first(kLinkMenuFirstId);
    db->OnCmdMsg(kLinkMenuFirstId, &first);
    EXPECT_TRUE(first.m_bEnabled);
    auto* second = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                   ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
    ASSERT_NE(second, nullptr);
    // A sequence opened later does not take the link of a linked database.
    EXPECT_EQ(db->GetLinkedSequenceDoc(), m_doc);
    db->OnCmdMsg(kLinkMenuFirstId + 1, nullptr);
    EXPECT_EQ(db->GetLinkedSequenceDoc(), second);
    // Closing the linked document moves the link to the first other one.
    second->OnCloseDocument();
    FlushDeferredDeletes();
    EXPECT_EQ(db->GetLinkedSequenceDoc(), m_doc);
    m_doc->OnCloseDocument();
    FlushDeferredDeletes();
    // The document is gone, so the fixture's pointer to it is cleared and cannot be used by
    // mistake.
    m_doc = nullptr;
    EXPECT_EQ(db->GetLinkedSequenceDoc(), nullptr);
    CCmdUI none(kLinkMenuFirstId);
    db->OnCmdMsg(kLinkMenuFirstId, &none);
    // With no sequence open there is nothing to link, so the first entry is greyed.
    EXPECT_FALSE(none.m_bEnabled);
}

}  // namespace

namespace {

TEST_F(DatabaseWindowTest, PrimingCheckFindsAPrimerTakenFromTheSequenceItself) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    // Twenty letters copied from index 300 of the linked sequence, so the check has at least one
    // perfect site to find.
    const std::string stretch(Pool().GetSequence() + 300, 20);
    Add(list, Typed("from the sequence", stretch.c_str()));
    Add(list, Typed("other", "ACGTTGCAACGTTGCAACGT"));
    // Adding a record computes its Tm but no priming efficiency; that stays unknown until a check
    // is run.
    ASSERT_EQ(db->GetList()->GetAt(0).m_bestEfficiency, DB_EFFICIENCY_UNKNOWN);
    list->SelectRange(0, 0);
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    CCmdUI selected(ID_DB_CHECK_SELECTED);
    view->OnCmdMsg(ID_DB_CHECK_SELECTED, &selected);
    EXPECT_TRUE(selected.m_bEnabled);
    // One highlighted record: checked at once, without the dialog.
    view->OnCmdMsg(ID_DB_CHECK_SELECTED, nullptr);
    // Looks the record up by its number 1 instead of assuming its index; with two records the
    // other one is then at 1 - found.
    const int found = db->GetList()->GetAt(0).m_number == 1 ? 0 : 1;
    const DBRecord& r = db->GetList()->GetAt(found);
    EXPECT_GT(r.m_bestEfficiency, 0);
    EXPECT_GT(r.m_perfectEfficiency, 0);
    // The check kept to the highlighted record: the other one still has no result.
    EXPECT_EQ(db->GetList()->GetAt(1 - found).m_bestEfficiency, DB_EFFICIENCY_UNKNOWN);
    // A new link forgets the results.
    db->LinkSequenceDoc(nullptr);
    EXPECT_EQ(db->GetList()->GetAt(found).m_bestEfficiency, DB_EFFICIENCY_UNKNOWN);
}

TEST_F(DatabaseWindowTest, MarkedRecordsGoToTheMemoryTablesByTheirIds) {
    // The ids carry position numbers as the user sees them, the tables hold indexes into the
    // sequence. A first number of -10 makes the two differ and allows the negative number in the
    // second id.
    Pool().m_firstNumber = -10;
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    Add(list, Typed("name:120U20", "ACGTACGTAC"));
    Add(list, Typed("name:-5L20", "ACGTACGTAA"));
    // Marked like the others but without a colon, so no position can be read from its id. It goes
    // to neither table, which is why three marked records give two entries.
    Add(list, Typed("no colon 7U", "ACGTACGTCC"));
    list->SelectRange(0, -1);
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    view->OnCmdMsg(ID_DB_SELECT_MARK, nullptr);
    EXPECT_EQ(db->m_selectedCount, 3);
    view->OnCmdMsg(ID_DB_MEMORY_TABLE, nullptr);
    CSearchExpertBase* engine = m_doc->GetSearchExpert();
    // The letter after the position picks the table: U goes to table 0, L to table 1.
    EXPECT_EQ(engine->GetTable(0).GetCount(), 1);
    EXPECT_TRUE(engine->GetTable(0).Test(PositionIndex(120, -10)));
    EXPECT_EQ(engine->GetTable(1).GetCount(), 1);
    EXPECT_TRUE(engine->GetTable(1).Test(PositionIndex(-5, -10)));
    char letter = 0;
    LONG index = 0;
    // Further letters after the strand letter, as in UM20, do not stop the id from being read. A
    // letter other than a strand letter, or a null id, gives FALSE.
    EXPECT_TRUE(ParseRecordId("n:12UM20", 1, letter, index));
    EXPECT_EQ(letter, 'U');
    EXPECT_FALSE(ParseRecordId("n:12X", 1, letter, index));
    EXPECT_FALSE(ParseRecordId(nullptr, 1, letter, index));
}

TEST_F(DatabaseWindowTest, TheReportListsTheRecordsAndTheirProperties) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    EXPECT_EQ(std::string(Viewer(db)->ReportText()), "\n\nDatabase is empty.");
    Add(list, Typed("p", "ACGTACGTACGTACGTACGT"));
    // This option switches the report between the full form, with search ranges and computed
    // properties, and the bare list of records.
    m_global.m_psOptions[38] = 1;
    const std::string full(Viewer(db)->ReportText());
    EXPECT_NE(full.find("Checked Against:"), std::string::npos);
    EXPECT_NE(full.find("Positive Strand Primer Search Range:1 to "), std::string::npos);
    EXPECT_NE(full.find("  Tm:"), std::string::npos);
    m_global.m_psOptions[38] = 0;
    const std::string listOnly(Viewer(db)->ReportText());
    EXPECT_EQ(listOnly.find("Checked Against:"), std::string::npos);
    EXPECT_EQ(listOnly.find("  Tm:"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DatabaseWindowTest, PrintWritesTheReportUnderTheDatabaseHeader) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    Add(list, Typed("first", "ACGTACGTACGT"));
    Add(list, Typed("second", "GGGGCCCCAAAA"));
    const std::string pdf = m_folder.File("database.pdf");
    int dialogs = 0;
    // Stands in for the print dialog: it sends the output to a PDF file and accepts. The count
    // shows that the command asked once.
    const PrintDialogHook previous = SetPrintDialogHook([&](CPrintInfo& info) {
        ++dialogs;
        info.m_strPdfPath = pdf.c_str();
        return TRUE;
    });
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    view->OnCmdMsg(ID_FILE_PRINT, nullptr);
    // A cancelled dialog prints nothing.
    SetPrintDialogHook([](CPrintInfo&) { return FALSE; });
    // The cancelling hook does not count its calls, so dialogs stays at 1 from the first print.
    EXPECT_FALSE(view->PrintReport(FALSE));
    SetPrintDialogHook(previous);
    EXPECT_EQ(dialogs, 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Database:"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
    // The heading of a record: its number, the date with the month as a word, and the id. Typed's
    // month 5, day 2 and year 2025 become 2 May 2025.
    EXPECT_NE(text.find("#1; 2 May 2025; first"), std::string::npos) << text;
    EXPECT_NE(text.find("5' GGGGCCCCAAAA 3'"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(DatabaseWindowTest, ImportTakesThePrimersAndTheLcrProbesOfTheLinkedSequence) {
    CDatabaseDoc* db = NewDatabase();
    CDBListView* list = List(db);
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    CCmdUI lcrState(ID_DB_COPY_LCR);
    view->OnCmdMsg(ID_DB_COPY_LCR, &lcrState);
    // No LCR window is open yet, so there are no probes to take and the command is greyed.
    EXPECT_FALSE(lcrState.m_bEnabled);
    SetPrimer('U', 100, 20);
    view->OnCmdMsg(ID_DB_COPY_UPPER, nullptr);
    ASSERT_NE(db->GetList(), nullptr);
    ASSERT_EQ(db->GetList()->GetSize(), 1);
    CString expected;
    // The id is the primer's formatted name with a colon before the position, the form that the
    // memory table command can read back.
    Pool().FormatPrimerName(expected, 'U', ':');
    EXPECT_STREQ(db->GetList()->GetAt(0).m_id, expected.c_str());
    EXPECT_EQ(std::string(db->GetList()->GetAt(0).m_sequence), std::string(Pool().GetSequence() + 100, 20));
    EXPECT_EQ(list->GetUndoKind(), CDBListView::kUndoImport);

    // The position is set before the LCR window opens, so that the window computes its probes
    // there.
    Pool().m_currentPosition = 500;
    auto* lcr = Open<CLCRViewer>(ID_LCR, VT_LCR);
    ASSERT_NE(lcr, nullptr);
    ASSERT_TRUE(lcr->m_computed);
    lcr->SelectProbes(true);
    ASSERT_TRUE(lcr->m_selection[0].Exists());
    // Not every probe needs to exist, and those that do not are not imported. Four probes without
    // variants would give present = 4 and a list of 1 + 4 = 5 records.
    int present = 0;
    for (const LCRProbe* probe : {&lcr->m_selection[0], &lcr->m_selection[1], &lcr->m_selection[2],
                                  &lcr->m_selection[3], &lcr->m_upperVariant, &lcr->m_lowerVariant})
        present += probe->Exists() ? 1 : 0;
    view->OnCmdMsg(ID_DB_COPY_LCR, &lcrState);
    EXPECT_TRUE(lcrState.m_bEnabled);
    view->OnCmdMsg(ID_DB_COPY_LCR, nullptr);
    EXPECT_EQ(db->GetList()->GetSize(), 1 + present);
    bool firstProbeFound = false;
    for (int i = 0; i < db->GetList()->GetSize(); ++i)
        firstProbeFound =
            firstProbeFound || std::string(db->GetList()->GetAt(i).m_sequence) == lcr->m_selection[0].Letters();
    EXPECT_TRUE(firstProbeFound);
    // All probes came in as one step, so one undo leaves just the upper primer imported before.
    list->OnEditUndo();
    EXPECT_EQ(db->GetList()->GetSize(), 1);
}

// The multiplexing window's picks, with the search engine of the search subsystem.
class DatabaseMultiplexTest : public DatabaseWindowTest {
protected:
    // Adds the search windows to those of the base. The test needs them for the CSearchExpert
    // behind the sequence and for the multiplexing viewer it opens.
    void RegisterWindows() override {
        DatabaseWindowTest::RegisterWindows();
        RegisterSearchWindows();
    }
};

TEST_F(DatabaseMultiplexTest, ImportTakesTheMultiplexingPicksInPickingOrderElseTheTables) {
    auto* search = dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert());
    ASSERT_NE(search, nullptr);
    const std::int16_t length = Pool().GetTarnuLength();
    search->m_upperStart = search->m_lowerStart = 0;
    // The last start that leaves room for a whole primer: with 1000 letters and a length of 20 it
    // is 980.
    search->m_upperEnd = search->m_lowerEnd = Pool().GetSequenceLength() - length;
    for (const LONG p : {100, 200})
        search->GetTable(0).Add(p);
    search->GetTable(1).Add(600);
    CDatabaseDoc* db = NewDatabase();
    auto* view = ViewOf<CDatabaseView>(Viewer(db));
    ASSERT_NE(view, nullptr);
    // Reads the ids afresh at each call. A database without a list counts as having none.
    const auto ids = [db] {
        std::vector<std::string> out;
        for (int i = 0; db->GetList() && i < db->GetList()->GetSize(); ++i)
            out.emplace_back(db->GetList()->GetAt(i).m_id);
        return out;
    };
    // Builds the id an imported primer should have: sequence name, colon, position number, strand
    // letter, length. The index is turned into a position number first, as the ids show those.
    const auto name = [this, length](LONG p, const char* strand) {
        CString id;
        id.Format("%s:%ld%s%d", Pool().m_name.c_str(), static_cast<long>(PositionNumber(p, Pool().m_firstNumber)),
                  strand, static_cast<int>(length));
        return std::string(id);
    };
    // Without a multiplexing window: every mark of R1, then of R2.
    view->OnCmdMsg(ID_DB_COPY_MULTIPLEXED, nullptr);
    // Both sides are sorted, so the comparison is about which records came in and not where they
    // stand in the list.
    std::vector<std::string> all = ids();
    std::sort(all.begin(), all.end());
    std::vector<std::string> marks = {name(100, "U"), name(200, "U"), name(600, "L")};
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(all, marks);
    CDBListView* list = List(db);
    // Empties the list again, so that what the second import adds can be counted by itself.
    list->OnEditUndo();
    ASSERT_TRUE(ids().empty());

    auto* mplx = dynamic_cast<CMplxViewer*>(m_doc->OpenViewer(VT_MULTIPLEXING, 0));
    ASSERT_NE(mplx, nullptr);
    ASSERT_TRUE(mplx->PickPrimer(600, 'L'));
    ASSERT_TRUE(mplx->PickPrimer(100, 'U'));
    // The length in force now is not the one the picks were made with.
    Pool().SetTarnuLength(static_cast<std::int16_t>(length + 2));
    view->OnCmdMsg(ID_DB_COPY_MULTIPLEXED, nullptr);
    // The table marks are still there, three of them, but an open multiplexing window with picks
    // takes their place: two picks, two records.
    ASSERT_EQ(db->GetList()->GetSize(), 2);
    std::vector<std::string> found = ids();
    std::sort(found.begin(), found.end());
    // The names still carry the old length. Each pick keeps the length it was made with, although
    // the current one is now 2 more.
    std::vector<std::string> picked = {name(600, "L"), name(100, "U")};
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(found, picked);
    // A lower primer is stored as it reads on the other strand, so the letters at index 600 are
    // turned round before they are compared. The upper one is a plain copy of the sequence.
    std::string lower(Pool().GetSequence() + 600, static_cast<std::size_t>(length));
    ReverseInPlace(lower.data(), length, TRUE, Pool().GetRna());
    const std::string upper(Pool().GetSequence() + 100, static_cast<std::size_t>(length));
    for (int i = 0; i < db->GetList()->GetSize(); ++i) {
        const DBRecord& r = db->GetList()->GetAt(i);
        EXPECT_EQ(std::string(r.m_sequence), std::string(r.m_id) == name(600, "L") ? lower : upper) << r.m_id;
    }
    Pool().SetTarnuLength(length);
}

}  // namespace

namespace {

// A database of many one-line records taken from the linked sequence.
class ManyRecordsTest : public DatabaseWindowTest {
protected:
    // Above the 50 records from which the priming check runs in its progress dialog, and more
    // lines than the pane can show at once.
    static constexpr int kRecords = 60;
    // A failed ASSERT here keeps the test body from running, so the tests use m_db and m_list
    // without checking them.
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        m_db = NewDatabase();
        ASSERT_NE(m_db, nullptr);
        m_list = List(m_db);
        ASSERT_NE(m_list, nullptr);
        for (int i = 0; i < kRecords; ++i) {
            // Starts 13 letters apart give each record another stretch. The last one, i = 59,
            // starts at 100 + 767 = 867, so the sequence needs at least 887 letters.
            const std::string stretch(Pool().GetSequence() + 100 + 13 * i, 20);
            Add(m_list, Typed(("r" + std::to_string(i)).c_str(), stretch.c_str()));
        }
        ASSERT_EQ(m_db->GetList()->GetSize(), kRecords);
        ASSERT_EQ(m_list->GetLineCount(), kRecords);
        // A low window makes the list longer than its pane, which the scrolling test depends on.
        Viewer(m_db)->GetFrame()->MoveWindow(0, 0, 700, 300);
        QCoreApplication::processEvents();
        m_list->ClearUndo();
    }
    bool Highlighted(int i) const { return (m_db->GetList()->GetAt(i).m_flags & DBF_HIGHLIGHTED) != 0; }
    std::vector<int> HighlightedRecords() const {
        std::vector<int> records;
        for (int i = 0; i < kRecords; ++i)
            if (Highlighted(i))
                records.push_back(i);
        return records;
    }
    // The middle of record i's line in the pane, as the pane is scrolled now.
    int YOf(int i) const {
        const int h = static_cast<int>(m_list->GetRowHeight());
        // With rows 16 high, record 5 has its middle at 5 * 16 + 8 = 88; scrolled down by 32 it is
        // at 56. The value holds until the next scroll, so it is worked out anew for each event.
        return i * h + h / 2 - static_cast<int>(m_list->GetPosition().y);
    }
    // Sends the event straight to the pane, so its handler has run on return. The buttons held are
    // those after the event, so a release must pass Qt::NoButton.
    void Mouse(QEvent::Type type, int y, bool ctrl, Qt::MouseButtons held = Qt::LeftButton) {
        const QPointF at(20, y);
        QWidget* widget = m_list->GetWidget();
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held,
                          ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        QCoreApplication::processEvents();
    }
    // Both ends are included: Span(1, 5) is 1, 2, 3, 4, 5.
    static std::vector<int> Span(int first, int last) {
        std::vector<int> records;
        for (int i = first; i <= last; ++i)
            records.push_back(i);
        return records;
    }

    CDatabaseDoc* m_db = nullptr;
    CDBListView* m_list = nullptr;
};

TEST_F(ManyRecordsTest, TheAutoScrollQuickensWithTheDistance) {
    EXPECT_EQ(CDBListView::AutoScrollInterval(0), 100u);
    EXPECT_EQ(CDBListView::AutoScrollInterval(9), 100u);
    // The interval is the time between two scroll steps, so a smaller one scrolls faster: 100
    // close to the pane, 76 at a distance of 30 and 20 far away.
    EXPECT_EQ(CDBListView::AutoScrollInterval(30), 76u);
    EXPECT_EQ(CDBListView::AutoScrollInterval(400), 20u);
}

// A Ctrl-drag gives the records it crosses the direction of its first record and gives
// those it leaves behind their highlight from before the drag; held below the pane it
// scrolls the list on its timer, the drag going on meanwhile.
TEST_F(ManyRecordsTest, CtrlDragSelectsWhatItCrossesAndScrollsBelowThePane) {
    // One record is highlighted beforehand, to show that the drag puts it back as it was and does
    // not simply clear what it leaves.
    m_list->SelectRange(3, 3);
    Mouse(QEvent::MouseButtonPress, YOf(1), true);
    EXPECT_TRUE(m_list->IsTracking());
    EXPECT_EQ(HighlightedRecords(), (std::vector<int>{1, 3}));
    Mouse(QEvent::MouseMove, YOf(5), true);
    EXPECT_EQ(HighlightedRecords(), Span(1, 5));
    // Back to 2: 4 and 5 were not highlighted before, 3 was.
    Mouse(QEvent::MouseMove, YOf(2), true);
    EXPECT_EQ(HighlightedRecords(), (std::vector<int>{1, 2, 3}));
    // Below the pane: the timer scrolls line by line.
    const CRect client = m_list->GetScrollClientRect();
    Mouse(QEvent::MouseMove, client.Height() + 300, true);
    // The last row in view before scrolling. The 1 is taken off because pixels count from 0: a
    // height of 160 with rows of 16 gives 159 / 16 = 9, while 160 / 16 would name the row below
    // the pane.
    const int lastShown = (client.Height() - 1) / static_cast<int>(m_list->GetRowHeight());
    // Processes events until five rows have gone by, for at most 400 rounds of 5 ms. The mouse
    // does not move meanwhile, so the scrolling comes from the timer.
    for (int wait = 0; wait < 400 && m_list->GetPosition().y < 5 * m_list->GetRowHeight(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    ASSERT_GE(m_list->GetPosition().y, 5 * m_list->GetRowHeight());
    const int bottom =
        (static_cast<int>(m_list->GetPosition().y) + client.Height() - 1) / static_cast<int>(m_list->GetRowHeight());
    EXPECT_GT(bottom, lastShown);
    const std::vector<int> selected = HighlightedRecords();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), 1);
    EXPECT_GE(selected.back(), lastShown + 5);
    // No gaps: the rows that scrolled past under the resting mouse were highlighted too, not just
    // the one it ended on.
    EXPECT_EQ(selected, Span(1, selected.back()));
    // Release: the drag is over and forgets what it kept.
    Mouse(QEvent::MouseButtonRelease, YOf(selected.back()), true, Qt::NoButton);
    EXPECT_FALSE(m_list->IsTracking());
    const LONG position = m_list->GetPosition().y;
    // Gives a timer that was still running the chance to fire. An unchanged position shows that
    // the release stopped it.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(m_list->GetPosition().y, position);
    for (int i = 0; i < kRecords; ++i)
        EXPECT_EQ(m_db->GetList()->GetAt(i).m_flags & DBF_DRAG_HIGHLIGHT, 0) << i;
}

TEST_F(ManyRecordsTest, ACtrlDragFromAHighlightedRecordRemoves) {
    m_list->SelectRange(2, 8);
    Mouse(QEvent::MouseButtonPress, YOf(4), true);
    Mouse(QEvent::MouseMove, YOf(6), true);
    // The press on 4 found it highlighted, so this drag clears: 4, 5 and 6 go out, and 2, 3, 7 and
    // 8 stay.
    EXPECT_EQ(HighlightedRecords(), (std::vector<int>{2, 3, 7, 8}));
    Mouse(QEvent::MouseMove, YOf(3), true);
    // The drag now covers 3 and 4. Records 5 and 6 are left behind and get back the highlight they
    // had before the press.
    EXPECT_EQ(HighlightedRecords(), (std::vector<int>{2, 5, 6, 7, 8}));
    Mouse(QEvent::MouseButtonRelease, YOf(3), true, Qt::NoButton);
    // A plain drag then selects the span from its press alone.
    Mouse(QEvent::MouseButtonPress, YOf(10), false);
    Mouse(QEvent::MouseMove, YOf(12), false);
    Mouse(QEvent::MouseButtonRelease, YOf(12), false, Qt::NoButton);
    // Without Ctrl the earlier highlights are dropped, so nothing of 2 to 8 remains.
    EXPECT_EQ(HighlightedRecords(), Span(10, 12));
}

// Above 50 records the check runs in the Searching dialog's loop on its timer (code 10,
// broadcast by the main window as the program's main frame does).
TEST_F(ManyRecordsTest, ThePrimingCheckOfManyRecordsRunsInTheProgressRunner) {
    auto* view = ViewOf<CDatabaseView>(Viewer(m_db));
    ASSERT_NE(view, nullptr);
    ClearPendingQuit();
    bool searching = false;
    // Set up before the command, which does not return until the dialog's loop has ended. The
    // callback runs inside that loop, notes whether the Searching dialog is the active one and
    // sends the timer code that drives the check.
    WhenLoopRuns([&] {
        QWidget* modal = QApplication::activeModalWidget();
        searching = dynamic_cast<CSearchingDlg*>(modal ? CWnd::FromWidget(modal) : nullptr) != nullptr;
        m_hub.Notify(TIMER_DATABASE_COMPUTATION, nullptr);
    });
    view->OnCmdMsg(ID_DB_CHECK_ALL, nullptr);
    EXPECT_TRUE(searching);
    // When the command returns the task has ended, so the results below are final.
    EXPECT_FALSE(CSearchProgress::IsTaskRunning());
    for (int i = 0; i < kRecords; ++i) {
        const DBRecord& r = m_db->GetList()->GetAt(i);
        // Each record was copied from the linked sequence, so each has a perfect site. A check
        // that stopped early would leave some of them without a result.
        EXPECT_GT(r.m_perfectEfficiency, 0) << i;
        EXPECT_NE(r.m_perfectEfficiency, DB_EFFICIENCY_UNKNOWN) << i;
    }
}

}  // namespace
