/*
 * Exercises a sequence document with no window: the text it is saved as, how it opens, fails to
 * open and empties itself, and the bytes of its saved state. The fixture keeps the documents it
 * makes until the end of a test and records what they send through the application hub and to
 * their viewers. The saved-state tests share two helpers that store a document into a byte vector
 * and load it into another one, so a test can damage the bytes in between. Loading has to be
 * complete or without effect: refused bytes must leave the target as it was.
 */
#include <gtest/gtest.h>

#include "app/shell/document_menus.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/ui/menu.h"
#include "tests/app/documents/sequence_doc_support.h"

// A result kept with the document's saved work.
namespace {

const std::string kDataDir = TARNU_TEST_DATA_DIR;
const std::string kSample = std::string(TARNU_TEST_DATA_DIR) + "/../../data/SAMPLES/sample.seq";

using SequenceTextTest = SequenceDocFixture;

// A space follows each group, the last partial one included: 23 letters give groups of 10, 10 and
// 3, each with its space. A line break is due only when letters remain after five groups, so 50
// letters end in a space while 51 put a break before the last letter.
TEST_F(SequenceTextTest, NucleicTextGroupsTenFivePerLineWithoutFinalBreak) {
    const std::string l23 = RepeatedLetters(23);
    const std::string l50 = RepeatedLetters(50);
    const std::string l51 = RepeatedLetters(51);
    struct Case {
        std::string letters;
        std::string expected;
    } cases[] = {
        {"", "> f.seq pos. 7\n\n"},
        {l23, "> f.seq pos. 7\n\n" + l23.substr(0, 10) + " " + l23.substr(10, 10) + " " + l23.substr(20) + " "},
        {l50, "> f.seq pos. 7\n\n" + l50.substr(0, 10) + " " + l50.substr(10, 10) + " " + l50.substr(20, 10) + " " +
                  l50.substr(30, 10) + " " + l50.substr(40, 10) + " "},
        {l51, "> f.seq pos. 7\n\n" + l51.substr(0, 10) + " " + l51.substr(10, 10) + " " + l51.substr(20, 10) + " " +
                  l51.substr(30, 10) + " " + l51.substr(40, 10) + " \n" + l51.substr(50) + " "},
    };
    for (const Case& c : cases) {
        // The first number 7 is passed so that the header shows it is read from the pool and is
        // not a constant.
        CSequenceDoc* doc = MakeDoc(c.letters, 7);
        EXPECT_EQ(std::string(FormatSequenceText("f.seq", *doc->GetPool(), SAVE_AS_NUCLEIC).c_str()), c.expected)
            << c.letters.size() << " letters";
    }
}

TEST_F(SequenceTextTest, ProteinTextTranslatesWholeCodonsFromTheReadingFrame) {
    // 31 nucleotides: ten codons of GCT (A) and one letter left over.
    const std::string letters = "GCTGCTGCTGCTGCTGCTGCTGCTGCTGCTG";
    CSequenceDoc* doc = MakeDoc(letters);
    EXPECT_EQ(std::string(FormatSequenceText("p.ami", *doc->GetPool(), SAVE_AS_PROTEIN).c_str()),
              "> p.ami pos. 1 $DNA\n\nAAAAAAAAAA ");
    // From frame 1 ten codons CTG (L); from frame 2 only nine whole codons TGC (C).
    doc->GetPool()->m_readingFrame = 1;
    // One letter is skipped and the remaining 30 divide evenly, so the count stays at ten although
    // the frame moved.
    EXPECT_EQ(std::string(FormatSequenceText("p.ami", *doc->GetPool(), SAVE_AS_PROTEIN).c_str()),
              "> p.ami pos. 1 $DNA\n\nLLLLLLLLLL ");
    doc->GetPool()->m_readingFrame = 2;
    // Two letters are skipped, 29 remain, and 29 / 3 leaves nine whole codons with two letters
    // dropped.
    EXPECT_EQ(std::string(FormatSequenceText("p.ami", *doc->GetPool(), SAVE_AS_PROTEIN).c_str()),
              "> p.ami pos. 1 $DNA\n\nCCCCCCCCC ");
    CSequenceDoc* shortDoc = MakeDoc("");
    // The frame starts beyond the end of the empty sequence. The count of codons must not be
    // worked out from 0 - 2 letters; only the header may come out.
    shortDoc->GetPool()->m_readingFrame = 2;
    EXPECT_EQ(std::string(FormatSequenceText("p.ami", *shortDoc->GetPool(), SAVE_AS_PROTEIN).c_str()),
              "> p.ami pos. 1 $DNA\n\n");
}

using SequenceDocLifecycleTest = SequenceDocFixture;

TEST_F(SequenceDocLifecycleTest, OpeningReadsTheFileAndAnnouncesTheDocument) {
    auto doc = std::make_unique<CNucleicAcidDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(kSample.c_str()));
    ASSERT_NE(doc->GetPool(), nullptr);
    ASSERT_NE(doc->GetParameters(), nullptr);
    ASSERT_NE(doc->GetSearchExpert(), nullptr);
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 3919);
    EXPECT_EQ(std::string(doc->GetPool()->m_name.c_str()), "V00508");
    // The search tables have one place for each letter, so their size must match the length just
    // read.
    EXPECT_EQ(doc->GetSearchExpert()->GetTable(0).GetSize(), 3919);
    // The flag is 0 for an opened file and 1 for a new, still empty document, as the test of a new
    // document checks.
    EXPECT_EQ(doc->GetCloseWithLastWindow(), 0);
    // A copy of the global settings, not the global object itself.
    EXPECT_NE(doc->GetParameters(), GetGlobalParameters());
    EXPECT_EQ(doc->GetParameters()->m_tarnuLength, GetGlobalParameters()->m_tarnuLength);
    ASSERT_FALSE(m_hubHeard.m_heard.empty());
    // The hub's last note must be the loading one, with the document itself as its first field,
    // since listeners find the document through that pointer.
    EXPECT_EQ(m_hubHeard.m_heard.back().code, NOTIFY_DOC_LOADED);
    EXPECT_EQ(m_hubHeard.m_heard.back().first, doc.get());
}

