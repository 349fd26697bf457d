#include "search/multiplex/primer_pairs_viewer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

#include "app/documents/sequence_doc.h"
#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/profile.h"
#include "search/search_windows.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

PrimerPairRecord Pair(LONG upper, LONG lower) {
    PrimerPairRecord r;
    r.m_upperPosition = upper;
    r.m_lowerPosition = lower;
    r.m_upperLength = r.m_lowerLength = 20;
    return r;
}

// Hears every broadcast of the document after the viewers that subscribed earlier.
struct Witness : CListener {
    std::vector<UINT> codes;
    void OnNotify(UINT code, void*) override { codes.push_back(code); }
};

// The sample sequence in a document, the global settings on their defaults with a
// settings file in a temporary folder, and the search's viewers registered.
class PairsViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global.SetDefaults(SG_ALL);
        SetGlobalParameters(&m_global);
        SetApplicationHub(&m_hub);
        m_savedStartup = GetStartupWindowList();
        GetStartupWindowList() = {};
        RegisterTestFrameMenu();
        RegisterSearchWindows();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_NUCLEIC_ACID));
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
        ASSERT_NE(m_doc, nullptr);
        for (const PrimerPairRecord& r : {Pair(300, 800), Pair(100, 900), Pair(100, 400)})
            m_doc->GetMultiplexedPairs().Add(r);
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        GetStartupWindowList() = m_savedStartup;
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
        AfxSetProfile(m_savedProfile);
    }
    // A list without a window: it hears the document like a window's viewer.
    CPrimerPairsViewer* OpenList(ViewerType type) {
        return dynamic_cast<CPrimerPairsViewer*>(CDocViewer::CreateAndOpen(type, 2, m_doc));
    }
    std::vector<LONG> Uppers() const {
        std::vector<LONG> order;
        const CPrimerPairArray& pairs = m_doc->GetMultiplexedPairs();
        for (LONG i = 0; i < pairs.GetSize(); ++i)
            order.push_back(pairs[i].m_upperPosition * 10000 + pairs[i].m_lowerPosition);
        return order;
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    CParameters m_global;
    CNotifier m_hub;
    StartupWindowList m_savedStartup{};
    CallLog m_log;
    ProbeApp m_app{m_log};
    CWnd* m_main = nullptr;
    CSequenceDoc* m_doc = nullptr;
};

TEST_F(PairsViewerTest, TheListIsSortedByTheApplicationsKeysAndANewOrderIsKept) {
    CPrimerPairsViewer* viewer = OpenList(VT_PAIRS_MULTIPLEXING);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Uppers(), (std::vector<LONG>{1000400, 1000900, 3000800}));
    viewer->SelectPair(1);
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
    m_doc->GetMultiplexedPairs().SetSize(1);
    list->PairsChanged();
    EXPECT_EQ(heard.codes, (std::vector<UINT>{NOTIFY_MPLX_PAIRS_CHANGED}));
    m_doc->GetMultiplexedPairs().RemoveAll();
    list->PairsChanged();  // deletes the list: its notifier lets the witness go
    EXPECT_TRUE(heard.GetNotifiers().IsEmpty());
}

}  // namespace
