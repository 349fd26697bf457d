/*
 * Drives the PCR window on an open document and checks its figures, form texts, drawing and
 * layout. SetUp places both primers and then opens the viewer, so the tests start from the same
 * pair. A test changes a primer, types into the form or saves and reloads, then reads the outcome
 * from the viewer's analysis, the view's controls or the document's settings. Positions are
 * zero-based in the calls and one-based in the report. Pending events have to be processed before
 * the results of a change are read.
 */
#include "analyses/pcr_lcr/pcr_viewer.h"

#include <gtest/gtest.h>

#include "app/drawing/font_selector.h"

#include "chemistry/common/error_code.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/ui/edit.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Adds the opened viewer and its view to the base fixture. Both pointers are borrowed, so a test
// that closes the window or reloads the document must not use them afterwards.
class PCRWindowTest : public AnalysisWindowFixture {
protected:
    // The base class goes first because the primers and the window need its document. Both primers
    // are placed before the window opens, since it does not stay open without them. Upper at 100
    // and Lower at 400, each of 20 letters, give a product of 400 + 20 - 100 = 320.
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        SetPrimer('U', 100, 20);
        SetPrimer('L', 400, 20);
        m_viewer = Open<CPCRViewer>(ID_PCR, VT_PCR);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CPCRView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    std::string Text(UINT id) { return std::string(m_view->GetDlgItemText(static_cast<int>(id))); }
    // Applies the entry by a direct call, without focus or key press, and then lets the queued
    // events run. The number is taken in the unit the form shows at that moment, so the same text
    // can mean different concentrations.
    void Enter(UINT id, const char* text) {
        m_view->SetDlgItemText(static_cast<int>(id), text);
        m_view->ApplyEdit(id);
        QCoreApplication::processEvents();
    }
    // Returns a reference to the viewer's own analysis, so a call made after a change sees the new
    // figures.
    const PCRAnalysis& Figures() const { return m_viewer->GetAnalysis(); }

    CPCRViewer* m_viewer = nullptr;
    CPCRView* m_view = nullptr;
};

TEST_F(PCRWindowTest, OpensWithTheFiguresOfThePair) {
    EXPECT_NE(Title(m_viewer).find("PCR"), std::string::npos) << Title(m_viewer);
    EXPECT_FALSE(Figures().m_noProduct);
    EXPECT_EQ(Figures().m_productLength, 320);
    EXPECT_EQ(Text(CPCRView::kUpperEdit), "200.0");
    EXPECT_EQ(Text(CPCRView::kUpperUnit), "nM");
    EXPECT_EQ(Text(CPCRView::kMonovalentEdit), "50.0");
    EXPECT_EQ(Text(CPCRView::kMgEdit), "0.7");
    CString line;
    // The expected text is rounded to one decimal like the form's, so the comparison does not
    // depend on further digits of the float.
    line.Format("Primers Tm difference: %.1f", static_cast<double>(Figures().m_primersTmDifference));
    EXPECT_EQ(Text(CPCRView::kPrimers), std::string(line));
    EXPECT_EQ(Text(CPCRView::kAnnealing), "Optimal Annealing Temperature: " + std::string(Figures().AnnealingText()));
    EXPECT_TRUE(m_view->GetDlgItem(CPCRView::kProductPrimer)->IsWindowEnabled());
    // The cap of Ta: three degrees above the lower primer Tm, never above 72.
    EXPECT_FLOAT_EQ(Figures().m_annealingMax, std::min(Figures().m_minPrimerTm + 3.0f, 72.0f));
    EXPECT_LE(Figures().m_annealingTemp, Figures().m_annealingMax);
    // The report is the figures' text after the window's title block.
    const std::string body = Body(m_viewer);
    EXPECT_NE(body.find("Upper Primer         101         20"), std::string::npos) << body;
    EXPECT_NE(body.find("Lower Primer         401         20"), std::string::npos) << body;
}

