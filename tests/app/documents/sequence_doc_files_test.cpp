/*
 * Tests how a document writes and reads back its files: memory tables, primers and the sequence
 * itself through save and revert. File dialogs are answered by a scripted helper and message boxes
 * by a recorder, whose answers must be queued before the call that asks. Results are judged by the
 * bytes on disk, the marks in the tables, the number of boxes and the codes the viewers hear.
 * Refused or failed operations must leave the document's data as it was.
 */
#include <gtest/gtest.h>

#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "platform/core/message_box.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/support/document_services.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Answers the document's file dialogs with a chosen path and filter, recording what
// it was asked.
class DialogAnswers {
public:
    // Both lambdas keep the address of this object, so it must not be copied or moved while a
    // document may still ask. Opening and saving share one handler, which puts their requests into
    // a single list in call order.
    DialogAnswers() {
        m_dialogs.save = [this](SequenceFileRequest& request, CString& path) { return Answer(request, path); };
        m_dialogs.open = [this](SequenceFileRequest& request, CString& path) { return Answer(request, path); };
    }
    BOOL Answer(SequenceFileRequest& request, CString& path) {
        // The request is copied before the filter is changed below, so the record shows what the
        // document proposed and not what was answered.
        m_asked.push_back(request);
        // An empty path plays the user's Cancel: the caller gets FALSE and its path is left
        // untouched.
        if (m_path.empty())
            return FALSE;
        path = m_path.c_str();
        // Zero keeps the filter that the document proposed.
        if (m_filterIndex)
            request.filterIndex = m_filterIndex;
        return TRUE;
    }
    std::string m_path;
    int m_filterIndex = 0;
    std::vector<SequenceFileRequest> m_asked;
    StandinDialogs m_dialogs;
};

class SequenceFilesTest : public SequenceDocFixture {
protected:
    // Gives the document a path as well as letters. Memory table files depend on it: a.seq leads
    // to the proposed name a.tab, and a table saved under another path raises a question when it
    // is read.
    CSequenceDoc* DocAt(const std::string& letters, const std::string& path) {
        CSequenceDoc* doc = MakeDoc(letters);
        doc->SetPathName(path.c_str(), FALSE);
        return doc;
    }
    DialogAnswers m_dialogs;
    MessageBoxRecorder m_boxes;
};

TEST_F(SequenceFilesTest, MemoryTableFileRoundTrip) {
    CSequenceDoc* doc = DocAt(RepeatedLetters(120), m_folder.File("a.seq"));
    doc->SetCurrentMemoryTable(1);
    doc->GetSearchExpert()->GetTable(1).Add(5);
    // Positions count from 0, so 119 is the last one in 120 letters. Together with 5 it covers an
    // inner mark and the very end of the table.
    doc->GetSearchExpert()->GetTable(1).Add(119);
    m_dialogs.m_path = m_folder.File("a.tab");
    doc->OnSaveMemoryTable();
    ASSERT_EQ(m_dialogs.m_asked.size(), 1u);
    EXPECT_EQ(std::string(m_dialogs.m_asked[0].proposedName.c_str()), "a.tab");
    EXPECT_EQ(std::string(m_dialogs.m_asked[0].filter.c_str()), "Memory Table Files (*.tab)|*.tab||");
    const std::string bytes = ReadFileBytes(m_folder.File("a.tab"));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 1);  // nucleic acid
    EXPECT_EQ(bytes[1], 0);

    // Emptying the table first means that the marks found afterwards can have come from the file
    // alone.
    doc->GetSearchExpert()->GetTable(1).RemoveAll();
    m_viewers.m_heard.clear();
    doc->OnReadMemoryTable();
    EXPECT_TRUE(m_boxes.Calls().empty());
    EXPECT_TRUE(doc->GetSearchExpert()->GetTable(1).Test(5));
    EXPECT_TRUE(doc->GetSearchExpert()->GetTable(1).Test(119));
    EXPECT_EQ(doc->GetSearchExpert()->GetTable(1).GetCount(), 2);
    ASSERT_EQ(m_viewers.m_heard.size(), 1u);
    EXPECT_EQ(m_viewers.m_heard[0].code, NOTIFY_TABLE_CHANGED);
    // The value sent with the code is the number of the table that was read, which is the current
    // one set at the start.
    EXPECT_EQ(m_viewers.m_heard[0].second, 1);
}

