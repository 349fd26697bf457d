#include "analyses/strands/fps_viewer.h"

#include <gtest/gtest.h>

#include "analyses/analysis_boxes.h"
#include "analyses/strands/fps_drawing.h"
#include "app/drawing/colors.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/dc.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

class FPSWindowTest : public AnalysisWindowFixture {
protected:
    // The report of a fresh computation on the document's pool.
    std::string Expected(ViewerType type) {
        FPSAnalysis analysis(type);
        analysis.Prepare(Pool());
        analysis.Compute();
        CString out;
        analysis.WriteReport(out);
        return std::string(out);
    }
};

TEST_F(FPSWindowTest, CommandOpensTheWindowWithItsTitleAndExtent) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    auto* viewer = Open<CFPSViewer>(ID_FPS_UPPER, VT_FPS_UPPER);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(Title(viewer).find("Upper Primer False Priming Sites"), std::string::npos) << Title(viewer);
    EXPECT_EQ(Body(viewer), Expected(VT_FPS_UPPER));
    auto* view = ViewOf<CFPSView>(viewer);
    ASSERT_NE(view, nullptr);
    CClientDC dc(view);
    EXPECT_EQ(view->GetExtent(), MeasureFPSWindow(&dc, viewer->GetAnalysis()));
    EXPECT_EQ(view->GetFirstListHeight(), MeasureSiteListHeight(&dc, viewer->GetAnalysis(), 0));
    // Scrolled, the picture moves up with its content: the first box below the first
    // header (its light blue strip) comes 40 pixels higher.
    ASSERT_GT(viewer->GetAnalysis().SiteCount(0), 0);
    const COLORREF strip = ColorByIndex(19);
    const int lh = MeasureListingFonts(&dc).m_title + 2;
    const int boxTop = 2 + 2 * lh + 10;
    viewer->GetFrame()->GetWidget()->resize(700, 500);
    QCoreApplication::processEvents();
    ASSERT_GT(view->GetScrollClientRect().Height(), boxTop + 10);
    view->Invalidate();
    view->UpdateWindow();
    EXPECT_EQ(dc.GetPixel(12, boxTop + 3), strip);
    view->ScrollToPosition(0, 40);
    view->Invalidate();
    view->UpdateWindow();
    CClientDC scrolled(view);
    EXPECT_EQ(scrolled.GetPixel(12, boxTop + 3 - 40), strip);
    EXPECT_NE(scrolled.GetPixel(12, boxTop + 3), strip);
    // The same command again brings the same window forward.
    EXPECT_EQ(Open<CFPSViewer>(ID_FPS_UPPER, VT_FPS_UPPER), viewer);
}

TEST_F(FPSWindowTest, FollowsItsOwnPrimerOnly) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    SetPrimer(CSequenceDataPool::kLower, 2400, 22);
    auto* viewer = Open<CFPSViewer>(ID_FPS_UPPER, VT_FPS_UPPER);
    ASSERT_NE(viewer, nullptr);
    const std::string before = Body(viewer);
    SetPrimer(CSequenceDataPool::kUpper, 300, 18);
    const std::string after = Body(viewer);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Expected(VT_FPS_UPPER));
    EXPECT_NE(after.find(":301U18"), std::string::npos);
    // Nor is the temperature: the sites are found by letters alone.
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    EXPECT_EQ(Body(viewer), after);

    // A Lower Primer change is not this window's.
    Pool().GetUpper()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kLower);
    EXPECT_EQ(m_doc->FindViewer(VT_FPS_UPPER), viewer);
    // Its own primer gone, the window closes.
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kUpper);
    EXPECT_EQ(m_doc->FindViewer(VT_FPS_UPPER), nullptr);
}

}  // namespace

namespace {

TEST_F(FPSWindowTest, SavedWorkKeepsTheWindowAndItsScrollPosition) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    auto* viewer = Open<CFPSViewer>(ID_FPS_UPPER, VT_FPS_UPPER);
    ASSERT_NE(viewer, nullptr);
    auto* view = ViewOf<CFPSView>(viewer);
    ASSERT_NE(view, nullptr);
    // A position well inside the range: the window opens at nearly its content's height.
    view->ScrollToPosition(0, 30);
    const std::string report = Body(viewer);
    RoundTrip();
    auto* again = dynamic_cast<CFPSViewer*>(m_doc->FindViewer(VT_FPS_UPPER));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Body(again), report);
    auto* againView = ViewOf<CFPSView>(again);
    ASSERT_NE(againView, nullptr);
    EXPECT_EQ(againView->GetPosition().y, 30);
}

}  // namespace
