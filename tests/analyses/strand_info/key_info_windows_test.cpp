/*
 * Drives the Current Tarnu and Selected Primers windows through the document: a command opens a
 * viewer, a change to position, salt, primers or tarnu length is announced, and the viewer's text,
 * extent or pixels are read back. Expected text is computed afresh from the pool, so a window that
 * missed an update differs from it. Some changes are made directly in a primer slot and have to be
 * followed by a notification before the window can react, while changes made through the document
 * are followed by a run of the event loop. The report, the saved document and the opening size are
 * checked in the same way.
 */
#include "analyses/strand_info/key_info_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/reports/report_writer.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

class KeyInfoWindowTest : public AnalysisWindowFixture {
protected:
    // The block a freshly computed record of the strand writes.
    std::string FreshBlock(char kind) {
        // Computes the block without the window, from the pool's state at the moment of the call.
        // Call it after the change under test, since an earlier result would describe the old
        // state.
        KeyInfoRecord record;
        if (kind == 'C')
            PrepareCurrentTarnuRecord(record, Pool());
        else
            PreparePrimerRecord(record, Pool(), kind);
        ComputeKeyInfo(record, Pool(), kind);
        CString out;
        WriteTarnuInfoBlock(out, kind, &record);
        return std::string(out);
    }
    // A salt change as the non-search settings make it.
    void SetSalt(float millimolar) {
        // Works on a copy and updates the derived values before applying it, so that the document
        // receives a consistent set. Running the event loop then lets pending updates reach the
        // open windows.
        CParameters changed = *m_doc->GetParameters();
        changed.m_mnvConc = millimolar;
        changed.UpdateDerivedValues();
        m_doc->ApplyNonSearchSettingsFrom(changed);
        QCoreApplication::processEvents();
    }
    // Green pixels of the Current Tarnu's first box: the 5' and 3' labels and, for a
    // shortened strand, the break mark between its two halves.
    int GreenInkOfPlusStrand(CDocViewer* viewer) {
        // Returns -1 when the viewer has no such view, which the callers' check for a count above
        // 0 turns into a failure.
        auto* view = ViewOf<CTarnuInfoView>(viewer);
        if (!view)
            return -1;
        // Forces the repaint to happen now, since the pixels are read straight afterwards.
        view->Invalidate();
        view->UpdateWindow();
        CClientDC dc(view);
        const int top = view->GetSecondBoxTop();
        int green = 0;
        for (int y = top; y < top + 3 * view->GetLineHeight() + 30; ++y)
            for (int x = 0; x < static_cast<int>(view->GetExtent().cx); ++x)
                if (dc.GetPixel(x, y) == RGB(0, 128, 0))
                    ++green;
        return green;
    }
};

TEST_F(KeyInfoWindowTest, CommandsOfTheThreeWindowsAreEnabledByTheirRules) {
    // True only if the document handles the command and also leaves it enabled; an unhandled
    // command counts as disabled.
    auto enabled = [&](UINT id) {
        CCmdUI ui(id);
        return m_doc->OnCmdMsg(id, &ui) && ui.m_bEnabled;
    };
    // These four need no primer. The next four stay disabled until a primer slot is filled.
    for (const UINT id : {ID_INFO_CURRENT, ID_COMP_CURRENT, ID_COMP_SEQUENCE, ID_CONCENTRATIONS})
        EXPECT_TRUE(enabled(id)) << id;
    for (const UINT id : {ID_INFO_SELECTED, ID_COMP_UPPER, ID_COMP_LOWER, ID_COMP_PRODUCT})
        EXPECT_FALSE(enabled(id)) << id << " without primers";
    // One primer enables the selected-primers window and its own dimer window, but the product
    // needs both. Filling the slots one at a time shows the difference.
    SetPrimer(CSequenceDataPool::kLower, 2400, 22);
    EXPECT_TRUE(enabled(ID_INFO_SELECTED));
    EXPECT_TRUE(enabled(ID_COMP_LOWER));
    EXPECT_FALSE(enabled(ID_COMP_UPPER));
    EXPECT_FALSE(enabled(ID_COMP_PRODUCT));
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    EXPECT_TRUE(enabled(ID_COMP_PRODUCT));
}

TEST_F(KeyInfoWindowTest, CurrentTarnuOpensFromItsCommandAndFollowsThePosition) {
    auto* viewer = Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Title(viewer), "sample.seq - Current Tarnu");
    ASSERT_NE(ViewOf<CTarnuInfoView>(viewer), nullptr);
    std::string body = Body(viewer);
    // rfind with a start of 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(body.rfind("Sequence Length:  3919\n\n", 0), 0u) << body;
    EXPECT_NE(body.find(FreshBlock('C')), std::string::npos);

    // Positions are counted from 0 in the document and from 1 in the text, so 700 is shown as 701.
    m_doc->SetCurrentPosition(700, nullptr);
    QCoreApplication::processEvents();
    body = Body(viewer);
    EXPECT_NE(body.find(FreshBlock('C')), std::string::npos);
    EXPECT_NE(body.find("5'                     701\n"), std::string::npos) << body;

    SetSalt(50.0f);
    EXPECT_NE(Body(viewer).find("(salt 50.0 mM; tarnu 100.0 pM)"), std::string::npos) << Body(viewer);
}

