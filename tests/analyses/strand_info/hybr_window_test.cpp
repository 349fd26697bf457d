/*
 * Checks the hybridization time window from the outside: texts in its controls, the analysis
 * behind them and the settings of the document. An entry is taken by CommitEdit or by moving the
 * focus; a good one updates analysis, settings and every dependent text, a bad one gives a message
 * and restores the old text. Saving and reloading must bring back the entries and the scroll
 * position, and for that the form has to be larger than its frame.
 */
#include "analyses/strand_info/hybr_viewer.h"

#include <gtest/gtest.h>

#include "chemistry/common/error_code.h"
#include "platform/ui/edit.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/message_box_recorder.h"

#include <QWidget>

namespace {

class HybrWindowTest : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        m_viewer = Open<CHybrViewer>(ID_HYBR_TIME, VT_HYBR_TIME);
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CHybrView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    std::string Text(UINT id) { return std::string(m_view->GetDlgItemText(static_cast<int>(id))); }
    // Types the text into the edit and takes it, as leaving the edit does.
    void Enter(UINT id, const char* text) {
        // The text is set without giving the edit the focus, so the commit on the next line is the
        // only thing that takes the entry.
        m_view->SetDlgItemText(static_cast<int>(id), text);
        m_view->CommitEdit(id);
        QCoreApplication::processEvents();
    }

    CHybrViewer* m_viewer = nullptr;
    CHybrView* m_view = nullptr;
};

TEST_F(HybrWindowTest, OpensWithTheSettingsShown) {
    EXPECT_NE(Title(m_viewer).find("Hybridization Time"), std::string::npos) << Title(m_viewer);
    EXPECT_EQ(Text(CHybrView::kLengthEdit), "21");
    EXPECT_EQ(Text(CHybrView::kMolarEdit), "200.0");
    EXPECT_EQ(Text(CHybrView::kMolarUnit), "nM");
    // 1298 ng/ml has passed 1000 and is shown in ug/ml, while 200 nM keeps the smaller unit.
    EXPECT_EQ(Text(CHybrView::kMassEdit), "1.298");
    EXPECT_EQ(Text(CHybrView::kMassUnit), "\xC2\xB5g/ml");
    EXPECT_EQ(Text(CHybrView::kHalfTime), "= 45.4 sec");
    EXPECT_EQ(Text(CHybrView::kTotalTime), "= 3 min 46.9 sec");
}

TEST_F(HybrWindowTest, EnteredMolarValueChangesTheUnitAndTheSettings) {
    Enter(CHybrView::kMolarEdit, "2500");
    EXPECT_FLOAT_EQ(m_viewer->GetAnalysis().m_molar, 2500.0f);
    EXPECT_EQ(Text(CHybrView::kMolarEdit), "2.5");
    EXPECT_EQ(Text(CHybrView::kMolarUnit), "\xC2\xB5M");
    // The settings hold pM: 2500 nM x 1000.
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_hybrConc, 2.5e6f);
    // At a fixed length the half time falls as the concentration rises: 45.38 x 200 / 2500 = 3.63
    // seconds.
    EXPECT_EQ(Text(CHybrView::kHalfTime), "= 3.6 sec");
}

TEST_F(HybrWindowTest, RefusedEntriesLeaveEverythingAsItWas) {
    // Collects the messages of both refusals, so the counts 1 and 2 show that each bad entry gives
    // exactly one.
    MessageBoxRecorder boxes;
    Enter(CHybrView::kLengthEdit, "5");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("Choose value greater or equal to 12"), std::string::npos)
        << boxes.Calls()[0].text;
    EXPECT_EQ(Text(CHybrView::kLengthEdit), "21");
    // Text, analysis and settings are checked separately, since a refused value must not get
    // through to any of the three.
    EXPECT_EQ(m_viewer->GetAnalysis().m_length, 21);
    EXPECT_EQ(m_doc->GetParameters()->m_hybrFragmentLen, 21);
    EXPECT_EQ(GetErrorCode(), 0) << "no error left pending to block the next entry";

    Enter(CHybrView::kMassEdit, "0");
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_NE(boxes.Calls()[1].text.find("Choose value greater than"), std::string::npos) << boxes.Calls()[1].text;
    EXPECT_EQ(Text(CHybrView::kMassEdit), "1.298");

    // A good entry after them is taken.
    Enter(CHybrView::kLengthEdit, "42");
    EXPECT_EQ(m_doc->GetParameters()->m_hybrFragmentLen, 42);
    // Twice the length at the same concentration gives twice the mass. The result is 2.595 and not
    // 2 x 1.298 = 2.596 because the unrounded mass is doubled.
    EXPECT_EQ(Text(CHybrView::kMassEdit), "2.595");
}

