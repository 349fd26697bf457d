/*
 * Drives the concentrations window as a user would and checks the texts shown, the values in the
 * viewer's analysis and the settings stored in the document. An entry goes from an edit through
 * Enter, Tab, a focus change or CommitEdit into the analysis, and from there into the document's
 * parameters and, depending on two global flags, into the global settings and other documents.
 * Focus and notifications run through the Qt event queue, so the tests process events before they
 * look at results. Refused entries are told apart by message boxes and by a counter of beeps.
 */
#include "analyses/strand_info/conc_viewer.h"

#include <gtest/gtest.h>

#include "chemistry/common/error_code.h"
#include "chemistry/common/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/system.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// At namespace scope because CountBeep is a plain function with no test object to count in. SetUp
// has to reset it, since it outlives each test.
int g_beeps = 0;
void CountBeep(UINT) {
    ++g_beeps;
}

class ConcWindowTest : public AnalysisWindowFixture {
protected:
    // The beep sink goes in before the window opens, so beeps during opening count too. A failed
    // ASSERT in OpenWindow only leaves that function, but GoogleTest then skips the test body, so
    // tests can use both pointers unchecked.
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        g_beeps = 0;
        m_previousBeep = SetMessageBeepSink(CountBeep);
        OpenWindow();
    }
    // The earlier sink is put back so that later tests in the same process do not beep into this
    // counter.
    void TearDown() override {
        SetMessageBeepSink(m_previousBeep);
        AnalysisWindowFixture::TearDown();
    }
    void OpenWindow() {
        m_viewer = Open<CConcViewer>(ID_CONCENTRATIONS, VT_CONCENTRATIONS);
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CConcView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    std::string Text(UINT id) { return std::string(m_view->GetDlgItemText(static_cast<int>(id))); }
    // Gives null when the control is not an edit.
    CEdit* Edit(UINT id) { return dynamic_cast<CEdit*>(m_view->GetDlgItem(static_cast<int>(id))); }
    bool Enabled(UINT id) { return m_view->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    // Focus into the edit, its text replaced, as the user types it.
    void Type(UINT id, const char* text) {
        m_viewer->GetFrame()->MDIActivate();
        Edit(id)->SetFocus();
        QCoreApplication::processEvents();
        Edit(id)->SetWindowText(text);
    }
    // Refers to the viewer's current values, so a test that needs an earlier value copies it to a
    // local first.
    const ConcAnalysis& Values() { return m_viewer->GetAnalysis(); }

    CConcViewer* m_viewer = nullptr;
    CConcView* m_view = nullptr;
    MessageBeepSink m_previousBeep = nullptr;
};

TEST_F(ConcWindowTest, OpensWithTheDocumentsSettings) {
    EXPECT_EQ(Title(m_viewer), "sample.seq - Concentrations");
    EXPECT_EQ(Text(CConcView::kODEdit), "1.0");
    EXPECT_EQ(Text(CConcView::kConcentrationEdit), "10.0");
    EXPECT_EQ(Text(CConcView::kConcentrationUnit), "\xC2\xB5M");
    EXPECT_NE(Text(CConcView::kPerODTexts[CSK_CURRENT_PLUS]).find(" nmol/OD, "), std::string::npos);
    // A strand that does not exist has an empty text and a disabled button; no primers are set
    // when the window opens.
    EXPECT_EQ(Text(CConcView::kPerODTexts[CSK_UPPER]), "");
    EXPECT_FALSE(Enabled(CConcView::kStrandButtons[CSK_UPPER]));
    EXPECT_FALSE(Enabled(CConcView::kStrandButtons[CSK_PRODUCT]));
    EXPECT_TRUE(Enabled(CConcView::kStrandButtons[CSK_SEQUENCE]));
    CString expected;
    // The expected text comes from the formatter itself, since the amount depends on the tarnu in
    // the sample file. The check is that the edit shows the analysis value, not what that value
    // is.
    WORD unit = 1;
    FormatQuantity(expected, Values().m_amount, unit);
    EXPECT_EQ(Text(CConcView::kAmountEdit), std::string(expected));
}

// Goes through the three ways of leaving an edit in one window, so each step starts from the units
// and values left by the one before.
TEST_F(ConcWindowTest, EnterTabAndFocusLossTakeTheEntry) {
    const float od = Values().m_od;
    // Enter.
    Type(CConcView::kVolumeEdit, "1000");
    PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    // The 1000 is taken in uL, the unit shown when it was typed. The refresh then shows the same
    // volume as 1.0 mL, and that unit applies to the next entry.
    EXPECT_FLOAT_EQ(Values().m_volume, 1000.0f);
    EXPECT_EQ(Text(CConcView::kVolumeEdit), "1.0");
    EXPECT_EQ(Text(CConcView::kVolumeUnit), "mL");
    EXPECT_GT(Values().m_od, od) << "constant concentration: more volume, more OD";
    // Typing 2 where mL is shown means 2 mL.
    Type(CConcView::kVolumeEdit, "2");
    PressKey(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(Values().m_volume, 2000.0f);
    // Tab into the next edit selects its whole text.
    ASSERT_EQ(CWnd::GetFocus(), Edit(CConcView::kConcentrationEdit));
    int start = -1;
    int end = -1;
    Edit(CConcView::kConcentrationEdit)->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The end of a selection lies one past its last character, so 0 to the text length covers the
    // whole entry.
    EXPECT_EQ(end, static_cast<int>(Text(CConcView::kConcentrationEdit).size()));
    // Focus moved by a click elsewhere.
    Type(CConcView::kODEdit, "3");
    Edit(CConcView::kMassEdit)->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(Values().m_od, 3.0f);
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_od, 3.0f);
    // Both sides are in nM, although the field may show uM: the 10.0 uM at opening is 10000 here.
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_solution, Values().m_concentration);
    EXPECT_EQ(g_beeps, 0);
}