// The product runs from the start of the Upper Primer to the end of the Lower one: 600 + 22 - 100
// = 522.
TEST_F(PCRWindowTest, FollowsAPrimerChangeAndClosesWithoutAPrimer) {
    SetPrimer('L', 600, 22);
    EXPECT_EQ(Figures().m_productLength, 522);
    EXPECT_EQ(Figures().m_lowerLength, 22);
    const std::string body = Body(m_viewer);
    EXPECT_NE(body.find("Lower Primer         601         22"), std::string::npos) << body;

    // A length of 320 proves that position and length both came back: 400 with the newer 22
    // letters would give 322.
    m_doc->RestorePreviousPrimer('L');  // back to 400
    QCoreApplication::processEvents();
    EXPECT_EQ(Figures().m_productLength, 320);

    // Clearing the slot changes the pool, and Tell then announces it to the windows. The viewer is
    // gone after this, so m_viewer and m_view must not be touched again.
    Pool().GetUpper()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, 'U');
    EXPECT_EQ(m_doc->FindViewer(VT_PCR), nullptr);
}

// The Lower Primer covers 400 to 419, so an Upper Primer at 405 starts within it. The form then
// shows dashes, disables the product line and explains the reason in the comments box.
TEST_F(PCRWindowTest, UpperPrimerStartingInsideTheLowerOneIsNoProduct) {
    SetPrimer('U', 405, 20);
    // The product's composition counts the whole circle here, yet there is no product.
    EXPECT_GT(Pool().m_productComposition.m_count[CompositionCounts::kTotal], 0u);
    EXPECT_TRUE(Figures().m_noProduct);
    EXPECT_EQ(Text(CPCRView::kAnnealing), "Optimal Annealing Temperature: -----");
    EXPECT_EQ(Text(CPCRView::kProductPrimer),
              "Product Tm - " + std::string(Figures().UpperHasLowerTm() ? "Upper" : "Lower") + " Primer Tm: -----");
    EXPECT_FALSE(m_view->GetDlgItem(CPCRView::kProductPrimer)->IsWindowEnabled());
    EXPECT_EQ(Text(CPCRView::kComments), "Overlapping primers.");
    EXPECT_FLOAT_EQ(Figures().m_annealingTemp, 0.0f);
}

// Checks that the unit follows the size of the value while the settings keep one fixed scale, a
// thousand per nM: 1500 nM is stored as 1500000 and shown as 1.5 in the larger unit.
TEST_F(PCRWindowTest, EnteredConcentrationsChangeUnitsAndSettings) {
    Enter(CPCRView::kUpperEdit, "1500");
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_upConc, 1500000.0f);
    EXPECT_EQ(Text(CPCRView::kUpperEdit), "1.5");
    EXPECT_EQ(Text(CPCRView::kUpperUnit), "\xC2\xB5M");
    // Kept by value, because Figures() will show the next result after the following entry.
    const float tm = Figures().m_upperTm;

    // The form now shows the larger unit, so 0.5 means 500 nM and is stored as 500000. Read as nM
    // it would be stored as 500.
    Enter(CPCRView::kUpperEdit, "0.5");
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_upConc, 500000.0f);
    EXPECT_EQ(Text(CPCRView::kUpperEdit), "500.0");
    EXPECT_EQ(Text(CPCRView::kUpperUnit), "nM");
    EXPECT_LT(Figures().m_upperTm, tm) << "a lower concentration melts lower";

    Enter(CPCRView::kMgEdit, "2");
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_pMgConc, 2.0f);
    EXPECT_EQ(Text(CPCRView::kMgEdit), "2.0");
}

// Counts the viewer's codes to its window.
class CodeCounter : public CListener {
public:
    int m_results = 0;
    void OnNotify(UINT code, void*) override {
        if (code == NOTIFY_RESULTS_CHANGED)
            ++m_results;
    }
};

// The entries match the current values of 200.0 and 50.0, though the first is written differently,
// so numbers are compared and not texts. The change to 40 proves that the counter is really
// connected.
TEST_F(PCRWindowTest, TheSameValueAgainRecomputesNothing) {
    CodeCounter counter;
    m_viewer->AddListener(&counter);
    Enter(CPCRView::kUpperEdit, "200");
    Enter(CPCRView::kMonovalentEdit, "50.0");
    EXPECT_EQ(counter.m_results, 0);
    Enter(CPCRView::kMonovalentEdit, "40");
    EXPECT_EQ(counter.m_results, 1);
    // The counter lives on the stack, so it must leave the viewer's list before the test returns.
    m_viewer->RemoveListener(&counter);
}

