// The duplex and hairpin windows on the sample sequence, opened by their commands.
#include <gtest/gtest.h>

#include "analyses/strands/dimer_drawing.h"
#include "analyses/strands/dimer_viewer.h"
#include "analyses/strands/hairpin_drawing.h"
#include "analyses/strands/hairpin_viewer.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/dc.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

class StemWindowsTest : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
        SetPrimer(CSequenceDataPool::kLower, 2400, 22);
    }
};

TEST_F(StemWindowsTest, CurrentTarnuDuplexesOpenWithHostPaneAndBox) {
    auto* viewer = Open<CDimerViewer>(ID_DUPLEX_CURRENT, VT_DUPLEX_CURRENT);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(Title(viewer).find("Current Tarnu Duplexes"), std::string::npos) << Title(viewer);
    auto* host = ViewOf<CMainDimerView>(viewer);
    ASSERT_NE(host, nullptr);
    CDimerView* pane = host->GetDimerView();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetKey(), 'C');
    EXPECT_EQ(host->GetStemBox().GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(std::string(host->GetStemBox().GetCaption()), "Display Hairpin with 2 or more bp Stems");
    CClientDC dc(pane);
    EXPECT_EQ(pane->GetExtent(), MeasureDimerWindow(&dc, viewer->GetAnalysis(), Pool()));
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_CURRENT));

    // The box along the top, the pane below it over the rest.
    viewer->GetFrame()->GetWidget()->resize(600, 400);
    QCoreApplication::processEvents();
    CRect client;
    host->GetClientRect(&client);
    CRect box;
    host->GetStemBox().GetWindowRect(&box);
    host->ScreenToClient(&box);
    EXPECT_EQ(box, CRect(8, 0, 8 + client.Width(), 20));
    CRect place;
    pane->GetWindowRect(&place);
    host->ScreenToClient(&place);
    EXPECT_EQ(place, CRect(0, 22, client.Width(), client.Height()));
}

TEST_F(StemWindowsTest, UpperDuplexesFollowThePrimerAndTheTemperature) {
    auto* viewer = Open<CDimerViewer>(ID_DUPLEX_UPPER, VT_DUPLEX_UPPER);
    ASSERT_NE(viewer, nullptr);
    SetPrimer(CSequenceDataPool::kUpper, 3000, 24);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_UPPER));
    EXPECT_NE(Body(viewer).find(":3001U24"), std::string::npos);
    const std::string at25 = Body(viewer);
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    EXPECT_EQ(Body(viewer), DimerReport(VT_DUPLEX_UPPER));
    EXPECT_NE(Body(viewer), at25);
    // The pane was measured again.
    auto* pane = ViewOf<CMainDimerView>(viewer)->GetDimerView();
    CClientDC dc(pane);
    EXPECT_EQ(pane->GetExtent(), MeasureDimerWindow(&dc, viewer->GetAnalysis(), Pool()));
}

TEST_F(StemWindowsTest, CheckBoxTogglesTheMinimumStem) {
    auto* viewer = Open<CHairpinViewer>(ID_HAIRPIN_LOWER, VT_HAIRPIN_LOWER);
    ASSERT_NE(viewer, nullptr);
    auto* host = ViewOf<CMainHairpinView>(viewer);
    ASSERT_NE(host, nullptr);
    const int stemsAt3 = viewer->GetAnalysis().m_count;
    host->GetStemBox().Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->GetStemBox().GetCheck(), BST_CHECKED);
    EXPECT_EQ(viewer->GetMinStem(), 2);
    EXPECT_GT(viewer->GetAnalysis().m_count, stemsAt3);
    CHairpinView* pane = host->GetHairpinView();
    CClientDC dc(pane);
    EXPECT_EQ(pane->GetExtent(), MeasureHairpinWindow(&dc, viewer->GetAnalysis()));
    host->GetStemBox().Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->GetStemBox().GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(viewer->GetMinStem(), 3);
    EXPECT_EQ(viewer->GetAnalysis().m_count, stemsAt3);
}

