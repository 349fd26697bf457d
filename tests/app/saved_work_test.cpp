// Saved work: the file written back byte for byte after reading it, the window order
// and database links, and every refused file (bad fields, early ends, corrupt counts)
// leaving no document open and the settings as the profile has them.
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/documents/saved_work.h"
#include "app/reports/document_report.h"
#include "app/viewers/close_frame.h"
#include "app_test_support.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/file.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/home_folder.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

using standin::TestViewer;

using Bytes = std::vector<BYTE>;

// Lowest byte first and in place: 667 (0x29B) becomes 9B 02 00 00. The vector is not grown and the
// index is not checked, so at + 3 must lie inside it.
void PutDword(Bytes& bytes, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

// Starts at the highest byte and shifts it up, which undoes PutDword: 9B 02 00 00 gives 0x29B
// again. The four bytes from at must exist, so tests check the size first where the file could be
// too short.
DWORD GetDword(const Bytes& bytes, size_t at) {
    DWORD value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// Each test builds documents, turns them into bytes with WriteWork, may damage the bytes, and
// passes them to Read, which goes through a real file in m_folder. The settings, table choice,
// search, find and Save Data states are global, so SetUp and TearDown must leave nothing of one
// test for the next.
class SavedWorkTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure is
        // looked up here before its members are used.
        ASSERT_FALSE(HasFailure());
        m_home.emplace(m_folder.Path());
        m_app.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        // The profile gets a length of 20, the value ExpectRefused looks for after a refusal. The
        // profile file has to be named before SaveToRegistry, and the flags are cleared so that no
        // settings group starts out marked as changed.
        auto* settings = new CParameters;
        settings->SetDefaults(SG_ALL);
        settings->m_tarnuLength = 20;
        settings->SaveToRegistry(SG_ALL);
        m_app.FlushProfile();
        ModifiedGroupFlags().fill(0);
        SetGlobalParameters(settings);
        // On the screen, as a window saved by the program is: a stored placement is held to it.
        m_main->MoveWindow(10, 20, 760, 540);
        m_main->ShowWindow(SW_SHOWNORMAL);
    }
    void TearDown() override {
        // The base teardown runs while the global settings still exist; only then are they
        // deleted. The pointer is fetched again at this point because the object installed by
        // SetUp need not be the current one after a file was read.
        DocumentFixture::TearDown();
        ModifiedGroupFlags().fill(0);
        delete GetGlobalParameters();
        SetGlobalParameters(nullptr);
        SelectedTarnusTableChoice() = 0;
        GetStringSearchSettings() = {};
        GetEditorFindSettings() = {};
        GetSaveDataState() = {};
        m_home.reset();
    }

    static Bytes WriteWork() {
        // The bytes are made in memory with the same WriteWorkFile that the reading tests rely on.
        // The archive is closed before Data is taken, as it may still hold buffered bytes until
        // then.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        WriteWorkFile(ar);
        ar.Close();
        return file.Data();
    }
    // The default name must stay the one Message7 uses, since the refusal message quotes the path.
    // Repeated calls write to the same file.
    std::string Save(const Bytes& bytes, const char* name = "work.wrk") {
        return m_folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // Closes everything, then reads the bytes from a file as opening a .wrk does.
    BOOL Read(const Bytes& bytes) {
        // Documents are closed without saving and their pending deletes carried out first, so that
        // the counts taken after the read concern only what the file brought in.
        m_app.CloseAllDocuments(FALSE);
        FlushDeferredDeletes();
        const BOOL read = OpenWorkFile(Save(bytes).c_str());
        FlushDeferredDeletes();
        return read;
    }
    // Measures the current global settings by storing them once. The result fits a given file only
    // while those settings take as many bytes as the ones stored in it.
    static size_t SettingsSize() {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        GetGlobalParameters()->Serialize(ar);
        ar.Close();
        return file.Data().size();
    }
    // The offset of the document count: after magic, reserved, count, placement,
    // the bar state (u16 count, nine bytes a bar), the settings and the table choice.
    size_t DocumentCountOffset(const Bytes& bytes) {
        // Three DWORDs take 12 bytes and the placement 44, so the bar count is at 56. With two
        // bars the settings start at 56 + 2 + 18 = 76. The last byte added is the table choice,
        // which is why tests find it at the returned offset minus 1.
        const size_t bars = 12 + 44;
        const size_t barCount = bytes[bars] | (bytes[bars + 1] << 8);
        return bars + 2 + 9 * barCount + SettingsSize() + 1;
    }
    // A document opened from a file whose window was closed: its placeholder shows.
    CTarnuDoc* OpenWithPlaceholder(const char* path) {
        CTarnuDoc* doc = OpenSequence(path);
        if (!doc)
            return nullptr;
        // Closing the only window is what makes the document show its placeholder, and the flush
        // completes the close before the frame is asked for. A null result covers both a failed
        // open and a missing placeholder, so callers need one check.
        doc->OpenViewer(kHybr, 0)->GetFrame()->GetWidget()->close();
        FlushDeferredDeletes();
        return doc->GetDocumentFrame() ? doc : nullptr;
    }
    // Three documents: alpha with two windows, beta with its placeholder, a database
    // linked to beta; stacked beta (bottom), the database, alpha's Hybridization
    // window (top).
    void OpenThreeDocuments() {
        // The opening order gives the documents their numbers in the file: alpha 1, beta 2, the
        // database 3. An ASSERT in here returns only from this helper, so callers test HasFailure
        // afterwards.
        CTarnuDoc* alpha = OpenSequence("/work/seq/alpha.seq");
        ASSERT_NE(alpha, nullptr);
        auto* hybr = dynamic_cast<TestViewer*>(alpha->OpenViewer(kHybr, 0));
        ASSERT_NE(hybr, nullptr);
        // A value other than the default, stored with the window; after reading, the new viewer
        // must report 7 as what it was computed with.
        hybr->m_option = 7;
        ASSERT_NE(alpha->OpenViewer(kConc, 0), nullptr);
        CTarnuDoc* beta = OpenWithPlaceholder("/work/seq/beta.seq");
        ASSERT_NE(beta, nullptr);
        auto* database =
            dynamic_cast<standin::CDatabaseDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
        ASSERT_NE(database, nullptr);
        database->CreateDocumentFrame();
        ASSERT_NE(database->GetDocumentFrame(), nullptr);
        database->LinkSequenceDoc(beta);
        // Each activation raises one window above the others, so the order of these four calls is
        // the stacking order from bottom to top. The window records at the end of the file depend
        // on it.
        m_main->MDIActivate(alpha->FindViewer(kConc)->GetFrame());
        m_main->MDIActivate(beta->GetDocumentFrame());
        m_main->MDIActivate(database->GetDocumentFrame());
        m_main->MDIActivate(hybr->GetFrame());
        QCoreApplication::processEvents();
    }
    std::string Message7() const {
        return "This file does not contain valid work file data:\n" + m_folder.File("work.wrk") + ".";
    }
    // A refused file: message 7, nothing open, the profile's settings back.
    void ExpectRefused(const Bytes& bytes, MessageBoxRecorder& boxes) {
        // The recorder is shared by many cases, so only a growing count shows that this file
        // caused a message.
        const size_t before = boxes.Calls().size();
        // 31 is neither the profile's 20 nor a length stored by the tests that call this. Finding
        // 20 afterwards therefore proves that the settings were loaded again, not just left alone.
        GetGlobalParameters()->m_tarnuLength = 31;
        EXPECT_FALSE(Read(bytes));
        // A viewer type the factory refuses has its own message first.
        ASSERT_GT(boxes.Calls().size(), before);
        EXPECT_EQ(boxes.LastText(), Message7());
        EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
        EXPECT_EQ(SubWindowCount(), 0);
        EXPECT_EQ(standin::CSequenceDoc::s_alive, 0);
        EXPECT_EQ(TestViewer::s_alive, 0);
        EXPECT_FALSE(IsLoadingWork());
        ASSERT_NE(GetGlobalParameters(), nullptr);
        EXPECT_EQ(GetGlobalParameters()->m_tarnuLength, 20);
    }

    TempFolder m_folder;
    std::optional<HomeFolder> m_home;
};

TEST_F(SavedWorkTest, WithoutDocumentsTheFileEndsAfterTheEditorSettings) {
    // Every setting gets a value unlike its cleared state, so that both its place in the file and
    // its return can be seen.
    SelectedTarnusTableChoice() = 2;
    GetStringSearchSettings() = {1, 3, "ACGT"};
    GetEditorFindSettings() = {"GATC", "MKV", 2, 1, 0};
    GetSaveDataState().m_bDataFile = 1;
    GetSaveDataState().m_strDataFile = "/data/out.txt";
    const Bytes bytes = WriteWork();
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(GetDword(bytes, 0), 666u);
    EXPECT_EQ(GetDword(bytes, 4), 0u);
    EXPECT_EQ(GetDword(bytes, 8), 5u);
    // With no documents the count is 0 and the fixed-size window settings follow at once, so later
    // offsets can be worked out by adding sizes.
    const size_t count = DocumentCountOffset(bytes);
    EXPECT_EQ(bytes[count - 1], 2);
    EXPECT_EQ(GetDword(bytes, count), 0u);
    // Window settings, the string search, Save Data, the editor's find: nothing after.
    const size_t search = count + 4 + 2024 + 12 + 22;
    EXPECT_EQ(bytes[search], 1);
    EXPECT_EQ(bytes[search + 1], 3);
    // The pattern has a four-byte length at search + 3 and its text from search + 7. Adding the 4
    // characters of "ACGT" leads to the Save Data record.
    EXPECT_EQ(GetDword(bytes, search + 3), 4u);
    const size_t saveData = search + 7 + 4;
    EXPECT_EQ(bytes[saveData], 1);
    // This path has a one-byte length, unlike the pattern: 13 for "/data/out.txt".
    EXPECT_EQ(bytes[saveData + 1], 13);
    const size_t editor = saveData + 2 + 13;
    EXPECT_EQ(GetDword(bytes, editor), 4u);
    // The find record is 4 + 4 bytes for "GATC", 4 + 3 for "MKV" and 4 more for the rest, 19 in
    // all. An exact total shows that nothing is written behind it.
    EXPECT_EQ(bytes.size(), editor + 4 + 4 + 4 + 3 + 2 + 1 + 1);

    // Cleared before reading, so the values found below can only come from the file.
    SelectedTarnusTableChoice() = 0;
    GetStringSearchSettings() = {};
    GetEditorFindSettings() = {};
    GetSaveDataState() = {};
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    EXPECT_EQ(SelectedTarnusTableChoice(), 2);
    EXPECT_EQ(GetStringSearchSettings().m_pattern, "ACGT");
    EXPECT_EQ(GetEditorFindSettings().m_proteinText, "MKV");
    EXPECT_EQ(GetSaveDataState().m_strDataFile, "/data/out.txt");
    // Writing again after the read must give the same bytes, which also covers the fields not
    // checked one by one.
    EXPECT_EQ(WriteWork(), bytes);
}

TEST_F(SavedWorkTest, APlaceholderComesBackWithItsWindowRecord) {
    CTarnuDoc* doc = OpenWithPlaceholder("/work/seq/delta.seq");
    ASSERT_NE(doc, nullptr);
    const Bytes bytes = WriteWork();
    // One window record (the placeholder of document 1), the end mark, no database.
    const Bytes tail = {0xFF, 0xFF, 1, 0, 0, 0, 0xFE, 0xFF, 0, 0, 0, 0};
    // Without this check a shorter file would make the subtraction below step back past the start
    // of the vector. The record is a two-byte type, 0xFFFF for a placeholder, and a four-byte
    // document number; 0xFFFE takes the place of a type to end the list.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));

    ASSERT_TRUE(Read(bytes));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    CTarnuDoc* again = GetNthDocument(1, DOC_KIND_ANY);
    EXPECT_EQ(again->GetTitle(), "delta.seq");
    EXPECT_EQ(again->GetPathName(), "/work/seq/delta.seq");
    EXPECT_EQ(again->GetViewerCount(), 0);
    ASSERT_NE(again->GetDocumentFrame(), nullptr);
    // The last window record is the topmost window, so the one placeholder must also be the active
    // child.
    EXPECT_EQ(ActiveChild(), again->GetDocumentFrame());
    EXPECT_EQ(WriteWork(), bytes);
}

TEST_F(SavedWorkTest, DocumentsComeBackInTheirStackingOrderWithTheirLink) {
    OpenThreeDocuments();
    ASSERT_FALSE(HasFailure());
    const Bytes bytes = WriteWork();
    // Bottom to top: alpha's Concentrations window, beta's placeholder, the
    // database's, alpha's Hybridization window; then the link (3, 2).
    const Bytes tail = {static_cast<BYTE>(kConc),
                        0,
                        1,
                        0,
                        0,
                        0,  //
                        0xFF,
                        0xFF,
                        2,
                        0,
                        0,
                        0,  //
                        0xFF,
                        0xFF,
                        3,
                        0,
                        0,
                        0,  //
                        static_cast<BYTE>(kHybr),
                        0,
                        1,
                        0,
                        0,
                        0,  //
                        0xFE,
                        0xFF,
                        1,
                        0,
                        0,
                        0,
                        3,
                        0,
                        0,
                        0,
                        2,
                        0,
                        0,
                        0};
    // Four window records of 6 bytes, the end mark of 2, the link count of 4 and one link of 8
    // make 38 bytes. Both numbers are stored lowest byte first.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));

    ASSERT_TRUE(Read(bytes));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 3);
    CTarnuDoc* alpha = GetNthDocument(1, DOC_KIND_ANY);
    CTarnuDoc* beta = GetNthDocument(2, DOC_KIND_ANY);
    auto* database = dynamic_cast<standin::CDatabaseDoc*>(GetNthDocument(3, DOC_KIND_ANY));
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->m_pLinked, beta);
    ASSERT_NE(alpha->FindViewer(kHybr), nullptr);
    EXPECT_EQ(dynamic_cast<TestViewer*>(alpha->FindViewer(kHybr))->m_computedWith, 7);
    EXPECT_EQ(ActiveChild(), alpha->FindViewer(kHybr)->GetFrame());
    // Two analysis windows of alpha and the placeholders of beta and the database.
    EXPECT_EQ(SubWindowCount(), 4);
    EXPECT_EQ(WriteWork(), bytes);
}

