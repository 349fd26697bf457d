/*
 * Runs the list of primer pairs without a window, on a document that holds three pairs. Opening
 * the list or giving it new keys reorders the document's own array, and a selection reaches the
 * document's primer pool. The later tests follow notifications through the list to its own
 * listeners, including the case where the list deletes itself on the way. A list that is expected
 * to stay open is deleted by its test.
 */
#include "search/multiplex/primer_pairs_viewer.h"

#include <vector>

#include "tests/search/multiplex/search_document_fixture.h"

namespace {

PrimerPairRecord Pair(LONG upper, LONG lower) {
    PrimerPairRecord r;
    r.m_upperPosition = upper;
    r.m_lowerPosition = lower;
    r.m_upperLength = r.m_lowerLength = 20;
    return r;
}

class PairsViewerTest : public SearchDocumentTest {
protected:
    void SetUp() override {
        SearchDocumentTest::SetUp();
        // Added out of order, so that a sorted array proves the list did the sorting.
        for (const PrimerPairRecord& r : {Pair(300, 800), Pair(100, 900), Pair(100, 400)})
            m_doc->GetMultiplexedPairs().Add(r);
    }
    CPrimerPairsViewer* OpenList(ViewerType type) { return OpenReportViewer<CPrimerPairsViewer>(type); }
    // Reads the document's array, not the viewer, because the sort happens in place there.
    std::vector<LONG> Uppers() const {
        std::vector<LONG> order;
        const CPrimerPairArray& pairs = m_doc->GetMultiplexedPairs();
        for (LONG i = 0; i < pairs.GetSize(); ++i)
            order.push_back(pairs[i].m_upperPosition * 10000 + pairs[i].m_lowerPosition);
        return order;
    }
};

TEST_F(PairsViewerTest, TheListIsSortedByTheApplicationsKeysAndANewOrderIsKept) {
    CPrimerPairsViewer* viewer = OpenList(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Uppers(), (std::vector<LONG>{1000400, 1000900, 3000800}));
    viewer->SelectPair(1);
    // Longest product first: 900 - 100 + 20 = 820, then 520 for 300/800 and 320 for 100/400. The
    // selected 100/900 therefore moves from index 1 to 0.
    const PairSortKeys byProduct = {0xFF, 0, 0, 1, 0, 0};
    viewer->SetSortOrder(byProduct);
    EXPECT_EQ(Uppers(), (std::vector<LONG>{1000900, 3000800, 1000400}));
    EXPECT_EQ(viewer->GetSelected(), 0);  // the selected pair moved with the sort
    EXPECT_EQ(GetGlobalParameters()->m_sortPairs, byProduct);
    delete viewer;
}

TEST_F(PairsViewerTest, ChoosingAPairMakesItTheDocumentsPrimers) {
    MessageBoxRecorder boxes;  // this program has no PCR window registered
    CPrimerPairsViewer* viewer = OpenList(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(viewer, nullptr);
    viewer->SelectPair(2);
    // Lets any events the selection queued run before the pool is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_doc->GetPool()->GetUpper()->GetCurrent().m_position, 300);
    EXPECT_EQ(m_doc->GetPool()->GetLower()->GetCurrent().m_position, 800);
    viewer->SelectPair(7);  // past a list that shrank
    EXPECT_EQ(viewer->GetSelected(), -1);
    delete viewer;
}

// The list closes while the document broadcasts; the listeners after it still hear it.
TEST_F(PairsViewerTest, TheMultiplexingListClosesDuringABroadcastAndTheOthersStillHearIt) {
    CPrimerPairsViewer* list = OpenList(VT_PAIRS_MULTIPLEXING);
    CPrimerPairsViewer* search = OpenList(VT_PRIMER_PAIRS);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(search, nullptr);
    // The first is added to the document after both lists, so it is called after them; the second
    // listens to the closing list itself.
    Witness witness, listsOwn;
    m_doc->AddListener(&witness);
    list->AddListener(&listsOwn);
    NotifyRecord record;
    m_doc->Notify(NOTIFY_PCR_PARAMS, &record);
    EXPECT_EQ(witness.codes, (std::vector<UINT>{NOTIFY_PCR_PARAMS}));
    EXPECT_TRUE(listsOwn.GetNotifiers().IsEmpty());  // the list is gone
    EXPECT_TRUE(listsOwn.codes.empty());
    // The search's list stays: it hears the next code too.
    Witness after;
    // Listens to the remaining list, not to the document, so a code arriving here was passed on by
    // that list.
    search->AddListener(&after);
    m_doc->Notify(NOTIFY_NUMBERING_CHANGED, &record);
    EXPECT_EQ(after.codes, (std::vector<UINT>{NOTIFY_NUMBERING_CHANGED}));
    delete search;
}

TEST_F(PairsViewerTest, AnEmptiedMultiplexingListCloses) {
    CPrimerPairsViewer* list = OpenList(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(list, nullptr);
    Witness heard;
    list->AddListener(&heard);
    // One pair left is enough to keep the list open, and it reports the change.
    m_doc->GetMultiplexedPairs().SetSize(1);
    list->PairsChanged();
    EXPECT_EQ(heard.codes, (std::vector<UINT>{NOTIFY_MPLX_PAIRS_CHANGED}));
    m_doc->GetMultiplexedPairs().RemoveAll();
    list->PairsChanged();  // deletes the list: its notifier lets the witness go
    EXPECT_TRUE(heard.GetNotifiers().IsEmpty());
}

}  // namespace
