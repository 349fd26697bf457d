/*
 * Drives the multiplexing viewer by direct calls on a document whose candidate tables are filled
 * by hand. SetUp leaves two upper candidates and a lower one; each test then opens a viewer, picks
 * with PickPrimer and checks the engine's level, the document's pairs or the codes a listener
 * receives. The pair array belongs to the document and is shared: the viewer's picks fill it, and
 * its deletion or reset empties it. The tests delete the multiplexing viewers they open, while the
 * pairs list closes itself once it is told that the array is empty.
 */
#include "search/multiplex/mplx_viewer.h"

#include <vector>

#include "search/engine/search_expert.h"
#include "search/multiplex/primer_pairs_viewer.h"
#include "tests/search/multiplex/search_document_fixture.h"

namespace {

struct PickWitness : CListener {
    std::vector<LONG> levels;
    std::vector<UINT> codes;
    void OnNotify(UINT code, void* record) override {
        codes.push_back(code);
        // Levels are read for this code alone: the record is cast only where it is known to be a
        // NotifyRecord whose second value is the new level.
        if (code == NOTIFY_MPLX_PICK)
            levels.push_back(static_cast<const NotifyRecord*>(record)->m_second);
    }
};

// Upper candidates at 100 and 200, a lower one at 600, on the whole sequence.
class MplxViewerTest : public SearchDocumentTest {
protected:
    void SetUp() override {
        SearchDocumentTest::SetUp();
        auto* search = dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert());
        ASSERT_NE(search, nullptr);
        // The last position where a whole primer fits: with 1000 letters and a length of 20, it is
        // 980.
        const LONG last = Pool().GetSequenceLength() - Pool().GetTarnuLength();
        search->m_upperStart = search->m_lowerStart = 0;
        search->m_upperEnd = search->m_lowerEnd = last;
        search->GetTable(0).RemoveAll();
        search->GetTable(1).RemoveAll();
        search->GetTable(0).Add(100);
        search->GetTable(0).Add(200);
        search->GetTable(1).Add(600);
    }
    CSequenceDataPool& Pool() { return *m_doc->GetPool(); }
    CMplxViewer* Open() { return OpenReportViewer<CMplxViewer>(VT_MULTIPLEXING); }
};

TEST_F(MplxViewerTest, PicksFillTheDocumentsPairsAndAnEmptiedListCloses) {
    CMplxViewer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->Engine().CurrentLevel(), 1);
    PickWitness witness;
    viewer->AddListener(&witness);
    ASSERT_TRUE(viewer->PickPrimer(100, 'U'));
    ASSERT_TRUE(viewer->PickPrimer(600, 'L'));
    // A new viewer is at level 1 and each pick raises it by one.
    EXPECT_EQ(witness.levels, (std::vector<LONG>{2, 3}));
    ASSERT_EQ(m_doc->GetMultiplexedPairs().GetSize(), 1);
    EXPECT_EQ(m_doc->GetMultiplexedPairs()[0].m_upperLength, WORD(Pool().GetTarnuLength()));
    EXPECT_GT(m_doc->GetMultiplexedPairs()[0].m_annealingTemp, 0);
    EXPECT_EQ(m_doc->GetMultiplexedPairSnapshot().m_upConc, m_doc->GetParameters()->m_upConc);
    EXPECT_FALSE(viewer->PickPrimer(700, 'L'));  // not a candidate

    auto* list = OpenReportViewer<CPrimerPairsViewer>(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(list, nullptr);
    PickWitness listWitness;
    list->AddListener(&listWitness);
    delete viewer;  // empties the pairs
    EXPECT_TRUE(m_doc->GetMultiplexedPairs().IsEmpty());
    // A list without a window is not the document's to find: told as a window's
    // list is, it closes.
    list->PairsChanged();
    // An empty notifier list shows that the viewer has gone, which is why the list is not deleted
    // here and its pointer must not be used again.
    EXPECT_TRUE(listWitness.GetNotifiers().IsEmpty());
}

TEST_F(MplxViewerTest, ATarnuLengthChangeReadsTheCandidatesAgain) {
    CMplxViewer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->PickPrimer(200, 'U'));
    ASSERT_TRUE(viewer->PickPrimer(600, 'L'));
    PickWitness witness;
    viewer->AddListener(&witness);
    NotifyRecord record;
    m_doc->Notify(NOTIFY_TARNU_LENGTH, &record);
    EXPECT_EQ(witness.codes, (std::vector<UINT>{NOTIFY_MPLX_RESET}));
    EXPECT_EQ(viewer->Engine().CurrentLevel(), 1);
    EXPECT_TRUE(m_doc->GetMultiplexedPairs().IsEmpty());
    EXPECT_TRUE(viewer->Engine().Picks('U').empty());
    delete viewer;
}

TEST_F(MplxViewerTest, TheSavedPartComesBackIntoAPreparedViewer) {
    CMplxViewer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->PickPrimer(100, 'U'));
    ASSERT_TRUE(viewer->PickPrimer(600, 'L'));
    CMemFile file;
    {
        // The inner block ends the archive, which flushes its buffer, before the bytes are read.
        CArchive ar(&file, CArchive::store);
        viewer->Serialize(ar);
    }
    const std::vector<LONG> picks = viewer->Engine().Picks('U');
    delete viewer;
    CMplxViewer* loaded = Open();
    ASSERT_NE(loaded, nullptr);
    CMemFile reading(file.Data());
    CArchive ar(&reading, CArchive::load);
    loaded->Serialize(ar);
    EXPECT_EQ(loaded->Engine().CurrentLevel(), 3);
    EXPECT_EQ(loaded->Engine().Picks('U'), picks);
    // Picks count from 1, so this is the second and last one.
    EXPECT_EQ(loaded->Engine().Pick(2), (MplxPickEntry{'L', 600}));
    EXPECT_EQ(loaded->Engine().LevelAt(100, 'U'), CMplxEngine::kPicked);
    delete loaded;
}

}  // namespace