TEST_F(ConcWindowTest, BadValuesAreRefusedAndTheOldOnesComeBack) {
    // Stands in place before the first bad entry, so that the message is recorded and can be
    // counted and read.
    MessageBoxRecorder boxes;
    const std::string amount = Text(CConcView::kAmountEdit);
    const float od = Values().m_od;
    Type(CConcView::kAmountEdit, "0");
    // Calls the commit directly, so exactly one attempt is made and one message expected, with no
    // key or focus change that could cause another.
    m_view->CommitEdit(CConcView::kAmountEdit);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("Choose value greater than 0.000000."), std::string::npos)
        << boxes.Calls()[0].text;
    EXPECT_EQ(Text(CConcView::kAmountEdit), amount);
    EXPECT_FLOAT_EQ(Values().m_od, od);
    // The refusal must not leave an error code set once the message has been shown.
    EXPECT_EQ(GetErrorCode(), 0);

    // So small that the mass would show as 0: a beep, no message.
    Type(CConcView::kAmountEdit, "0.00000000000001");
    m_view->CommitEdit(CConcView::kAmountEdit);
    EXPECT_EQ(g_beeps, 1);
    // The count is still the one from the zero entry, which shows that this refusal took the other
    // path, with a beep alone.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Text(CConcView::kAmountEdit), amount);
    EXPECT_FLOAT_EQ(Values().m_od, od);
}

TEST_F(ConcWindowTest, ChosenPrimerGoneSwitchesToTheTarnu) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    EXPECT_TRUE(Enabled(CConcView::kStrandButtons[CSK_UPPER]));
    // The click has to change both the analysis and the stored setting, as the two checks after it
    // show.
    dynamic_cast<CButton*>(m_view->GetDlgItem(static_cast<int>(CConcView::kStrandButtons[CSK_UPPER])))->Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Values().m_strandKind, CSK_UPPER);
    EXPECT_EQ(m_doc->GetParameters()->m_concSeq, CSK_UPPER);
    Pool().GetUpper()->Clear();
    // Clearing the primer in the pool is a change of data only; this notification is what makes
    // the window look again and fall back to the tarnu.
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kUpper);
    EXPECT_EQ(Values().m_strandKind, CSK_CURRENT_PLUS);
    EXPECT_FALSE(Enabled(CConcView::kStrandButtons[CSK_UPPER]));
    EXPECT_EQ(Text(CConcView::kPerODTexts[CSK_UPPER]), "");
}

TEST_F(ConcWindowTest, ConstantButtonsChangeTheSettingOnly) {
    dynamic_cast<CButton*>(m_view->GetDlgItem(static_cast<int>(CConcView::kConstantVolume)))->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Values().m_constantVolume, 1);
    EXPECT_EQ(m_doc->GetParameters()->m_constVol, 1);
    // Read after the click, so the ratio below measures the OD entry alone. The OD is 1.0 at
    // opening, so typing 2 doubles it, and at constant volume the concentration doubles with it.
    const float concentration = Values().m_concentration;
    Type(CConcView::kODEdit, "2");
    PressKey(Qt::Key_Return);
    EXPECT_FLOAT_EQ(Values().m_concentration, 2 * concentration);
}