// The recorder collects the boxes over the whole test, so the expected count rises by one with
// each refused entry. The count is asserted before indexing, which keeps a missing box from
// reading past the end. Zero is refused for a primer, while the monovalent salt has to be negative
// to be refused.
TEST_F(PCRWindowTest, RefusedEntriesRestoreTheValues) {
    MessageBoxRecorder boxes;
    Enter(CPCRView::kLowerEdit, "0");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("Choose value greater than"), std::string::npos) << boxes.Calls()[0].text;
    EXPECT_EQ(Text(CPCRView::kLowerEdit), "200.0");
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_lpConc, 200000.0f);
    EXPECT_EQ(GetErrorCode(), 0);

    Enter(CPCRView::kMonovalentEdit, "-1");
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_NE(boxes.Calls()[1].text.find("Choose value greater or equal to"), std::string::npos);
    EXPECT_EQ(Text(CPCRView::kMonovalentEdit), "50.0");

    Enter(CPCRView::kMgEdit, "abc");
    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_EQ(boxes.Calls()[2].text, "Please enter a number.");
    EXPECT_EQ(Text(CPCRView::kMgEdit), "0.7");

    // A pending validation message blocks a second check.
    SetErrorCode(11);
    // The count stays at three although another value is entered. The code is cleared right after,
    // so that it does not outlast this test.
    Enter(CPCRView::kMgEdit, "0");
    ClearErrorCode();
    EXPECT_EQ(boxes.Calls().size(), 3u);
}

// Uses real focus and key events instead of Enter(), to cover the path from the controls to the
// settings. The frame is activated first so that its edits can take the focus, and the events
// settle after each step.
TEST_F(PCRWindowTest, EnterOrLeavingAnEditTakesItsEntry) {
    auto* upper = dynamic_cast<CEdit*>(m_view->GetDlgItem(CPCRView::kUpperEdit));
    auto* lower = dynamic_cast<CEdit*>(m_view->GetDlgItem(CPCRView::kLowerEdit));
    auto* comments = m_view->GetDlgItem(CPCRView::kComments);
    ASSERT_TRUE(upper && lower && comments);
    m_viewer->GetFrame()->MDIActivate();
    upper->SetFocus();
    SettleEvents();
    upper->SetWindowText("250");
    PressKey(Qt::Key_Return);
    SettleEvents();
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_upConc, 250000.0f);
    lower->SetFocus();
    SettleEvents();
    // The text alone is not an entry yet; moving the focus to the other edit is what applies it.
    lower->SetWindowText("300");
    upper->SetFocus();
    SettleEvents();
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_lpConc, 300000.0f);
    // Enter in the comments box changes nothing.
    const std::string before = Text(CPCRView::kComments);
    comments->SetFocus();
    SettleEvents();
    PressKey(Qt::Key_Return);
    SettleEvents();
    EXPECT_EQ(Text(CPCRView::kComments), before);
}

// With Upper at n - 300 and Lower at 200 the product runs over the end of the sequence: 300
// letters before it and 220 after. It is therefore drawn as two bars with a gap between them.
TEST_F(PCRWindowTest, SchematicDrawsTheProductAcrossTheEndInTwoParts) {
    const LONG n = Pool().GetSequenceLength();
    SetPrimer('U', n - 300, 20);
    SetPrimer('L', 200, 20);
    ASSERT_FALSE(Figures().m_noProduct);
    m_viewer->GetFrame()->MoveWindow(0, 0, 900, 700);
    QCoreApplication::processEvents();
    // The window has to be painted before its pixels are read, and UpdateWindow does that at once.
    m_view->Invalidate();
    m_view->UpdateWindow();
    CRect area;
    m_view->GetDlgItem(CPCRView::kSchematic)->GetWindowRect(&area);
    m_view->ScreenToClient(&area);
    // These numbers repeat the geometry of the drawing and must change with it. The height less 20
    // is split into three bands, and y is the middle of the second one. A margin of 17 on both
    // sides takes 34 from the width.
    const int h = (area.Height() - 20) / 3;
    const int y = area.top + 11 + h + h / 2;
    const int left = area.left + 17;
    const int width = area.Width() - 34;
    // Scales a position to a pixel: with a width of 800 and 2000 letters, position 100 lies 40
    // pixels from the left edge.
    auto xAt = [&](LONG p) { return left + static_cast<int>(static_cast<float>(p) * width / static_cast<float>(n)); };
    CClientDC dc(m_view);
    const COLORREF gray = RGB(128, 128, 128);
    EXPECT_EQ(dc.GetPixel(xAt(100), y), gray) << "the part before the Lower Primer";
    EXPECT_EQ(dc.GetPixel(xAt(n - 100), y), gray) << "the part after the Upper Primer";
    // The middle lies in the gap only if the sequence has more than 600 letters, because n / 2
    // must be below n - 300.
    EXPECT_NE(dc.GetPixel(xAt(n / 2), y), gray) << "nothing in between";
}