TEST_F(SavedWorkTest, LinkAndWindowRecordsThatNameNoFittingDocumentAreSkipped) {
    OpenThreeDocuments();
    ASSERT_FALSE(HasFailure());
    Bytes bytes = WriteWork();
    // Counted from the end, the link's sequence number is at 4, its database number at 8, the link
    // count at 12 and the end mark at 14. The top window record fills the 6 bytes before that: its
    // type at 20, its document number at 18.
    const size_t end = bytes.size();
    struct Case {
        const char* name;
        size_t at;
        DWORD value;
    };
    // The link record (3, 2) and the top window record.
    const Case cases[] = {
        {"link to a missing document", end - 4, 9},
        {"link to a database", end - 4, 3},
        {"link from a sequence", end - 8, 1},
        {"link from nothing", end - 8, 0},
        {"window of a missing document", end - 14 - 4, 44},
        // Beta has no Hybridization window: none is made from the middle of the file.
        {"window the document does not have", end - 14 - 6, static_cast<DWORD>(kHybr) | (2u << 16)},
    };
    // Each case changes a fresh copy. The last one writes the type and the low half of the
    // document number in one DWORD; the high half is 0 already, so the record names document 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes changed = bytes;
        PutDword(changed, c.at, c.value);
        MessageBoxRecorder boxes;
        ASSERT_TRUE(Read(changed));
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 3);
        // Still four windows: a record that fits nothing neither removes the window it used to
        // name nor opens another one.
        EXPECT_EQ(SubWindowCount(), 4);
        EXPECT_EQ(GetNthDocument(2, DOC_KIND_ANY)->GetViewerCount(), 0);
        auto* database = dynamic_cast<standin::CDatabaseDoc*>(GetNthDocument(3, DOC_KIND_ANY));
        ASSERT_NE(database, nullptr);
        // Only the link cases touch the last 8 bytes. Damaged window records must leave the link
        // to beta as it was.
        if (c.at >= end - 8)
            EXPECT_EQ(database->m_pLinked, nullptr);
        else
            EXPECT_EQ(database->m_pLinked, GetNthDocument(2, DOC_KIND_ANY));
    }
}