TEST_F(SequenceDocLifecycleTest, AnOpenedFileIsListedInTheDatabasesLinkMenu) {
    RegisterMenuResource(IDR_DATABASE,
                         {{"&File", 0, {}}, {"&Edit", 0, {}}, {"&Link", 0, {{"Sequence File", kLinkMenuFirstId, {}}}}});
    // The popup is fetched once and read again after each step, so the checks also need the
    // registered menu to be changed in place, not replaced by another object.
    CMenu* link = CMenu::FromResource(IDR_DATABASE)->GetSubMenu(2);
    // Read by position, because the placeholder and the first listed document share the command id
    // kLinkMenuFirstId and an id could not tell them apart.
    const auto firstItem = [link] {
        CString text;
        link->GetMenuString(0, text, MF_BYPOSITION);
        return std::string(text.c_str());
    };
    // A new document is not listed until it has a file.
    CSequenceDoc* fresh = MakeDoc(RepeatedLetters(40));
    EXPECT_EQ(firstItem(), "Sequence File");
    auto doc = std::make_unique<CNucleicAcidDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(kSample.c_str()));
    doc->SetTitle("sample.seq");
    // Still one item: the document takes the place of the placeholder and is not added below it.
    EXPECT_EQ(link->GetMenuItemCount(), 1);
    EXPECT_EQ(firstItem(), "sample.seq");
    EXPECT_EQ(link->GetMenuItemID(0), kLinkMenuFirstId);
    doc->SetTitle("renamed.seq");
    EXPECT_EQ(firstItem(), "renamed.seq");
    // Destroying the document must take its title out of the menu and bring the placeholder back.
    doc.reset();
    EXPECT_EQ(firstItem(), "Sequence File");
    (void)fresh;
}