TEST_F(PCRWindowTest, TableRowsStayClearOfTheLinesBelow) {
    CClientDC dc(m_view);
    const CPCRView::TableLayout layout = m_view->LayoutTable(&dc);
    ASSERT_GT(layout.row, 2);
    // Every row, frame included, inside the table's own rectangle.
    EXPECT_LE(layout.NeededBottom(), layout.table.bottom);
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(layout.Row(i).bottom, layout.table.bottom) << "row " << i;
    // And every control below the table starts under it, in template order as before.
    const UINT below[] = {CPCRView::kProductPrimer,  CPCRView::kPrimers, CPCRView::kUpperEdit, CPCRView::kLowerEdit,
                          CPCRView::kMonovalentEdit, CPCRView::kMgEdit,  CPCRView::kComments,  CPCRView::kNaEquivalent};
    LONG previous = layout.table.bottom;
    for (const UINT id : below) {
        CRect rect;
        m_view->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        m_view->ScreenToClient(&rect);
        EXPECT_GE(rect.top, layout.table.bottom) << "control " << id;
        // These two controls must also lie in strictly descending order, first under the table and
        // then under each other. The others only have to start below the table.
        if (id == CPCRView::kPrimers || id == CPCRView::kNaEquivalent) {
            EXPECT_GT(rect.top, previous) << "control " << id;
            previous = rect.top;
        }
    }
    // The form's size holds the moved controls.
    CRect last;
    m_view->GetDlgItem(CPCRView::kNaEquivalent)->GetWindowRect(&last);
    m_view->ScreenToClient(&last);
    EXPECT_GE(m_view->GetTotalSize().cy, last.bottom);
}

// The heading spans the first two columns, from edges[0] to edges[2], so its text must fit into
// both together and no line may cross it at edges[1].
TEST_F(PCRWindowTest, TheSharedHeadingIsNotCutByAColumnLine) {
    m_viewer->GetFrame()->MoveWindow(0, 0, 900, 700);
    QCoreApplication::processEvents();
    m_view->Invalidate();
    m_view->UpdateWindow();
    CClientDC dc(m_view);
    const CPCRView::TableLayout layout = m_view->LayoutTable(&dc);
    {
        CFontSelector font(&dc);
        font.Select(2, 400);
        EXPECT_LE(dc.GetTextExtent(CString("Position and")).cx, layout.edges[2] - layout.edges[0]);
    }
    // Between position and length only the body has a boundary.
    const LONG y = layout.headingBottom - 2;  // under the heading texts
    const COLORREF heading = dc.GetPixel(layout.edges[0] + 2, y);
    // An equal colour at the column edge and beside the text means no line in the heading. In the
    // body, the pixel on the edge must differ from one two pixels further right.
    EXPECT_EQ(dc.GetPixel(layout.edges[1], y), heading);
    EXPECT_NE(dc.GetPixel(layout.edges[1], layout.Row(1).top + 1),
              dc.GetPixel(layout.edges[1] + 2, layout.Row(1).top + 1));
}

// The viewer is looked up again after the round trip instead of using m_viewer, and its analysis
// must hold the entered 300 nM as 300000.
TEST_F(PCRWindowTest, ComesBackFromSavedWork) {
    Enter(CPCRView::kUpperEdit, "300");
    RoundTrip();
    auto* viewer = dynamic_cast<CPCRViewer*>(m_doc->FindViewer(VT_PCR));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FLOAT_EQ(viewer->GetAnalysis().m_upperConc, 300000.0f);
    EXPECT_EQ(viewer->GetAnalysis().m_productLength, 320);
    ASSERT_NE(ViewOf<CPCRView>(viewer), nullptr);
}

}  // namespace