TEST_F(SavedWorkTest, RefusedFilesCloseEverythingAndTakeTheProfilesSettings) {
    OpenThreeDocuments();
    ASSERT_FALSE(HasFailure());
    // The file's settings differ from the profile's and are marked changed in it.
    GetGlobalParameters()->m_tarnuLength = 44;
    MarkGroupModified(SG_TARNU_LENGTH);
    const Bytes bytes = WriteWork();
    // With the mark cleared and the length back at 20, the 44 remains only in the bytes, so a
    // later 44 could only have come from a refused file.
    ModifiedGroupFlags().fill(0);
    GetGlobalParameters()->m_tarnuLength = 20;
    const size_t count = DocumentCountOffset(bytes);
    // The offsets are built up from the known lengths of alpha's strings, and each is checked
    // against a known byte before use. If the format moves, the test stops here and does not
    // damage the wrong field.
    const size_t classLength = count + 4;
    ASSERT_EQ(bytes[classLength], 15);  // "CNucleicAcidDoc"
    const size_t title = classLength + 1 + 15 + 12;
    ASSERT_EQ(bytes[title], 9);                         // "alpha.seq"
    const size_t viewers = title + 1 + 9 + 1 + 19 + 1;  // "/work/seq/alpha.seq", the close flag
    ASSERT_EQ(GetDword(bytes, viewers), 2u);
    const size_t firstType = viewers + 4;
    ASSERT_EQ(bytes[firstType], static_cast<BYTE>(kHybr));
    const size_t links = bytes.size() - 4 - 8;
    ASSERT_EQ(GetDword(bytes, links), 1u);

    struct Case {
        const char* name;
        size_t at;
        int size;  // 1, 2 or 4 bytes
        DWORD value;
    };
    // Only the low size bytes of value are written, so neighbouring fields stay intact. Counts are
    // set one too high, such as 4 documents where 3 are stored, and also to 0xFFFFFFFF, which must
    // be refused like the others.
    const Case cases[] = {
        {"magic", 0, 4, 667},
        {"reserved", 4, 4, 1},
        {"no recent files", 8, 4, 0},
        {"more recent files than ids", 8, 4, 17},
        {"table choice", count - 1, 1, 3},
        {"one document more", count, 4, 4},
        {"document count", count, 4, 0xFFFFFFFF},
        {"class name length", classLength, 1, 0xFE},
        {"class name", classLength + 1, 1, 'X'},
        {"title length", title, 1, 0xFE},
        {"viewer count", viewers, 4, 3},
        {"huge viewer count", viewers, 4, 0xFFFFFFFF},
        {"viewer type", firstType, 2, 99},
        {"viewer flags", firstType + 2, 2, 2},
        {"link count", links, 4, 2},
        {"huge link count", links, 4, 0xFFFFFFFF},
    };
    MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes changed = bytes;
        for (int i = 0; i < c.size; ++i)
            changed[c.at + static_cast<size_t>(i)] = static_cast<BYTE>(c.value >> (8 * i));
        ExpectRefused(changed, boxes);
        // Stops at the first failure, because documents or windows left over from it would make
        // the following cases fail too.
        if (HasFailure())
            return;
    }
    // The refused file's settings were not written to the profile either.
    CParameters fromProfile(TRUE);
    // Reads the profile into a separate object, so the check does not depend on the global
    // settings.
    EXPECT_EQ(fromProfile.m_tarnuLength, 20);
}