TEST_F(KeyInfoWindowTest, CurrentTarnuMinusStrandBlock) {
    auto* viewer = Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    ASSERT_NE(viewer, nullptr);
    const std::string body = Body(viewer);
    // The minus strand's heading is searched together with the blank lines around it, which also
    // checks the gap after the plus strand's block.
    const std::size_t minus = body.find("\n\nCurrent Tarnu (- strand)\n\n5' ");
    ASSERT_NE(minus, std::string::npos) << body;
    // Skips to just after the letters line. The efficiency must follow at once, so the minus
    // strand's block has no length, position, Tm or deltaG lines.
    const std::string tail = body.substr(body.find("3'\n", minus) + 3);
    EXPECT_EQ(tail.substr(0, 12), "P.E.#:      ");
    EXPECT_NE(tail.find("\n1/E:            "), std::string::npos) << tail;
    EXPECT_NE(tail.find(" nmol/A260\n            "), std::string::npos) << tail;
    // The last 9 characters are counted in bytes: a space, two for the micro sign and six for
    // g/A260. Nothing may follow them, not even a line break.
    EXPECT_EQ(tail.substr(tail.size() - 9), " \xC2\xB5g/A260");
}

TEST_F(KeyInfoWindowTest, SelectedPrimersFollowTheirSlotsAndCloseWhenBothAreEmpty) {
    EXPECT_EQ(Open<CSelectedPrimersViewer>(ID_INFO_SELECTED, VT_INFO_SELECTED), nullptr) << "no primer, no window";
    SetPrimer(CSequenceDataPool::kLower, 2400, 22);
    auto* viewer = Open<CSelectedPrimersViewer>(ID_INFO_SELECTED, VT_INFO_SELECTED);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Title(viewer), "sample.seq - Selected Primers");
    auto* view = ViewOf<CTarnuInfoView>(viewer);
    ASSERT_NE(view, nullptr);
    // Kept for later: when one primer is removed again, the view has to shrink back to exactly
    // this height.
    const LONG oneBox = view->GetExtent().cy;
    EXPECT_EQ(oneBox, 8 + view->GetBoxHeight() + 8);
    EXPECT_EQ(Body(viewer), FreshBlock('L'));

    // The Upper Primer is set second but shown first, so the order comes from the slot and not
    // from when it was filled. Each further box adds its height plus a gap of 8.
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    EXPECT_EQ(view->GetExtent().cy, 8 + 2 * (view->GetBoxHeight() + 8));
    EXPECT_EQ(Body(viewer), FreshBlock('U') + "\n\n" + FreshBlock('L'));
    EXPECT_NE(Body(viewer).find("V00508:1201U20 Upper Primer"), std::string::npos);

    SetSalt(50.0f);
    EXPECT_NE(Body(viewer).find("(salt 50.0 mM;"), std::string::npos);

    // Clearing a slot is a change in the pool; the window hears of it through the notification
    // that follows. One primer is still left, so the same viewer must stay open.
    Pool().GetLower()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kLower);
    ASSERT_EQ(m_doc->FindViewer(VT_INFO_SELECTED), viewer);
    EXPECT_EQ(Body(viewer), FreshBlock('U'));
    EXPECT_EQ(view->GetExtent().cy, oneBox);

    // With the second slot empty too, the window closes. The viewer and view pointers are not used
    // after this.
    Pool().GetUpper()->Clear();
    Tell(NOTIFY_PRIMER_CHANGED, CSequenceDataPool::kUpper);
    EXPECT_EQ(m_doc->FindViewer(VT_INFO_SELECTED), nullptr);
}

TEST_F(KeyInfoWindowTest, SelectedPrimersIgnoreTheSequenceAndTheTarnuLength) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    auto* viewer = Open<CSelectedPrimersViewer>(ID_INFO_SELECTED, VT_INFO_SELECTED);
    ASSERT_NE(viewer, nullptr);
    // Cuts out the text from the break before "Tm:" up to the next break. If the body had no such
    // line, substr would throw and fail the test.
    auto tmLine = [&] {
        const std::string body = Body(viewer);
        const std::size_t at = body.find("\nTm:");
        return body.substr(at, body.find('\n', at + 1) - at);
    };
    const std::string before = tmLine();
    // New letters in the slot, announced only by codes this window does not follow.
    Pool().GetUpper()->SetFromText("GCGCGCGCGCGCGCGCGCGC", 1200, 20);
    Tell(NOTIFY_SEQUENCE_REPLACED, 0);
    Tell(NOTIFY_TARNU_LENGTH, 0);
    EXPECT_EQ(tmLine(), before);
    // A numbering change is followed by this window, and its refresh computes the whole record
    // again, so the new GC-rich letters finally show in the Tm.
    Tell(NOTIFY_NUMBERING_CHANGED, 0);
    EXPECT_NE(tmLine(), before);
}

