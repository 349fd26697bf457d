// What the three form windows (PCR, hybridization time, concentrations) share: the
// frame never grows beyond the form.
#include <gtest/gtest.h>

#include "analyses/pcr_lcr/pcr_viewer.h"
#include "analyses/strand_info/conc_viewer.h"
#include "analyses/strand_info/hybr_viewer.h"
#include "app/viewers/child_frame.h"
#include "platform/ui/system.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

// Compares the size limits a form view reports for its frame with the size of the form itself.
class FormWindowTest : public AnalysisWindowFixture {
protected:
    // A failed ASSERT leaves only this helper, so the test still goes on to the next window; the
    // streamed command id tells which window failed.
    template <class Viewer, class View>
    void ExpectFrameNoLargerThanForm(UINT command, ViewerType type) {
        auto* viewer = Open<Viewer>(command, type);
        ASSERT_NE(viewer, nullptr) << command;
        View* view = ViewOf<View>(viewer);
        ASSERT_NE(view, nullptr) << command;
        // Zeroed, so a view that ignores the notification fails the size checks below.
        MINMAXINFO info{};
        NotifyRecord note;
        note.m_first = &info;
        view->SendMessage(WM_VIEWER_NOTIFY, NOTIFY_MIN_SIZE, reinterpret_cast<LPARAM>(&note));
        const CSize form = view->GetTotalSize();
        const LONG frame = 2 * GetSystemMetrics(SM_CXFRAME);
        EXPECT_EQ(info.ptMaxSize.x, form.cx + frame + 4) << command;
        EXPECT_EQ(info.ptMaxSize.y, form.cy + GetSystemMetrics(SM_CYCAPTION) + frame + 4) << command;
        // Maximizing and dragging the border are separate limits, and both must stop at the same
        // size.
        EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMaxSize.x) << command;
        EXPECT_EQ(info.ptMaxTrackSize.y, info.ptMaxSize.y) << command;
    }
};

TEST_F(FormWindowTest, TheFrameGrowsNoLargerThanTheForm) {
    // Both primers are set before the first window opens, so all three forms open on the same
    // pair.
    SetPrimer('U', 100, 20);
    SetPrimer('L', 400, 20);
    ExpectFrameNoLargerThanForm<CPCRViewer, CPCRView>(ID_PCR, VT_PCR);
    ExpectFrameNoLargerThanForm<CHybrViewer, CHybrView>(ID_HYBR_TIME, VT_HYBR_TIME);
    ExpectFrameNoLargerThanForm<CConcViewer, CConcView>(ID_CONCENTRATIONS, VT_CONCENTRATIONS);
}

}  // namespace