TEST_F(SavedWorkTest, AFileCutShortAnywhereIsRefused) {
    // Every kind of record once: a document with a window, a database with its
    // placeholder and its link, the window order.
    CTarnuDoc* alpha = OpenSequence("/work/seq/alpha.seq");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->OpenViewer(kHybr, 0), nullptr);
    auto* database = dynamic_cast<standin::CDatabaseDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(database, nullptr);
    database->CreateDocumentFrame();
    database->LinkSequenceDoc(alpha);
    const Bytes bytes = WriteWork();
    MessageBoxRecorder boxes;
    // Runs from an empty file up to one byte short of the whole, so an end inside each field and
    // between records is tried.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectRefused(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)), boxes);
        if (HasFailure())
            return;
    }
    // The uncut bytes must still be accepted; otherwise the refusals above could have had another
    // cause than the missing end.
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 2);
}

TEST_F(SavedWorkTest, AMissingFileIsPassedOverSilently) {
    OpenThreeDocuments();
    MessageBoxRecorder boxes;
    // Called directly and not through Read, which would write the file and close the documents.
    // All three must stay open, so a file that is not there has to be noticed before anything is
    // closed.
    EXPECT_FALSE(OpenWorkFile(m_folder.File("none.wrk").c_str()));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 3);
    EXPECT_FALSE(IsLoadingWork());
}