TEST_F(SequenceDocLifecycleTest, AFileTheParserRefusesMakesNoDocumentData) {
    const std::string path = m_folder.Write("short.seq", "ACGT\n");
    auto doc = std::make_unique<CNucleicAcidDoc>();
    EXPECT_FALSE(doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc->GetPool(), nullptr);
    EXPECT_FALSE(doc->OnOpenDocument(m_folder.File("missing.seq").c_str()));
    EXPECT_EQ(doc->GetPool(), nullptr);
    // The pending sequence is one global hand-over place. A buffer left there by a failed opening
    // could be taken up by the next document.
    EXPECT_EQ(ThePendingSequence().m_sequence, nullptr);
}

TEST_F(SequenceDocLifecycleTest, ANewDocumentHasAnEmptySequence) {
    auto doc = std::make_unique<CNucleicAcidDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->GetPool()->GetSequenceLength(), 0);
    EXPECT_EQ(doc->GetCloseWithLastWindow(), 1);
    // Emptying drops the pool, the settings and the search expert together, and the getters then
    // return null, so callers must not keep pointers to them.
    doc->DeleteContents();
    EXPECT_EQ(doc->GetPool(), nullptr);
    EXPECT_EQ(doc->GetParameters(), nullptr);
    EXPECT_EQ(doc->GetSearchExpert(), nullptr);
}

using SavedWorkPartTest = SequenceDocFixture;

// Returns the bytes that SaveDocState writes. The archive is closed before the length is taken,
// because it buffers and the file is complete only after Close.
std::vector<BYTE> StoreDocState(CSequenceDoc& doc) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.SaveDocState(ar);
        ar.Close();
    }
    const std::int64_t length = file.GetLength();
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads a document from such bytes. Writing leaves the file position at the end, so it is moved
// back first. An exception from LoadDocState passes through to the test, which relies on it for
// damaged bytes.
void LoadDocState(CSequenceDoc& doc, const std::vector<BYTE>& bytes) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    doc.LoadDocState(ar);
}

// Changes one value in each part of the state, stores it and looks for the same values in a second
// document. The restored one is filled by the archive alone and does not go through MakeDoc.
TEST_F(SavedWorkPartTest, RoundTripKeepsSequenceSettingsTablesAndReverseTranslation) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(300), 11);
    doc->GetParameters()->m_degrC = 37;
    doc->GetSearchExpert()->GetTable(1).Add(42);
    doc->GetSearchExpert()->SetCurrentTableIndex(2);
    doc->GetMultiplexedPairSnapshot().m_pMgConc = 0.7f;
    doc->GetMultiplexedPairs().Add({12, 250, 20, 21, 551, 480});
    const std::vector<BYTE> bytes = StoreDocState(*doc);

    CNucleicAcidDoc restored;
    LoadDocState(restored, bytes);
    ASSERT_NE(restored.GetPool(), nullptr);
    EXPECT_EQ(std::string(restored.GetPool()->GetSequence()), RepeatedLetters(300));
    EXPECT_EQ(restored.GetPool()->m_firstNumber, 11);
    EXPECT_EQ(restored.GetParameters()->m_degrC, 37);
    EXPECT_TRUE(restored.GetSearchExpert()->GetTable(1).Test(42));
    EXPECT_EQ(restored.GetSearchExpert()->GetCurrentTableIndex(), 2);
    EXPECT_FLOAT_EQ(restored.GetMultiplexedPairSnapshot().m_pMgConc, 0.7f);
    ASSERT_EQ(restored.GetMultiplexedPairs().GetSize(), 1);
    EXPECT_EQ(restored.GetMultiplexedPairs()[0], (PrimerPairRecord{12, 250, 20, 21, 551, 480}));
    EXPECT_EQ(std::string(restored.GetCodonTableName().c_str()), std::string(doc->GetCodonTableName().c_str()));
    EXPECT_EQ(restored.GetPreferredCodons(), doc->GetPreferredCodons());
    EXPECT_EQ(restored.GetCodonCounts(), doc->GetCodonCounts());
    // The same bytes again: nothing was lost on the way.
    EXPECT_EQ(StoreDocState(restored), bytes);
    EXPECT_EQ(m_hubHeard.m_heard.back().code, NOTIFY_DOC_LOADED);
    EXPECT_EQ(m_hubHeard.m_heard.back().first, &restored);
}