TEST_F(ConcWindowTest, ChangeRuleReachesTheGlobalSettingsAndTheOtherDocuments) {
    CSequenceDoc* first = m_doc;
    // With savePrefs on and applyToCurrent off, an entry goes to the document, the global settings
    // and the other open document. The second half swaps both flags, and the entry stays in the
    // first document.
    m_global.m_savePrefs = TRUE;
    m_global.m_applyToCurrent = FALSE;
    auto* second = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                   ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
    ASSERT_NE(second, nullptr);
    // Open works on m_doc, so it points to the second document for this one call and is set back
    // before the first window is used again.
    m_doc = second;
    auto* other = Open<CConcViewer>(ID_CONCENTRATIONS, VT_CONCENTRATIONS);
    ASSERT_NE(other, nullptr);
    m_doc = first;
    // The field shows uM, so 250 is stored as 250000 nM.
    Type(CConcView::kConcentrationEdit, "250");
    PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(first->GetParameters()->m_solution, 250000.0f);
    EXPECT_FLOAT_EQ(m_global.m_solution, 250000.0f);
    EXPECT_FLOAT_EQ(second->GetParameters()->m_solution, 250000.0f);
    EXPECT_FLOAT_EQ(other->GetAnalysis().m_concentration, 250000.0f) << "the other window re-reads its settings";

    m_global.m_applyToCurrent = TRUE;
    m_global.m_savePrefs = FALSE;
    Type(CConcView::kConcentrationEdit, "100");
    PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(first->GetParameters()->m_solution, 100000.0f);
    // Still the value from the first entry: neither the global settings nor the second document
    // may see the 100 uM.
    EXPECT_FLOAT_EQ(m_global.m_solution, 250000.0f);
    EXPECT_FLOAT_EQ(second->GetParameters()->m_solution, 250000.0f);
}

TEST_F(ConcWindowTest, ReportAndSavedWork) {
    const std::string report = [&] {
        CString out;
        m_viewer->WriteReportBody(out);
        return std::string(out);
    }();
    // A reverse search limited to position 0 can match only at the start, so this means the report
    // begins with the plus strand.
    EXPECT_EQ(report.rfind("Current +Tarnu: ", 0), 0u);
    RoundTrip();
    // The viewer is looked up again because the round trip reloads the work; the pointers taken in
    // SetUp are not used after it.
    auto* again = dynamic_cast<CConcViewer*>(m_doc->FindViewer(VT_CONCENTRATIONS));
    ASSERT_NE(again, nullptr);
    CString out;
    again->WriteReportBody(out);
    EXPECT_EQ(std::string(out), report);
}

}  // namespace

// Only Tab selects a field's whole text; focus that comes otherwise (a click, the
// window coming back to the front) leaves the caret where it is. A field that gets
// the focus outside the part of the form shown is scrolled into view.
TEST_F(ConcWindowTest, FocusSelectsOnlyByTabAndScrollsTheFieldIntoView) {
    m_viewer->GetFrame()->MDIActivate();
    CEdit* od = Edit(CConcView::kODEdit);
    // The field lowest in the form.
    CEdit* last = nullptr;
    // Screen coordinates grow downwards, so the largest bottom edge belongs to the lowest field.
    LONG lowest = -1;
    for (const UINT id : {CConcView::kODEdit, CConcView::kMassEdit, CConcView::kAmountEdit, CConcView::kVolumeEdit,
                          CConcView::kConcentrationEdit}) {
        CRect rect;
        Edit(id)->GetWindowRect(rect);
        if (rect.bottom > lowest) {
            lowest = rect.bottom;
            last = Edit(id);
        }
    }
    ASSERT_NE(last, nullptr);
    od->SetFocus();
    QCoreApplication::processEvents();
    int start = -1;
    int end = -1;
    od->GetSel(start, end);
    EXPECT_EQ(start, end) << "no selection on a focus gain that is no Tab";

    // A frame too small for the form: focus to a field outside what it shows.
    CRect form(0, 0, m_view->GetTotalSize().cx, m_view->GetTotalSize().cy);
    // The resize has to be processed before the scroll and the measurements, which depend on the
    // new view size.
    m_viewer->GetFrame()->GetWidget()->resize(140, 90);
    QCoreApplication::processEvents();
    m_view->ScrollToPosition(CPoint(0, 0));
    CRect view;
    m_view->GetViewClientRect(view);
    ASSERT_LT(view.Height(), form.Height());
    CRect field;
    last->GetWindowRect(field);
    // GetWindowRect gives screen coordinates, while the view rectangle is in client coordinates;
    // the two compare only after this conversion.
    m_view->ScreenToClient(field);
    // Without this precondition the field could be visible from the start and the checks below
    // would prove nothing about scrolling.
    ASSERT_TRUE(field.bottom > view.bottom || field.right > view.right) << "the field must start outside the view";
    last->SetFocus();
    QCoreApplication::processEvents();
    // Measured again because scrolling moves the field within the view; the earlier rectangle is
    // out of date.
    last->GetWindowRect(field);
    m_view->ScreenToClient(field);
    EXPECT_NE(m_view->GetScrollPosition(), CPoint(0, 0));
    EXPECT_GE(field.top, view.top) << "scrolled to " << m_view->GetScrollPosition().x << ","
                                   << m_view->GetScrollPosition().y << " field " << field.left << "," << field.top
                                   << " view " << view.right << "x" << view.bottom;
    EXPECT_LE(field.bottom, view.bottom) << "field " << field.left << "," << field.top << " scrolled "
                                         << m_view->GetScrollPosition().y << " total " << m_view->GetTotalSize().cy;
}
