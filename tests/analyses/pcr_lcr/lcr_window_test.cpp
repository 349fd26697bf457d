/*
 * Drives an open LCR window through its dialog bar, scroll bar and sequence strip, and checks that
 * viewer, view and bar stay in step. The fixture opens the viewer on a pool whose current position
 * is 500, so the tests count from that junction; positions shown in the bar are one higher than
 * the zero-based index. Commands go straight to the frame through OnCmdMsg, and results are read
 * from the viewer's fields, the bar's texts and the view's strips. Where focus or painting
 * matters, the tests let events run or force a paint before they look.
 */
#include "analyses/pcr_lcr/lcr_viewer.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "analyses/pcr_lcr/lcr_frame.h"
#include "analyses/pcr_lcr/lcr_views.h"
#include "app/drawing/font_selector.h"
#include "chemistry/common/error_code.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/scroll_bar.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Shown by the window itself, whether or not the window around it shows.
bool Shown(const CWnd* wnd) {
    // A missing control counts as not shown, so an EXPECT_FALSE on this also passes when the
    // control does not exist.
    return wnd && wnd->GetWidget() && !wnd->GetWidget()->isHidden();
}

class LCRWindowTest : public AnalysisWindowFixture {
protected:
    void SetUp() override {
        AnalysisWindowFixture::SetUp();
        // Has to be set before the window opens, because the viewer takes its junction from the
        // pool's current position.
        Pool().m_currentPosition = 500;
        m_viewer = Open<CLCRViewer>(ID_LCR, VT_LCR);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the three
        // pointers without checking them.
        ASSERT_NE(m_viewer, nullptr);
        m_frame = dynamic_cast<CLCRFrame*>(m_viewer->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        m_view = ViewOf<CLCRView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    CLCRDialogBar& Bar() { return m_frame->GetDialogBar(); }
    std::string BarText(UINT id) { return std::string(Bar().GetDlgItemText(static_cast<int>(id))); }
    void Scroll(UINT code) {
        // Sent as the scroll bar itself would send it: the code in the low word, the bar in the
        // last argument. The position in the high word is 0, which suits the line codes used here.
        m_view->SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0),
                            reinterpret_cast<LPARAM>(&m_view->GetScrollBar()));
        QCoreApplication::processEvents();
    }
    void EnterTail(const char* text) {
        // Calls the frame's handler directly, so neither focus nor a key press is needed;
        // EnterOrLeavingABarEditTakesItsEntry covers the way through the edit itself.
        Bar().SetDlgItemText(CLCRDialogBar::kTailEdit, text);
        m_frame->ApplyTailLength();
    }
    void EnterTm(const char* text) {
        Bar().SetDlgItemText(CLCRDialogBar::kTmEdit, text);
        m_frame->ApplyPrimerTm();
    }

    CLCRViewer* m_viewer = nullptr;
    CLCRFrame* m_frame = nullptr;
    CLCRView* m_view = nullptr;
};

TEST_F(LCRWindowTest, OpensAtTheCurrentPositionWithTheSettings) {
    EXPECT_NE(Title(m_viewer).find("LCR"), std::string::npos) << Title(m_viewer);
    EXPECT_EQ(m_viewer->m_junction, 500);
    EXPECT_EQ(m_viewer->m_selected, -1);
    EXPECT_EQ(BarText(CLCRDialogBar::kPosition), "501");
    EXPECT_EQ(BarText(CLCRDialogBar::kTailEdit), "4");
    EXPECT_EQ(BarText(CLCRDialogBar::kTmEdit), "65.0");
    EXPECT_EQ(m_view->GetScrollBar().GetPos(), 500);
    // Select is on exactly when the viewer has a computed set for the junction, so the two are
    // compared instead of expecting a fixed value.
    EXPECT_EQ(Bar().IsSelectEnabled(), m_viewer->m_computed ? TRUE : FALSE);
    // The mutation line stays hidden while no set has been selected, here m_selected == -1.
    EXPECT_FALSE(Shown(Bar().GetDlgItem(CLCRDialogBar::kMutationLine)));
}

