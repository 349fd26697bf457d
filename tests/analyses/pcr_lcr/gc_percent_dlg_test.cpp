/*
 * Checks how the GC share of unknown primer letters is asked for and added to the product
 * composition. Two tests set a primer from text so that 5 of its 20 letters lie outside the
 * sequence; the document then asks for a percentage and splits those 5 into GC and AT on top of
 * the known letters. The other two drive the dialog class and AskGCPercent directly. Because the
 * dialog is modal, each test queues its key presses with WhenLoopRuns before making the call that
 * opens it.
 */
#include "analyses/pcr_lcr/gc_percent_dlg.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/strand_properties.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/document_services.h"
#include "tests/support/message_box_recorder.h"

namespace {

class GCPercentDlgTest : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        ClearPendingQuit();
    }
    CAnalysisDialogs m_dialogs;
    // Holds the address of m_dialogs and is therefore declared after it: members are built in this
    // order and destroyed in reverse, so the pointer stays valid for as long as this one lives.
    ScopedDialogServices m_installed{&m_dialogs};
};

TEST_F(GCPercentDlgTest, OkWithoutAChangeAddsTheDefaultPart) {
    SetPrimer('L', 400, 20);
    WhenLoopRuns([&] { PressKey(Qt::Key_Return); });
    // The Upper Primer set from a text 5 letters before the sequence.
    m_doc->SetPrimerFromText('U', "ACGTACGTACGTACGTACGT", -5);
    QCoreApplication::processEvents();
    const CompositionCounts& product = Pool().m_productComposition;
    CompositionCounts known;
    CountCompositionRegion(&known, Pool().GetSequence(), Pool().GetSequenceLength(), -5, 20, 400, 20);
    const int byDefault = m_doc->DefaultUnknownPartGC();
    EXPECT_EQ(product.m_count[CompositionCounts::kTotal], known.m_count[CompositionCounts::kTotal] + 5);
    // Each share is rounded half up on its own: a default of 48 would give 2.4 + 0.5, cut to 2 GC,
    // and 2.6 + 0.5, cut to 3 AT.
    EXPECT_EQ(product.m_count[CompositionCounts::kGC],
              known.m_count[CompositionCounts::kGC] + static_cast<DWORD>(byDefault * 5 * 0.01 + 0.5));
    EXPECT_EQ(product.m_count[CompositionCounts::kAT],
              known.m_count[CompositionCounts::kAT] + static_cast<DWORD>((100 - byDefault) * 5 * 0.01 + 0.5));
}

TEST_F(GCPercentDlgTest, TheAnswerForALowerPrimerPastTheEndIsAdded) {
    SetPrimer('U', 100, 20);
    const LONG n = Pool().GetSequenceLength();
    bool lowerShown = false;
    bool bothHidden = false;
    WhenLoopRuns([&] {
        // The document creates the dialog itself, so the test reaches it as the parent of the
        // focused control.
        auto* dlg = dynamic_cast<CDialog*>(CWnd::GetFocus() ? CWnd::GetFocus()->GetParent() : nullptr);
        if (dlg) {
            lowerShown = !dlg->GetDlgItem(CGCPercentDlg::kLowerText)->GetWidget()->isHidden();
            bothHidden = dlg->GetDlgItem(CGCPercentDlg::kBothText)->GetWidget()->isHidden();
            dlg->SetDlgItemText(CGCPercentDlg::kValueEdit, "60");
        }
        PressKey(Qt::Key_Return);
    });
    // 20 letters from 15 before the end: 5 lie past it.
    m_doc->SetPrimerFromText('L', "ACGTACGTACGTACGTACGT", n - 15);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lowerShown);
    EXPECT_TRUE(bothHidden);
    CompositionCounts known;
    CountCompositionRegion(&known, Pool().GetSequence(), n, 100, 20, n - 15, 20);
    const CompositionCounts& product = Pool().m_productComposition;
    EXPECT_EQ(product.m_count[CompositionCounts::kTotal], known.m_count[CompositionCounts::kTotal] + 5);
    // The typed 60 percent of 5 letters is 3 GC, and the remaining 40 percent is 2 AT.
    EXPECT_EQ(product.m_count[CompositionCounts::kGC], known.m_count[CompositionCounts::kGC] + 3);
    EXPECT_EQ(product.m_count[CompositionCounts::kAT], known.m_count[CompositionCounts::kAT] + 2);
}

TEST_F(GCPercentDlgTest, RefusesOutOfRangeAndRestoresTheDefault) {
    MessageBoxRecorder boxes;
    CGCPercentDlg dlg;
    dlg.m_value = dlg.m_default = 48;
    dlg.m_case = 'B';
    bool bothShown = false;
    bool upperHidden = false;
    std::string afterDefault;
    WhenLoopRuns([&] {
        // Visibility is read here because the texts are on screen only while DoModal runs.
        bothShown = dlg.GetDlgItem(CGCPercentDlg::kBothText)->IsWindowVisible();
        upperHidden = !dlg.GetDlgItem(CGCPercentDlg::kUpperText)->IsWindowVisible();
        dlg.SetDlgItemText(CGCPercentDlg::kValueEdit, "101");
        // 101 must leave the dialog open, since the default button and the second Return act on
        // the same run. The single recorded box shows that 60 was then accepted.
        PressKey(Qt::Key_Return);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CGCPercentDlg::kDefaultButton, 0), 0);
        afterDefault = std::string(dlg.GetDlgItemText(CGCPercentDlg::kValueEdit));
        dlg.SetDlgItemText(CGCPercentDlg::kValueEdit, "60");
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bothShown);
    EXPECT_TRUE(upperHidden);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Please enter an integer between 0 and 100.");
    EXPECT_EQ(afterDefault, "48");
    EXPECT_EQ(dlg.m_value, 60);
}

TEST_F(GCPercentDlgTest, EscapeGivesTheDefault) {
    WhenLoopRuns([] { PressKey(Qt::Key_Escape); });
    EXPECT_EQ(AskGCPercent('U', 37), 37);
}

}  // namespace