TEST_F(SequenceFilesTest, TheMemoryTableFileNamesTheDocumentsKind) {
    // The kind word: 1 for a nucleic acid, 2 for a protein, little-endian.
    struct Case {
        const char* what;
        CSequenceDoc* doc;
        char kind;
    } cases[] = {
        {"nucleic acid", MakeDoc(RepeatedLetters(90)), 1},
        {"protein", MakeDoc<CProteinDoc>(RepeatedLetters(90)), 2},
    };
    for (const Case& c : cases) {
        // Both cases write the same k.tab, so the bytes are read and checked before the next round
        // overwrites them.
        c.doc->SetPathName(m_folder.File("k.seq").c_str(), FALSE);
        ASSERT_TRUE(c.doc->WriteMemoryTableFile(m_folder.File("k.tab").c_str())) << c.what;
        const std::string bytes = ReadFileBytes(m_folder.File("k.tab"));
        ASSERT_GE(bytes.size(), 2u) << c.what;
        EXPECT_EQ(bytes[0], c.kind) << c.what;
        EXPECT_EQ(bytes[1], 0) << c.what;
    }
}

// The file marks position 7 and each receiving document marks position 3. After a refusal 3 must
// remain and 7 must be absent, which also rules out a table that was cleared or partly filled
// before the refusal.
TEST_F(SequenceFilesTest, RefusedMemoryTablesLeaveTheTableAsItWas) {
    CSequenceDoc* source = DocAt(RepeatedLetters(120), m_folder.File("a.seq"));
    source->GetSearchExpert()->GetTable(0).Add(7);
    ASSERT_TRUE(source->WriteMemoryTableFile(m_folder.File("a.tab").c_str()));
    const std::string good = ReadFileBytes(m_folder.File("a.tab"));

    struct Case {
        const char* what;
        std::string docPath;
        LONG letters;
        std::string bytes;
        // Answers queued for the round. The cases without one expect a box that reports a problem,
        // the others a question answered No.
        std::vector<int> answers;
        std::size_t boxes;
    } cases[] = {
        // Another sequence length: the stored table cannot belong to this sequence.
        {"other length", m_folder.File("a.seq"), 121, good, {}, 1},
        // Cut short in the table, in the path, in the kind word.
        {"truncated table", m_folder.File("a.seq"), 120, good.substr(0, good.size() - 3), {}, 1},
        {"truncated path", m_folder.File("a.seq"), 120, good.substr(0, 4), {}, 1},
        {"empty", m_folder.File("a.seq"), 120, "", {}, 1},
        // Saved from another path, and the user says No.
        {"other path, No", m_folder.File("b.seq"), 120, good, {IDNO}, 1},
        // The path differs only in letter case: still another file.
        {"case, No", m_folder.File("A.seq"), 120, good, {IDNO}, 1},
    };
    for (const Case& c : cases) {
        CSequenceDoc* doc = DocAt(RepeatedLetters(static_cast<std::size_t>(c.letters)), c.docPath);
        doc->GetSearchExpert()->GetTable(0).Add(3);
        const std::string path = m_folder.Write("t.tab", c.bytes);
        // A recorder for this round alone lets the number of boxes start from zero.
        MessageBoxRecorder boxes;
        for (const int answer : c.answers)
            boxes.QueueAnswer(answer);
        m_viewers.m_heard.clear();
        doc->ReadMemoryTableFile(path.c_str());
        EXPECT_EQ(boxes.Calls().size(), c.boxes) << c.what;
        EXPECT_TRUE(doc->GetSearchExpert()->GetTable(0).Test(3)) << c.what;
        EXPECT_FALSE(doc->GetSearchExpert()->GetTable(0).Test(7)) << c.what;
        EXPECT_EQ(doc->GetSearchExpert()->GetTable(0).GetCount(), 1) << c.what;
        EXPECT_TRUE(m_viewers.m_heard.empty()) << c.what;
        // A refusal must also leave no error code behind, even after a file that ended too early.
        EXPECT_EQ(GetErrorCode(), 0) << c.what;
    }
    // The same file from another path, answered Yes, is taken.
    CSequenceDoc* other = DocAt(RepeatedLetters(120), m_folder.File("b.seq"));
    MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDYES);
    other->ReadMemoryTableFile(m_folder.File("a.tab").c_str());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.LastText().find("may be unrelated"), std::string::npos);
    EXPECT_TRUE(other->GetSearchExpert()->GetTable(0).Test(7));
}

// The folders in these paths do not exist, so no file can be created. The shared recorder keeps
// counting, and totals of 1, 2 and 3 mean one box for each failure.
TEST_F(SequenceFilesTest, UnwritableFilesAreReported) {
    CSequenceDoc* doc = DocAt(RepeatedLetters(60), m_folder.File("a.seq"));
    const std::string nowhere = m_folder.File("no/such/folder/x.tab");
    EXPECT_FALSE(doc->WriteMemoryTableFile(nowhere.c_str()));
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    // A primer is selected first so that there are letters to save and the failure comes from the
    // path.
    doc->SelectPrimerFromCurrent('U');
    m_dialogs.m_path = m_folder.File("no/such/folder/u.seq");
    doc->OnSavePrimer('U');
    EXPECT_EQ(m_boxes.Calls().size(), 2u);
    EXPECT_FALSE(doc->DoSave(m_folder.File("no/such/folder/s.seq").c_str()));
    EXPECT_EQ(m_boxes.Calls().size(), 3u);
}