TEST_F(LCRWindowTest, ScrollingMovesTheJunctionAndSelectTakesTheSet) {
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(m_viewer->m_junction, 501);
    EXPECT_EQ(m_view->GetScrollBar().GetPos(), 501);
    EXPECT_EQ(m_view->GetSeqView()->GetJunctionShown(), 501);
    EXPECT_EQ(BarText(CLCRDialogBar::kPosition), "502");
    // Without a computed set there would be nothing for Select to take, and the checks below would
    // mean nothing.
    ASSERT_TRUE(m_viewer->m_computed);
    m_frame->OnCmdMsg(CLCRDialogBar::kSelect, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_viewer->m_selected, 501);
    EXPECT_STREQ(m_view->GetStrip(CLCRView::kUpperOriginal)->GetText(),
                 m_viewer->m_selection[LCRDesign::kUpperOriginal].Letters());
    EXPECT_TRUE(Shown(Bar().GetDlgItem(CLCRDialogBar::kMutationLine)));
    CString line;
    // Pairs the base at index 501 with its one-based position, 502.
    line.Format("%c  502  to:", Pool().GetSequence()[501]);
    EXPECT_EQ(BarText(CLCRDialogBar::kMutationLine), std::string(line));

    // A second Select at the same junction does nothing.
    m_viewer->m_selection[0].tm = -1.0f;
    // The -1 in the selection is a mark: taking the set again would replace it with a computed
    // temperature.
    m_frame->OnCmdMsg(CLCRDialogBar::kSelect, nullptr);
    EXPECT_FLOAT_EQ(m_viewer->m_selection[0].tm, -1.0f);
}

TEST_F(LCRWindowTest, ScrollingLeftAtTheStartDoesNothing) {
    // The argument is a step, not a target: 500 - 500 = 0.
    m_view->MoveJunction(-500);
    EXPECT_EQ(m_viewer->m_junction, 0);
    EXPECT_FALSE(m_viewer->m_computed);
    EXPECT_FALSE(Bar().IsSelectEnabled());
    // One step left of 0 would be -1; both the junction and the scroll bar have to stay at 0.
    Scroll(SB_LINELEFT);
    EXPECT_EQ(m_viewer->m_junction, 0);
    EXPECT_EQ(m_view->GetScrollBar().GetPos(), 0);
}

TEST_F(LCRWindowTest, RadioButtonsChooseTheMutation) {
    m_frame->OnCmdMsg(CLCRDialogBar::kSelect, nullptr);
    const char own = Pool().GetSequence()[500];
    // Buttons 1368 to 1371 stand for A, C, G and T in that order. With G as the own base,
    // ownButton is 1370 and other is 1368 (A); only when the own base is A does other become 1369
    // (C). That is why the last letter checked below is A or C.
    const UINT ownButton = own == 'A' ? 1368 : own == 'C' ? 1369 : own == 'G' ? 1370 : 1371;
    const UINT other = ownButton == 1368 ? 1369 : 1368;
    m_frame->OnCmdMsg(other, nullptr);
    ASSERT_TRUE(m_viewer->m_upperVariant.Exists());
    EXPECT_EQ(m_viewer->m_upperVariant.text->back(), other == 1368 ? 'A' : 'C');
    EXPECT_STREQ(m_view->GetStrip(CLCRView::kUpperVariant)->GetText(), m_viewer->m_upperVariant.Letters());
    // Choosing the base already in the sequence is no mutation: the variant goes away and its
    // strip has a null text, not an empty one.
    m_frame->OnCmdMsg(ownButton, nullptr);
    EXPECT_FALSE(m_viewer->m_upperVariant.Exists());
    EXPECT_EQ(m_view->GetStrip(CLCRView::kUpperVariant)->GetText(), nullptr);
}

