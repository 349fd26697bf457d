/*
 * Checks that the composition windows keep up with the document. Fresh computes a report straight
 * from the pool, and Report takes the one an open viewer holds; equal texts after a change mean
 * that the viewer has recomputed. The tests move the position, change primers and lengths, measure
 * the boxes of the view and reopen saved work.
 */
#include "analyses/strand_info/composition_viewer.h"

#include <gtest/gtest.h>

#include "tests/analyses/analysis_window_fixture.h"

namespace {

class CompositionWindowTest : public AnalysisWindowFixture {
protected:
    // Uses no viewer, so its text cannot contain stale values.
    std::string Fresh(ViewerType type) {
        CompositionAnalysis analysis;
        analysis.m_key = CompositionAnalysis::KeyOfType(type);
        analysis.Prepare(Pool());
        analysis.Compute(Pool());
        CString out;
        analysis.WriteReport(out, Pool());
        return std::string(out);
    }
    static std::string Report(const CCompositionViewer* viewer) {
        CString out;
        viewer->WriteReportBody(out);
        return std::string(out);
    }
    // Goes through the document and not the pool, then processes the events so that open windows
    // are up to date on return.
    void SetTarnuLength(std::int16_t length) {
        m_doc->SetTarnuLength(length, FALSE);
        QCoreApplication::processEvents();
    }
};

TEST_F(CompositionWindowTest, CurrentTarnuOpensFromItsCommandAndFollowsThePosition) {
    auto* viewer = Open<CCompositionViewer>(ID_COMP_CURRENT, VT_COMP_CURRENT);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Title(viewer), "sample.seq - Current Tarnu Composition");
    EXPECT_EQ(Report(viewer), Fresh(VT_COMP_CURRENT));
    m_doc->SetCurrentPosition(1500, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Report(viewer), Fresh(VT_COMP_CURRENT));
    // The position is zero-based in the call and one-based in the report, so 1500 appears as 1501.
    EXPECT_NE(Report(viewer).find("Current Tarnu 21-mer [1501]"), std::string::npos) << Report(viewer);
    // A salt change leaves the 1 M values alone.
    const std::string before = Report(viewer);
    // Works on a copy and updates its derived values before handing it to the document, so that
    // the settings arrive consistent.
    CParameters changed = *m_doc->GetParameters();
    changed.m_mnvConc = 50.0f;
    changed.UpdateDerivedValues();
    m_doc->ApplyNonSearchSettingsFrom(changed);
    EXPECT_EQ(Report(viewer), before);
}

// The product covers 1500 + 22 - 1200 = 322 letters. Its window needs both primers, each primer
// window needs its own, and the sequence window needs neither. Comparing with the old pointers
// shows that the surviving windows were not replaced.
TEST_F(CompositionWindowTest, PrimerWindowsFollowTheirOwnSlotAndClose) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    SetPrimer(CSequenceDataPool::kLower, 1500, 22);
    auto* upper = Open<CCompositionViewer>(ID_COMP_UPPER, VT_COMP_UPPER);
    auto* product = Open<CCompositionViewer>(ID_COMP_PRODUCT, VT_COMP_PRODUCT);
    auto* sequence = Open<CCompositionViewer>(ID_COMP_SEQUENCE, VT_COMP_SEQUENCE);
    ASSERT_TRUE(upper && product && sequence);
    EXPECT_EQ(Title(product), "sample.seq - PCR Product Composition");
    EXPECT_EQ(Report(product), Fresh(VT_COMP_PRODUCT));
    EXPECT_NE(Report(product).find("Amplified Product [322 bp]"), std::string::npos) << Report(product);

    SetPrimer(CSequenceDataPool::kUpper, 1000, 25);
    EXPECT_EQ(Report(upper), Fresh(VT_COMP_UPPER));
    EXPECT_EQ(Report(product), Fresh(VT_COMP_PRODUCT));

    // The Lower Primer gone: the product window closes, the Upper Primer's stays.
    Pool().GetLower()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kLower);
    EXPECT_EQ(m_doc->FindViewer(VT_COMP_PRODUCT), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_COMP_UPPER), upper);
    Pool().GetUpper()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kUpper);
    EXPECT_EQ(m_doc->FindViewer(VT_COMP_UPPER), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_COMP_SEQUENCE), sequence);
}

// Measures the boxes in text lines of height L plus 7 pixels. The composition box has a heading
// and two sums besides its letter rows, so four letters make 7 + 7 * L. The view stays the same
// while the length changes.
TEST_F(CompositionWindowTest, BoxesFollowTheLettersAndTheLength) {
    SetTarnuLength(49);
    auto* viewer = Open<CCompositionViewer>(ID_COMP_CURRENT, VT_COMP_CURRENT);
    ASSERT_NE(viewer, nullptr);
    auto* view = ViewOf<CCompositionView>(viewer);
    ASSERT_NE(view, nullptr);
    const int L = view->GetLineHeight();
    ASSERT_GT(L, 2);
    const int rows = viewer->GetAnalysis().LetterRows();
    EXPECT_EQ(view->GetCompositionBox().Height(), 7 + L * (3 + rows));
    const int tm49 = view->GetTmBox().Height();

    SetTarnuLength(50);
    EXPECT_EQ(view->GetTmBox().Height(), tm49 - L) << "no Wallace line from 50 letters";
    EXPECT_FALSE(view->GetMismatchBox().IsRectEmpty());

    SetTarnuLength(60);
    // Without a Td there is no mismatch box, so the extent ends 8 pixels below the salt box. That
    // box has ten lines, as in the report: two of title, one of column headings and seven
    // strengths.
    EXPECT_TRUE(view->GetMismatchBox().IsRectEmpty());
    EXPECT_EQ(view->GetExtent().cy, view->GetSaltBox().bottom + 8);
    EXPECT_EQ(view->GetSaltBox().Height(), 7 + 10 * L);
}

TEST_F(CompositionWindowTest, SavedWorkReopensTheWindow) {
    auto* viewer = Open<CCompositionViewer>(ID_COMP_SEQUENCE, VT_COMP_SEQUENCE);
    ASSERT_NE(viewer, nullptr);
    // Taken as a string before the round trip, because the old viewer is not used after it.
    const std::string report = Report(viewer);
    RoundTrip();
    auto* again = dynamic_cast<CCompositionViewer*>(m_doc->FindViewer(VT_COMP_SEQUENCE));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Report(again), report);
    EXPECT_EQ(Title(again), "sample.seq - Sequence Composition");
}

}  // namespace