TEST_F(StemWindowsTest, EmptyingThePrimerClosesItsWindows) {
    ASSERT_NE(Open<CHairpinViewer>(ID_HAIRPIN_UPPER, VT_HAIRPIN_UPPER), nullptr);
    ASSERT_NE(Open<CDimerViewer>(ID_DUPLEX_UPPER_LOWER, VT_DUPLEX_UPPER_LOWER), nullptr);
    ASSERT_NE(Open<CDimerViewer>(ID_DUPLEX_CURRENT, VT_DUPLEX_CURRENT), nullptr);
    Pool().GetUpper()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kUpper);
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_HAIRPIN_UPPER), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_DUPLEX_UPPER_LOWER), nullptr);
    EXPECT_NE(m_doc->FindViewer(VT_DUPLEX_CURRENT), nullptr) << "the current tarnu's window stays";
}

TEST_F(StemWindowsTest, SavedWorkKeepsTheMinimumStemAndTheBox) {
    auto* dimers = Open<CDimerViewer>(ID_DUPLEX_UPPER, VT_DUPLEX_UPPER);
    auto* hairpins = Open<CHairpinViewer>(ID_HAIRPIN_CURRENT, VT_HAIRPIN_CURRENT);
    ASSERT_TRUE(dimers && hairpins);
    ViewOf<CMainDimerView>(dimers)->GetStemBox().Click();
    ASSERT_EQ(dimers->GetMinStem(), 2);
    const std::string dimerBody = Body(dimers);
    const std::string hairpinBody = Body(hairpins);
    RoundTrip();
    auto* dimersAgain = dynamic_cast<CDimerViewer*>(m_doc->FindViewer(VT_DUPLEX_UPPER));
    auto* hairpinsAgain = dynamic_cast<CHairpinViewer*>(m_doc->FindViewer(VT_HAIRPIN_CURRENT));
    ASSERT_TRUE(dimersAgain && hairpinsAgain);
    EXPECT_EQ(dimersAgain->GetMinStem(), 2);
    EXPECT_EQ(hairpinsAgain->GetMinStem(), 3);
    EXPECT_EQ(ViewOf<CMainDimerView>(dimersAgain)->GetStemBox().GetCheck(), BST_CHECKED);
    EXPECT_EQ(ViewOf<CMainHairpinView>(hairpinsAgain)->GetStemBox().GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Body(dimersAgain), dimerBody);
    EXPECT_EQ(Body(hairpinsAgain), hairpinBody);
}

TEST_F(StemWindowsTest, UpperHairpinsFollowThePrimerAndTheTemperature) {
    auto* viewer = Open<CHairpinViewer>(ID_HAIRPIN_UPPER, VT_HAIRPIN_UPPER);
    ASSERT_NE(viewer, nullptr);
    // A primer of the sample that folds on itself.
    LONG index = -1;
    for (LONG at = 0; at + 40 < Pool().GetSequenceLength() && index < 0; at += 97) {
        SetPrimer(CSequenceDataPool::kUpper, at, 40);
        if (HairpinReport(VT_HAIRPIN_UPPER).find("1. Duplex length") != std::string::npos)
            index = at;
    }
    ASSERT_GE(index, 0) << "no primer of the sample has a stem";
    EXPECT_EQ(Body(viewer), HairpinReport(VT_HAIRPIN_UPPER));
    const std::string at25 = Body(viewer);
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    EXPECT_EQ(Body(viewer), HairpinReport(VT_HAIRPIN_UPPER));
    EXPECT_NE(Body(viewer), at25);
    auto* pane = ViewOf<CMainHairpinView>(viewer)->GetHairpinView();
    CClientDC dc(pane);
    EXPECT_EQ(pane->GetExtent(), MeasureHairpinWindow(&dc, viewer->GetAnalysis()));
}

}  // namespace