TEST_F(LCRWindowTest, BarEntriesChangeTheSettingsOrShowTheirError) {
    MessageBoxRecorder boxes;
    m_frame->OnCmdMsg(CLCRDialogBar::kSelect, nullptr);
    // Picks a base that differs from the sequence's own, so that variants exist when the tail
    // length changes.
    m_frame->OnCmdMsg(Pool().GetSequence()[500] == 'A' ? 1369 : 1368, nullptr);
    EnterTail("6");
    EXPECT_EQ(m_viewer->m_tailLength, 6);
    EXPECT_EQ(m_doc->GetParameters()->m_tailLen, 6);
    EXPECT_EQ(m_viewer->m_upperVariant.Length(), m_viewer->m_selection[0].Length() + 6) << "variants rebuilt";

    EnterTm("60");
    EXPECT_FLOAT_EQ(m_viewer->m_targetTm, 60.0f);
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_lcrPrimerTm, 60.0f);
    // The target went down from 65 to 60, so a temperature under 63 tells a new set from the one
    // selected before.
    EXPECT_LT(m_viewer->m_selection[0].tm, 63.0f) << "the selection was recomputed";
    EXPECT_EQ(boxes.Calls().size(), 0u);

    // Entries that do not parse: 14, 15 and 16, only while the focus is in the window.
    m_viewer->GetFrame()->MDIActivate();
    Bar().GetDlgItem(CLCRDialogBar::kTailEdit)->SetFocus();
    QCoreApplication::processEvents();
    // Each row is an entry to refuse, with the message it must raise; tail sends it to the tail
    // edit, otherwise to the Tm edit. The two oversized Tm entries get different messages: 1e99
    // counts as no float number, the long run of nines as unreadable.
    const struct {
        bool tail;
        const char* text;
        const char* message;
    } cases[] = {
        {true, "x", "Expecting an integer number."},
        {false, "6x", "Expecting a float number."},
        {false, "1e99", "Expecting a float number."},
        {false, "9999999999999999999999999999999999999999999", "Cannot read the number."},
        // Tails are counted, and kept within what a variant's 16-bit length holds.
        {true, "-1", "Choose value greater or equal to 0. "},
        {true, "1001", "Choose value less or equal to 1000."},
    };
    for (const auto& entry : cases) {
        // The count is taken afresh for each entry, so a second box for the same mistake fails as
        // well as a missing one.
        const std::size_t before = boxes.Calls().size();
        entry.tail ? EnterTail(entry.text) : EnterTm(entry.text);
        ASSERT_EQ(boxes.Calls().size(), before + 1) << entry.text;
        EXPECT_EQ(boxes.Calls().back().text, entry.message) << entry.text;
        // The error code must be back at 0 once the box has been shown, so one refused entry does
        // not carry over to the next.
        EXPECT_EQ(GetErrorCode(), 0) << entry.text;
    }
    // Refused entries leave the last accepted values, 6 and 60, in place.
    EXPECT_EQ(m_viewer->m_tailLength, 6);
    EXPECT_FLOAT_EQ(m_viewer->m_targetTm, 60.0f);
}

TEST_F(LCRWindowTest, EnterOrLeavingABarEditTakesItsEntry) {
    CWnd* tail = Bar().GetDlgItem(CLCRDialogBar::kTailEdit);
    CWnd* tm = Bar().GetDlgItem(CLCRDialogBar::kTmEdit);
    ASSERT_TRUE(tail && tm);
    m_viewer->GetFrame()->MDIActivate();
    // The key press below names no target, so the edit must hold the focus first.
    tail->SetFocus();
    SettleEvents();
    tail->SetWindowText("7");
    PressKey(Qt::Key_Return);
    SettleEvents();
    EXPECT_EQ(m_viewer->m_tailLength, 7);
    tm->SetFocus();
    SettleEvents();
    tm->SetWindowText("62.5");
    // No Enter this time: moving the focus to the other edit is what applies the 62.5.
    tail->SetFocus();
    SettleEvents();
    EXPECT_FLOAT_EQ(m_viewer->m_targetTm, 62.5f);
}