TEST_F(SequenceFilesTest, PrimerFileHoldsTheLettersAndAProposedNameWithoutFolders) {
    CSequenceDoc* doc = DocAt(RepeatedLetters(200), m_folder.File("a.seq"));
    // The name holds both kinds of slash. Each has to become an underscore, or the proposed file
    // name would point into folders.
    doc->GetPool()->m_name = "dir/sub\\name";
    doc->GetPool()->m_firstNumber = 101;
    doc->GetPool()->m_currentPosition = 10;
    doc->SelectPrimerFromCurrent('L');
    m_dialogs.m_path = m_folder.File("lower.seq");
    doc->OnSavePrimer('L');
    ASSERT_EQ(m_dialogs.m_asked.size(), 1u);
    CString expected;
    // The number in the name is the first number plus the zero-based position: 101 + 10 = 111.
    // After it come the primer's letter and its length.
    expected.Format("dir_sub_name 111L%d.seq", static_cast<int>(doc->GetPool()->GetTarnuLength()));
    EXPECT_EQ(std::string(m_dialogs.m_asked[0].proposedName.c_str()), std::string(expected.c_str()));
    EXPECT_EQ(std::string(m_dialogs.m_asked[0].filter.c_str()), "Nucleic Acid Files (*.seq)|*.seq||");
    // The file holds the bare letters, with no header and no line end.
    EXPECT_EQ(ReadFileBytes(m_folder.File("lower.seq")),
              std::string(doc->GetPool()->GetLower()->GetCurrent().m_letters));
}

TEST_F(SequenceFilesTest, RevertReadsTheFileByTheDocumentsTemplate) {
    // 33 nucleotides written as protein text: GCT x 10 and TGG = A x 10 and W.
    const std::string protein = "> p.ami pos. 1 $DNA\n\nAAAAAAAAAA W ";
    const std::string path = m_folder.Write("p.ami", protein);
    CTarnuDocManager proteinTemplate(IDR_PROTEIN);
    CSequenceDoc* doc = DocAt(RepeatedLetters(50), path);
    // The document must belong to the protein template while it reverts, since that decides how
    // the file is read. It is taken out again before the local template object is destroyed.
    proteinTemplate.AddDocument(doc);
    doc->GetParameters()->m_rtMethod = RT_DEGENERATE;
    doc->SetModifiedFlag(TRUE);
    // A result made on the letters that Revert replaces.
    doc->SetRestrictionResult(new CRestrictionSitesIOBuffer);
    // Revert asks before it throws the current data away, so the answer has to be waiting.
    m_boxes.QueueAnswer(IDYES);
    m_viewers.m_heard.clear();
    doc->OnRevert();
    proteinTemplate.RemoveDocument(doc);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 33);
    EXPECT_FALSE(doc->IsModified());
    // The table has one place for each letter, so it must shrink from 50 to 33 with the sequence.
    EXPECT_EQ(doc->GetSearchExpert()->GetTable(0).GetSize(), 33);
    EXPECT_EQ(doc->GetRestrictionResult(), nullptr);
    ASSERT_FALSE(m_viewers.m_heard.empty());
    EXPECT_EQ(m_viewers.m_heard.back().code, NOTIFY_SEQUENCE_REPLACED);

    // The same file under the nucleic-acid template is read as letters.
    const std::string nucleic = m_folder.Write("n.seq", "> n.seq pos. 5\n\nACGTACGTAC GTACGTACGT ");
    CSequenceDoc* other = DocAt(RepeatedLetters(50), nucleic);
    m_boxes.QueueAnswer(IDYES);
    other->OnRevert();
    // The header and the spaces between the groups of ten are dropped, which leaves 20 letters;
    // the position in the header becomes the first number.
    EXPECT_EQ(std::string(other->GetPool()->GetSequence()), "ACGTACGTACGTACGTACGT");
    EXPECT_EQ(other->GetPool()->m_firstNumber, 5);
}

TEST_F(SequenceFilesTest, RevertKeepsTheDataWhenRefusedOrTheFileIsGone) {
    CSequenceDoc* doc = DocAt(RepeatedLetters(50), m_folder.Write("n.seq", "ACGTACGTACGTACGTACGT"));
    m_boxes.QueueAnswer(IDNO);
    doc->OnRevert();
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 50);
    // The file existed when the document was made and is removed now, so the second revert is
    // confirmed and then finds nothing to read.
    std::filesystem::remove(m_folder.File("n.seq"));
    m_boxes.QueueAnswer(IDYES);
    doc->OnRevert();
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 50);
    // Three boxes: the question answered No, the question answered Yes, and the report of the lost
    // file.
    ASSERT_EQ(m_boxes.Calls().size(), 3u);
    EXPECT_NE(m_boxes.LastText().find("has been moved or deleted"), std::string::npos);
}

}  // namespace
