/*
 * Checks how hybridization time viewers on two documents share settings. A changed analysis value
 * stays private to its viewer until Apply stores it in the document and, depending on the two
 * global flags, passes it to the global settings and the other document, whose viewer then
 * prepares again. The viewers are created directly through the factory and owned by the fixture.
 */
#include "analyses/strand_info/hybr_viewer.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/viewers/viewer_factory.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

constexpr WORD kReportViewer = 2;

class HybrViewerTest : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        // Registered before CreateAndOpen is called for this viewer type, and withdrawn in
        // TearDown so that the registration does not reach other tests.
        RegisterViewerClass("CHybrViewer", MakeViewer<CHybrViewer>);
        // A second document on a copy of the sample.
        const std::string copy = m_folder.File("other.seq");
        // The copy has a path of its own, so opening it gives a second document; the check below
        // makes sure it is not the first one again.
        std::filesystem::copy_file(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq", copy);
        m_other = dynamic_cast<CSequenceDoc*>(
            CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->OpenDocumentFile(copy.c_str()));
        ASSERT_NE(m_other, nullptr);
        ASSERT_NE(m_other, m_doc);
        m_here.reset(dynamic_cast<CHybrViewer*>(CDocViewer::CreateAndOpen(VT_HYBR_TIME, kReportViewer, m_doc)));
        m_there.reset(dynamic_cast<CHybrViewer*>(CDocViewer::CreateAndOpen(VT_HYBR_TIME, kReportViewer, m_other)));
        ASSERT_TRUE(m_here && m_there);
    }
    void TearDown() override {
        // The viewers go first, while the documents they were opened on are still there.
        m_here.reset();
        m_there.reset();
        RegisterViewerClass("CHybrViewer", nullptr);
        AnalysisWindowFixture::TearDown();
    }

    CSequenceDoc* m_other = nullptr;
    std::unique_ptr<CHybrViewer> m_here;
    std::unique_ptr<CHybrViewer> m_there;
};

TEST_F(HybrViewerTest, OpensOnTheDocumentSettings) {
    CString out;
    m_here->WriteReportBody(out);
    EXPECT_EQ(std::string(out),
              "DNA Length:       21nt.\n"
              "Concentration: 200.0nM\n"
              "               1.298\xC2\xB5g/ml\n"
              "T\xC2\xBD = 45.4 sec\n"
              "T  = 3 min 46.9 sec");
}

TEST_F(HybrViewerTest, AppliedLengthReachesTheOtherDocumentsUnlessAppliedToTheCurrentOnly) {
    // These flags let the entry travel: it must arrive in the document, the global settings, the
    // other document and the other viewer's analysis.
    m_global.m_applyToCurrent = 0;
    m_global.m_savePrefs = 1;
    ASSERT_TRUE(m_here->GetAnalysis().CommitLength(30));
    // The commit before it changed only the analysis; storing and passing on happen here.
    m_here->Apply();
    EXPECT_EQ(m_doc->GetParameters()->m_hybrFragmentLen, 30);
    EXPECT_EQ(m_global.m_hybrFragmentLen, 30);
    EXPECT_EQ(m_other->GetParameters()->m_hybrFragmentLen, 30);
    EXPECT_EQ(m_there->GetAnalysis().m_length, 30) << "1036 made the other window prepare again";

    m_global.m_applyToCurrent = 1;
    m_global.m_savePrefs = 0;
    // 50 nM becomes 50000 pM in this document. The others keep 200000 pM, that is the 200 nM they
    // opened with.
    ASSERT_TRUE(m_here->GetAnalysis().CommitMolar(50.0f));
    m_here->Apply();
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_hybrConc, 50000.0f);
    EXPECT_FLOAT_EQ(m_global.m_hybrConc, 200000.0f);
    EXPECT_FLOAT_EQ(m_other->GetParameters()->m_hybrConc, 200000.0f);
    EXPECT_FLOAT_EQ(m_there->GetAnalysis().m_molar, 200.0f);
}

TEST_F(HybrViewerTest, DnaRnaSwitchRecomputesTheMass) {
    const float dnaMass = m_here->GetAnalysis().m_mass;
    m_doc->OnToggleDnaRna();
    // Length and concentration are unchanged, so the difference can come only from the residue
    // mass. The viewer follows the document's switch without a call from the test.
    EXPECT_NE(m_here->GetAnalysis().m_mass, dnaMass);
}

}  // namespace