TEST_F(LCRWindowTest, PointingMeasuresTheStretchFromTheJunction) {
    m_viewer->GetFrame()->MoveWindow(0, 0, 900, 600);
    QCoreApplication::processEvents();
    CLCRSeqView* strip = m_view->GetSeqView();
    CRect client;
    strip->GetClientRect(&client);
    int w = 0;
    {
        // The font selector is declared after the context and so is destroyed before it.
        CClientDC dc(strip);
        CFontSelector font(&dc);
        font.Select(1, 400);
        w = dc.GetTextExtent("A", 1).cx;
    }
    ASSERT_GT(w, 0);
    // Lands one pixel inside the junction's letter cell. With a client width of 605 and w = 8: 605
    // / 16 = 37, less 1 is 36, times 8 is 288, plus 1 is 289. The assertion after it stops the
    // test if the strip's layout no longer agrees.
    const int atJunction = (client.Width() / (2 * w) - 1) * w + 1;
    ASSERT_EQ(strip->IndexAt(atJunction), 500);
    strip->PointAt(CPoint(atJunction, client.Height() / 2));
    EXPECT_EQ(strip->GetPointedIndex(), 500);
    // Pointing at the junction's own letter gives no stretch to report, so both texts stay empty.
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchLength), "");
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchTm), "");

    strip->PointAt(CPoint(atJunction + w, client.Height() / 2));
    EXPECT_EQ(strip->GetPointedIndex(), 501);
    // Both ends count: indexes 500 to 501 make 2 letters, and ten cells further on, 500 to 510
    // make 11.
    EXPECT_EQ(strip->GetStretchLength(), 2);
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchLength), "2-mer");
    CString tm;
    // Without a positive temperature the expected text stays empty. The literal is split before
    // the C because C is a hex digit and would be read as part of the escape.
    if (strip->GetStretchTm() > 0)
        tm.Format(
            "%.1f\xC2\xB0"
            "C",
            static_cast<double>(strip->GetStretchTm()));
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchTm), std::string(tm));

    strip->PointAt(CPoint(atJunction + 10 * w, client.Height() / 2));
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchLength), "11-mer");
    EXPECT_NE(BarText(CLCRDialogBar::kStretchTm), "");
    // A point outside the strip drops the pointed index to -1 and clears the length.
    strip->PointAt(CPoint(-5, -5));
    EXPECT_EQ(strip->GetPointedIndex(), -1);
    EXPECT_EQ(BarText(CLCRDialogBar::kStretchLength), "");
}

TEST_F(LCRWindowTest, FollowsTheStrandKindAndOtherDocumentsSettings) {
    m_doc->OnToggleDnaRna();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_viewer->m_rna);
    // The fourth button's label follows the strand kind, U for RNA and T for DNA.
    EXPECT_EQ(BarText(1371), "&U");
    m_doc->OnToggleDnaRna();
    QCoreApplication::processEvents();
    EXPECT_EQ(BarText(1371), "&T");

    // Another document's LCR settings taken over.
    CParameters other = *m_doc->GetParameters();
    // The copy differs from the document's own settings in these two values only.
    other.m_tailLen = 9;
    other.m_lcrPrimerTm = 58.0f;
    m_doc->ApplyLCRSettingsFrom(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_viewer->m_tailLength, 9);
    EXPECT_EQ(BarText(CLCRDialogBar::kTailEdit), "9");
    EXPECT_EQ(BarText(CLCRDialogBar::kTmEdit), "58.0");
}