TEST_F(SavedWorkPartTest, ResultsComeBackAndGoWhenTheLettersAreReplaced) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    auto* result = new CRestrictionSitesProtIOBuffer;
    result->m_sequenceLength = 100;
    result->m_rangeEnd = 99;
    result->m_positions = {kSiteMarker + 5, 77, kSiteMarker, kListEnd};
    result->m_entriesUsed = 4;
    // The result is handed over as a raw pointer and is not deleted by the test. Its range ends at
    // 99, the last zero-based index of 100 letters, and its four used entries include the end
    // mark.
    doc->SetProteinRestrictionResult(result);
    CNucleicAcidDoc restored;
    LoadDocState(restored, StoreDocState(*doc));
    // Only the protein result was set, so the nucleic acid one must stay null: the two are stored
    // apart.
    EXPECT_EQ(restored.GetRestrictionResult(), nullptr);
    const CRestrictionSitesProtIOBuffer* back = restored.GetProteinRestrictionResult();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_positions[1], 77);
    // Re-attached to the restored letters.
    EXPECT_EQ(back->GetSequence(), restored.GetPool()->GetSequence());
    // Edited letters: the result pointed into the old ones.
    const std::string edited = RepeatedLetters(90, "GATC");
    restored.AcceptEditedText(edited.c_str(), 90, 1, VT_EDIT_SEQUENCE, FALSE);
    EXPECT_EQ(restored.GetProteinRestrictionResult(), nullptr);
    EXPECT_EQ(std::string(restored.GetPool()->GetSequence()), edited);
}

TEST_F(SavedWorkPartTest, AResultMadeForOtherLettersIsRefused) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(300));
    auto* result = new CRestrictionSitesIOBuffer;
    // Positions of a 100-letter sequence would be read against these 300 letters.
    result->m_sequenceLength = 100;
    result->m_rangeEnd = 99;
    result->m_positions[0] = kSiteMarker;
    result->m_positions[1] = kListEnd;
    result->m_entriesUsed = 2;
    doc->SetRestrictionResult(result);
    const std::vector<BYTE> bytes = StoreDocState(*doc);
    CNucleicAcidDoc restored;
    // The refusal has to be an exception that leaves neither a pool nor a result behind, not a
    // document with letters but without its result.
    EXPECT_THROW(LoadDocState(restored, bytes), CArchiveException);
    EXPECT_EQ(restored.GetPool(), nullptr);
    EXPECT_EQ(restored.GetRestrictionResult(), nullptr);
}

TEST_F(SavedWorkPartTest, APairCountBeyondTheRecordIsRefusedAndChangesNothing) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    std::vector<BYTE> bytes = StoreDocState(*doc);
    // The pair count sits before the 20 bytes of the multiplexing state.
    const std::size_t countAt = bytes.size() - 20 - 4;
    // A count that would ask for gigabytes if it were believed.
    bytes[countAt + 3] = 0xFF;
    // The target already holds other data. Comparing the pool pointer as well as the length shows
    // that the old pool was kept, not rebuilt. The document has no pairs, and the archive puts the
    // low byte first, so 0xFF in the fourth byte turns the count 0 into 0xFF000000.
    CSequenceDoc* target = MakeDoc(RepeatedLetters(60));
    CSequenceDataPool* before = target->GetPool();
    EXPECT_THROW(LoadDocState(*target, bytes), CArchiveException);
    EXPECT_EQ(target->GetPool(), before);
    EXPECT_EQ(target->GetPool()->GetSequenceLength(), 60);
}

}  // namespace