TEST_F(HybrWindowTest, LeavingAnEditTakesItsEntry) {
    auto* length = dynamic_cast<CEdit*>(m_view->GetDlgItem(CHybrView::kLengthEdit));
    auto* molar = dynamic_cast<CEdit*>(m_view->GetDlgItem(CHybrView::kMolarEdit));
    ASSERT_TRUE(length && molar);
    // The frame is activated and the focus event processed before the text is set, so that the
    // later move to the other edit is a real loss of focus.
    m_viewer->GetFrame()->MDIActivate();
    length->SetFocus();
    QCoreApplication::processEvents();
    length->SetWindowText("30");
    molar->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_viewer->GetAnalysis().m_length, 30);
}

TEST_F(HybrWindowTest, PrimersAndTheTemperatureLeaveTheTimes) {
    const std::string half = Text(CHybrView::kHalfTime);
    const std::string total = Text(CHybrView::kTotalTime);
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    // The first call sets a primer and this one moves and lengthens it, so both kinds of change
    // are covered. The times depend on fragment length and concentration, neither of which a
    // primer or the temperature touches.
    SetPrimer(CSequenceDataPool::kUpper, 3000, 24);
    m_doc->GetParameters()->m_degrC = 60;
    m_doc->RebuildScoreTables(FALSE, TRUE);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(CHybrView::kHalfTime), half);
    EXPECT_EQ(Text(CHybrView::kTotalTime), total);
    EXPECT_EQ(m_viewer->GetAnalysis().m_length, 21);
}

TEST_F(HybrWindowTest, SavedWorkKeepsTheWindowItsEntriesAndItsScrollPosition) {
    Enter(CHybrView::kLengthEdit, "42");
    // A frame smaller than the form, so that the form scrolls.
    m_viewer->GetFrame()->GetWidget()->resize(120, 90);
    // The new frame size has to take effect before scrolling, or there would be no range to scroll
    // in.
    QCoreApplication::processEvents();
    m_view->ScrollToPosition(CPoint(0, 25));
    const CPoint position = m_view->GetScrollPosition();
    // Makes sure that the form did scroll; at 0 the final comparison would also pass if the
    // position were never saved.
    ASSERT_GT(position.y, 0);
    const std::string half = Text(CHybrView::kHalfTime);
    RoundTrip();
    // Viewer and view are fetched again because the round trip reloads the work, and the earlier
    // pointers must not be used after it.
    m_viewer = dynamic_cast<CHybrViewer*>(m_doc->FindViewer(VT_HYBR_TIME));
    ASSERT_NE(m_viewer, nullptr);
    m_view = ViewOf<CHybrView>(m_viewer);
    ASSERT_NE(m_view, nullptr);
    EXPECT_EQ(Text(CHybrView::kLengthEdit), "42");
    EXPECT_EQ(Text(CHybrView::kHalfTime), half);
    EXPECT_EQ(m_view->GetScrollPosition(), position);
}

}  // namespace

// A focus gain that is no Tab (a click, the window coming back) leaves the caret
// where it is; Tab selects the whole entry.
TEST_F(HybrWindowTest, OnlyTabSelectsAFieldsText) {
    auto* length = dynamic_cast<CEdit*>(m_view->GetDlgItem(CHybrView::kLengthEdit));
    auto* molar = dynamic_cast<CEdit*>(m_view->GetDlgItem(CHybrView::kMolarEdit));
    ASSERT_TRUE(length && molar);
    m_viewer->GetFrame()->MDIActivate();
    molar->SetFocus();
    QCoreApplication::processEvents();
    int start = -1;
    int end = -1;
    molar->GetSel(start, end);
    EXPECT_EQ(start, end);
    // The focus has to leave the concentration edit first, because an edit that already has the
    // focus would not gain it again.
    length->SetFocus();
    QCoreApplication::processEvents();
    // Set on the Qt widget itself, since the reason for the focus change is what decides about the
    // selection and the SetFocus calls above pass none.
    molar->GetWidget()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    molar->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, static_cast<int>(molar->GetWindowText().GetLength()));
}