TEST_F(LCRWindowTest, ComesBackFromSavedWorkWithItsVariants) {
    m_frame->OnCmdMsg(CLCRDialogBar::kSelect, nullptr);
    const char own = Pool().GetSequence()[500];
    const char chosen = own == 'G' ? 'C' : 'G';
    m_frame->OnCmdMsg(chosen == 'G' ? 1370 : 1369, nullptr);
    // Copied out because the viewer, frame and view are looked up again after the round trip; the
    // fixture's pointers are not used past it.
    const std::string variant = *m_viewer->m_upperVariant.text;
    RoundTrip();
    auto* viewer = dynamic_cast<CLCRViewer*>(m_doc->FindViewer(VT_LCR));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->m_selected, 500);
    EXPECT_EQ(viewer->m_mutationBase, chosen);
    ASSERT_TRUE(viewer->m_upperVariant.Exists());
    EXPECT_EQ(*viewer->m_upperVariant.text, variant);
    auto* frame = dynamic_cast<CLCRFrame*>(viewer->GetFrame());
    ASSERT_NE(frame, nullptr);
    CLCRDialogBar& bar = frame->GetDialogBar();
    CString line;
    line.Format("%c  501  to:", own);
    EXPECT_EQ(std::string(bar.GetDlgItemText(CLCRDialogBar::kMutationLine)), std::string(line));
    EXPECT_EQ(bar.GetCheckedRadioButton(1368, 1371), chosen == 'G' ? 1370 : 1369);
    EXPECT_TRUE(Shown(bar.GetDlgItem(CLCRDialogBar::kMutationLine)));
    auto* view = ViewOf<CLCRView>(viewer);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScrollBar().GetPos(), viewer->m_junction);
}

// Whether the context shows the bitmap's every pixel with its top left at (x, y).
bool ShowsBitmap(CDC& dc, UINT id, int x, int y) {
    CBitmap bitmap;
    BITMAP info{};
    // A bitmap that cannot be loaded counts as not shown, so a wrong id fails the test.
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info))
        return false;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    bool same = true;
    // Both loop conditions test same, so the comparison ends at the first pixel that differs.
    for (int row = 0; row < info.bmHeight && same; ++row)
        for (int column = 0; column < info.bmWidth && same; ++column)
            same = dc.GetPixel(x + column, y + row) == memory.GetPixel(column, row);
    memory.SelectObject(old);
    return same;
}

TEST_F(LCRWindowTest, JunctionArrowsAreTheirBitmapsAroundTheJunctionColumn) {
    m_frame->MoveWindow(0, 0, 800, 500);
    QCoreApplication::processEvents();
    m_view->Invalidate();
    // Forces the paint now, since the pixels are read back right after.
    m_view->UpdateWindow();
    CClientDC dc(m_view);
    int w = 0;
    {
        CFontSelector font(&dc);
        font.Select(1, 400);
        w = dc.GetTextExtent("A", 1).cx;
    }
    ASSERT_GT(w, 0);
    CRect strip;
    m_view->GetSeqView()->GetWindowRect(&strip);
    m_view->ScreenToClient(&strip);
    // Middle of the junction's letter cell. The division has to come first, as it rounds to whole
    // cells: with a strip 602 wide and w = 8, 604 / 16 = 37, times 8 is 296, less 4 is 292 from
    // the strip's left edge.
    const int column = strip.left + (strip.Width() + 2) / (2 * w) * w - w / 2;
    CBitmap up;
    CBitmap down;
    BITMAP upInfo{};
    BITMAP downInfo{};
    ASSERT_TRUE(up.LoadBitmap(307) && up.GetBitmap(&upInfo));
    ASSERT_TRUE(down.LoadBitmap(308) && down.GetBitmap(&downInfo));
    // Each arrow is centred by half its own width and kept 2 pixels from the strip. The down arrow
    // ends above it, so its top lies a further bitmap height up.
    EXPECT_TRUE(ShowsBitmap(dc, 307, column - upInfo.bmWidth / 2, strip.bottom + 2)) << "up arrow below the strip";
    EXPECT_TRUE(ShowsBitmap(dc, 308, column - downInfo.bmWidth / 2, strip.top - 2 - downInfo.bmHeight))
        << "down arrow above the strip";
    // The band between the strip and the upper probes is the arrow's height and 4.
    CRect probe;
    m_view->GetStrip(CLCRView::kUpperOriginal)->GetWindowRect(&probe);
    m_view->ScreenToClient(&probe);
    EXPECT_EQ(strip.top - probe.bottom, upInfo.bmHeight + 4);
}

}  // namespace