TEST_F(KeyInfoWindowTest, StrandsOverTwentyFiveLettersShowABreakMark) {
    // 25 letters is the longest strand drawn whole. The count at 25 is the baseline, 26 must add
    // green for the mark, and 24 must return to the baseline.
    m_doc->SetTarnuLength(25, FALSE);
    auto* viewer = Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    ASSERT_NE(viewer, nullptr);
    // Gives the window a fixed, roomy size, so that the strand is not cut off and all three counts
    // are taken under the same conditions.
    viewer->GetFrame()->MoveWindow(0, 0, 700, 700);
    QCoreApplication::processEvents();
    const int whole = GreenInkOfPlusStrand(viewer);
    ASSERT_GT(whole, 0) << "the 5' and 3' labels";
    m_doc->SetTarnuLength(26, FALSE);
    QCoreApplication::processEvents();
    EXPECT_GT(GreenInkOfPlusStrand(viewer), whole);
    m_doc->SetTarnuLength(24, FALSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(GreenInkOfPlusStrand(viewer), whole);
}

TEST_F(KeyInfoWindowTest, ReportGoesThroughTheWriterWithItsTitle) {
    auto* viewer = Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    ASSERT_NE(viewer, nullptr);
    const std::string path = m_folder.File("report.txt");
    {
        // The writer is closed and leaves its scope before the file is read, so the whole text is
        // on disk.
        CReportWriter writer(path.c_str(), TRUE);
        viewer->Report(writer);
        writer.Close();
    }
    // Binary mode keeps the CR characters, which text mode would remove on Windows and so hide
    // what is being checked.
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Current Tarnu\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSequence Length:  3919\r\n\r\nCurrent Tarnu (+ strand)\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line break is CR LF";
}

TEST_F(KeyInfoWindowTest, SavedWorkReopensBothWindows) {
    SetPrimer(CSequenceDataPool::kUpper, 1200, 20);
    Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    auto* primers = Open<CSelectedPrimersViewer>(ID_INFO_SELECTED, VT_INFO_SELECTED);
    ASSERT_NE(primers, nullptr);
    // The text is copied before the round trip, and the viewer is looked up again after it instead
    // of using the old pointer.
    const std::string report = Body(primers);
    RoundTrip();
    auto* again = dynamic_cast<CSelectedPrimersViewer*>(m_doc->FindViewer(VT_INFO_SELECTED));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Body(again), report);
    EXPECT_NE(dynamic_cast<CCurrentTarnuViewer*>(m_doc->FindViewer(VT_INFO_CURRENT)), nullptr);
}

}  // namespace

// An analysis window opens at the size of its content, held inside the MDI area:
// its view shows the whole content where the area has room for it, and no more.
TEST_F(KeyInfoWindowTest, TheWindowOpensAtTheSizeOfItsContent) {
    // No size stored for the window type from before: the first opening's.
    CParameters* settings = GetGlobalParameters();
    ASSERT_NE(settings, nullptr);
    // The flags are global settings shared with other tests. They are restored right after opening
    // and before the next fatal check, so a failure cannot leave them at 0.
    const auto saved = settings->m_saveSizeAndPosition;
    settings->m_saveSizeAndPosition = 0;
    auto* viewer = Open<CCurrentTarnuViewer>(ID_INFO_CURRENT, VT_INFO_CURRENT);
    settings->m_saveSizeAndPosition = saved;
    ASSERT_NE(viewer, nullptr);
    auto* view = ViewOf<CTarnuInfoView>(viewer);
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    const CSize total = view->GetExtent();
    ASSERT_GT(total.cx, 0);
    ASSERT_GT(total.cy, 0);
    const CRect shown = view->GetScrollClientRect();
    CRect room;
    m_main->GetMDIClientRect(room);
    WINDOWPLACEMENT placement;
    // Takes the frame's normal rectangle, its size when neither minimized nor maximized.
    GetWindowPlacement(*viewer->GetFrame(), &placement);
    const CRect frame = placement.rcNormalPosition;
    // Either the content shows whole, or the window already takes the area's whole
    // width or height; a window much larger than its content is no fit either.
    if (frame.Width() < room.Width()) {
        // The shown part may exceed the content by at most one scroll bar plus a pixel. For
        // example, content 300 wide with a 16-pixel bar allows 300 to 317.
        EXPECT_GE(shown.Width(), total.cx);
        EXPECT_LE(shown.Width(), total.cx + GetSystemMetrics(SM_CXVSCROLL) + 1);
    }
    if (frame.Height() < room.Height()) {
        EXPECT_GE(shown.Height(), total.cy);
        EXPECT_LE(shown.Height(), total.cy + GetSystemMetrics(SM_CYHSCROLL) + 1);
    }
    EXPECT_LE(frame.right, room.Width());
    EXPECT_LE(frame.bottom, room.Height());
}