TEST_F(SavedWorkTest, TheAutomaticFileFollowsTheOptionAndIsReplacedWhole) {
    GetGlobalParameters()->m_savedWork = "Saved Work";
    GetGlobalParameters()->m_saveProgramState = 0;
    const std::string path = m_folder.File("Documents/Saved Work.wrk");
    // With the option off the call still returns TRUE, so only the absence of the file shows that
    // nothing was written.
    EXPECT_TRUE(SaveWork(FALSE));
    EXPECT_TRUE(ReadFileBytes(path).empty());

    GetGlobalParameters()->m_saveProgramState = 1;
    OpenWithPlaceholder("/work/seq/delta.seq");
    EXPECT_TRUE(SaveWork(FALSE));
    const std::string written = ReadFileBytes(path);
    // The documents have not changed since the save, so a fresh write is a fair comparison for
    // what is on disk.
    const Bytes expected = WriteWork();
    EXPECT_EQ(written, std::string(expected.begin(), expected.end()));
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.File("Documents")))
        ++files;
    // A temporary file left behind by the replacement would raise this to 2.
    EXPECT_EQ(files, 1);

    m_app.CloseAllDocuments(FALSE);
    FlushDeferredDeletes();
    RestoreProgramState();
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 1);

    // Takes the bare name, as m_savedWork holds it; the folder and extension are added by the
    // call.
    DeleteAutoSavedWork("Saved Work");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SavedWorkTest, AFailedWriteIsReportedAndKeepsTheLastGoodFile) {
    GetGlobalParameters()->m_saveProgramState = 1;
    GetGlobalParameters()->m_savedWork = "Saved Work";
    ASSERT_TRUE(SaveWork(FALSE));
    const std::string path = m_folder.File("Documents/Saved Work.wrk");
    const std::string good = ReadFileBytes(path);
    ASSERT_FALSE(good.empty());
    // A folder where the file should be replaced cannot be renamed over.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // A folder with something in it can neither be replaced by renaming a file onto it nor be
    // taken away by a plain remove, so the save has to fail. Its survival is checked at the end.
    std::filesystem::create_directory(path + "/keep");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(SaveWork(FALSE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // Searching backwards from position 0 tries only the start of the text, so this is a prefix
    // test; what follows the sentence is left open.
    EXPECT_EQ(boxes.LastText().rfind("Failed to save document.", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(path + "/keep"));
}

TEST_F(SavedWorkTest, YourWorkWritesTheChosenFileWhateverTheOption) {
    GetGlobalParameters()->m_saveProgramState = 0;
    OpenWithPlaceholder("/work/seq/delta.seq");
    const std::string path = m_folder.File("mine.wrk");
    // A quit left by an earlier window would end the dialog's loop at once.
    ClearPendingQuit();
    // The handler is set before SaveWork, since that call does not return until the dialog has
    // been closed.
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.nameFilters().join(";").startsWith("Saved Work Files (*.wrk)"));
        TypeNameAndAccept(dialog, path);
    });
    EXPECT_TRUE(SaveWork(TRUE));
    m_app.CloseAllDocuments(FALSE);
    FlushDeferredDeletes();
    ASSERT_TRUE(OpenWorkFile(path.c_str()));
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetTitle(), "delta.seq");
    // Cancelled, nothing is written.
    std::filesystem::remove(path);
    WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
    // Cancelling returns TRUE as well, so the result does not tell whether a file was written.
    EXPECT_TRUE(SaveWork(TRUE));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SavedWorkTest, OpeningAWorkFileClosesTheOpenDocumentsFirst) {
    OpenWithPlaceholder("/work/seq/delta.seq");
    const std::string path = Save(WriteWork());
    m_app.CloseAllDocuments(FALSE);
    ASSERT_NE(OpenSequence("/work/seq/epsilon.seq"), nullptr);
    // The template returns null even though the work file is read, because no document stands for
    // the file itself. Success shows in delta being open and epsilon gone.
    EXPECT_EQ(Template(IDR_SAVED_WORK)->OpenDocumentFile(path.c_str(), TRUE), nullptr);
    FlushDeferredDeletes();
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_ANY)->GetTitle(), "delta.seq");
}

}  // namespace
