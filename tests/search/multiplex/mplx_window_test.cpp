// The Multiplexing and Primer Pairs - Multiplexing windows as a user meets them:
// opened through their commands after a search on the sample sequence, picks made
// by clicking cells, levels shown with the bar's buttons, pairs chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/drawing/colors.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/core/exceptions.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/system.h"
#include "tests/search/multiplex/mplx_window_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

// The sink is a plain function with nowhere to keep a count, so the count is global; a test sets
// it to 0 before it installs the sink.
int g_beeps = 0;
void CountBeep(UINT) {
    ++g_beeps;
}

class MplxWindowTest : public MplxWindowFixture {
protected:
    // Two upper picks, then a lower one far enough downstream to pair with both.
    void PickUpperUpperLower() {
        m_u1 = PickFrom('U', 0);
        // The search starts one length on, so the two upper primers cannot overlap. The lower one
        // starts two lengths past the second, which leaves at least one primer length between
        // them.
        m_u2 = PickFrom('U', m_u1 + Length());
        m_l = PickFrom('L', m_u2 + 2 * Length());
        // Each pick raises the level by one from 1, so three picks give 4. A failed ASSERT returns
        // from this helper only, and the calling test goes on.
        ASSERT_EQ(Engine().CurrentLevel(), 4);
    }
    CString Number(LONG position) {
        CString text;
        text.Format("%ld", static_cast<long>(PositionNumber(position, Pool().m_firstNumber)));
        return text;
    }
    // The cell is scrolled into view and painted first, since the colour is read from the pane's
    // device context. The centre keeps the sample off the cell's edges.
    COLORREF CellColour(char strand, LONG position) {
        const CPoint centre = ShowCell(strand, position);
        return CClientDC(Pane(strand)).GetPixel(centre.x, centre.y);
    }

    LONG m_u1 = -1, m_u2 = -1, m_l = -1;
};

TEST_F(MplxWindowTest, OpensWithNoPicksNoPairsAndEveryPickButtonHidden) {
    OpenWindow();
    EXPECT_EQ(Title(m_viewer), "sample.seq - Multiplexing");
    // Level 1 shows no pick; level n + 1 shows pick n.
    EXPECT_EQ(m_frame->GetShownLevel(), 1);
    EXPECT_FALSE(CommandEnabled(ID_MPLX_PAIRS));
    EXPECT_FALSE(CommandEnabled(ID_MPLX_UNSELECT));
    EXPECT_FALSE(m_frame->GetBar().IsPairsEnabled());
    EXPECT_EQ(StatusText(0), "");
    EXPECT_EQ(StatusText(1), "No primer pairs");
    for (int b = 0; b < CMplxDialogBar::kButtons; ++b)
        EXPECT_FALSE(ButtonShown(b)) << b;
    ASSERT_NE(Pane('U'), nullptr);
    ASSERT_NE(Pane('L'), nullptr);
    EXPECT_EQ(Pane('U')->GetStrand(), 0);
    EXPECT_EQ(Pane('L')->GetStrand(), 1);
    // Candidates of the current level: red above, blue below; anything else white.
    const LONG upper = Candidate('U', 0);
    const LONG lower = Candidate('L', 0);
    EXPECT_EQ(CellColour('U', upper), ColorByIndex(6));
    EXPECT_EQ(CellColour('L', lower), ColorByIndex(2));
    // Walks to the first position the upper table does not hold. The loop ends at a gap in the
    // table, so the sample's candidates must not fill the range.
    LONG plain = Engine().RangeStart('U');
    while (Table(0).Test(plain))
        ++plain;
    EXPECT_EQ(CellColour('U', plain), RGB(255, 255, 255));
}

TEST_F(MplxWindowTest, ThreePicksShowTheirButtonsAndTheStatusNamesTheLastOne) {
    OpenWindow();
    PickUpperUpperLower();
    for (int b = 0; b < CMplxDialogBar::kButtons; ++b)
        EXPECT_EQ(ButtonShown(b), b < 3) << b;
    // Each strand has two images: 274 and 279 for an upper pick, 276 and 278 for a lower one, the
    // second of each when that pick is the shown one.
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(0), 274u);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(1), 274u);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(2), 278u);  // the shown pick, lower strand
    EXPECT_EQ(m_frame->GetShownLevel(), 4);
    EXPECT_EQ(StatusText(0), "3. Lower Primer " + std::string(Number(m_l)));
    ASSERT_EQ(m_doc->GetMultiplexedPairs().GetSize(), 2);
    EXPECT_EQ(StatusText(1), "2 primer pairs");
    EXPECT_TRUE(CommandEnabled(ID_MPLX_PAIRS));
    EXPECT_TRUE(CommandEnabled(ID_MPLX_UNSELECT));
    // The picked cell takes the picked colour.
    EXPECT_EQ(CellColour('U', m_u1), ColorByIndex(3));
}

TEST_F(MplxWindowTest, OnePairUsesTheSingularAndClicksOffTheCandidatesOnlyBeep) {
    OpenWindow();
    const LONG u = PickFrom('U', 0);
    PickFrom('L', u + 2 * Length());
    EXPECT_EQ(StatusText(1), "1 primer pair");
    // The picked cell and a cell that is no candidate: a beep each, nothing changes.
    LONG plain = Engine().RangeStart('U');
    while (Table(0).Test(plain))
        ++plain;
    g_beeps = 0;
    // The old sink goes back straight after the clicks, before any check, so later tests beep as
    // before.
    const MessageBeepSink previous = SetMessageBeepSink(CountBeep);
    ClickCell('U', u);
    ClickCell('U', plain);
    SetMessageBeepSink(previous);
    EXPECT_EQ(g_beeps, 2);
    EXPECT_EQ(Engine().CurrentLevel(), 3);
}

TEST_F(MplxWindowTest, AButtonShowsAnEarlierPickAndUnselectRemovesItAndTheLaterOnes) {
    OpenWindow();
    PickUpperUpperLower();
    // Button 0 is the first pick: level 2 shows it, and the Current Tarnu goes there.
    FrameCommand(CMplxDialogBar::ButtonId(0));
    // Button b stands for pick b + 1 and shows level b + 2, so button 0 gives level 2.
    EXPECT_EQ(m_frame->GetShownLevel(), 2);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(0), 279u);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(2), 276u);
    EXPECT_EQ(StatusText(0), "1. Upper Primer " + std::string(Number(m_u1)));
    EXPECT_EQ(Pool().m_currentPosition, m_u1);
    // The panes keep the candidates of the current level.
    EXPECT_EQ(Engine().CurrentLevel(), 4);
    // Unselect works from the shown pick, not from the last one: with pick 1 of 3 shown, all three
    // go and the level falls from 4 to 1.
    FrameCommand(ID_MPLX_UNSELECT);
    EXPECT_EQ(Engine().CurrentLevel(), 1);
    EXPECT_EQ(m_frame->GetShownLevel(), 1);
    EXPECT_TRUE(m_doc->GetMultiplexedPairs().IsEmpty());
    for (int b = 0; b < CMplxDialogBar::kButtons; ++b)
        EXPECT_FALSE(ButtonShown(b)) << b;
    EXPECT_EQ(StatusText(0), "");
    EXPECT_EQ(StatusText(1), "No primer pairs");
    EXPECT_FALSE(CommandEnabled(ID_MPLX_UNSELECT));
    // The first pick is a candidate of level 1 again.
    EXPECT_TRUE(Engine().CanPick(m_u1, 'U'));
}

TEST_F(MplxWindowTest, ZoomCommandsSetTheCellSizeAndAreCheckedByTheViewersZoom) {
    OpenWindow();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MPLX_CONTEXT));
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 5);
    FrameCommand(ID_MPLX_ZOOM_FIRST);
    // The cell size follows the zoom: the first command gives 5 and the last, zoom 5, gives 9.
    EXPECT_EQ(Pane('U')->GetCellSize(), 5);
    const LONG small = Pane('U')->GetExtent().cy;
    FrameCommand(ID_MPLX_ZOOM_LAST);
    EXPECT_EQ(m_viewer->GetZoom(), 5);
    EXPECT_EQ(m_doc->GetParameters()->m_zoomMplx, 5);
    for (char strand : {'U', 'L'})
        EXPECT_EQ(Pane(strand)->GetCellSize(), 9) << strand;
    // Larger cells give fewer columns in the same pane width and higher lines, so the whole
    // drawing grows taller.
    EXPECT_GT(Pane('U')->GetExtent().cy, small);
    // Passing a CCmdUI asks for the command's state instead of running it; among the zoom commands
    // just the last may be checked.
    for (UINT id = ID_MPLX_ZOOM_FIRST; id <= ID_MPLX_ZOOM_LAST; ++id) {
        CCmdUI ui(id);
        m_frame->OnCmdMsg(id, &ui);
        EXPECT_EQ(ui.m_nCheck, id == ID_MPLX_ZOOM_LAST ? 1 : 0) << id;
    }
}

TEST_F(MplxWindowTest, TheHoverMarkInvertsTheCellAndGoesWhenDrawnAgain) {
    OpenWindow();
    const LONG upper = Candidate('U', 0);
    const CPoint centre = ShowCell('U', upper);
    // SetInactive(true) below drops the mark, so the pane is first made active for the mouse move
    // to set one.
    Pane('U')->SetInactive(false);
    Mouse(Pane('U'), QEvent::MouseMove, centre, Qt::NoButton);
    EXPECT_EQ(Pane('U')->GetHoverPosition(), upper);
    // The pixel is read directly, because CellColour would scroll and repaint the pane first.
    EXPECT_EQ(CClientDC(Pane('U')).GetPixel(centre.x, centre.y), RGB(0, 255, 255));  // red XOR white
    Pane('U')->SetInactive(true);
    EXPECT_EQ(Pane('U')->GetHoverPosition(), -1);
    EXPECT_EQ(CClientDC(Pane('U')).GetPixel(centre.x, centre.y), ColorByIndex(6));
}

TEST_F(MplxWindowTest, ChoosingAPairMakesItThePrimersAndOpensThePcrWindow) {
    OpenWindow();
    PickUpperUpperLower();
    FrameCommand(ID_MPLX_PAIRS);
    auto* pairs = dynamic_cast<CPrimerPairsViewer*>(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING));
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(Title(pairs), "sample.seq - Primer Pairs - Multiplexing");
    auto* view = ViewOf<CPairsView>(pairs);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetList()->GetRowCount(), 2);
    // Columns 1..5 have sort buttons, "#" has none.
    EXPECT_EQ(view->GetHeader()->GetButton(0), nullptr);
    for (int c = 1; c < CPairsHeaderView::kColumns; ++c)
        EXPECT_NE(view->GetHeader()->GetButton(c), nullptr) << c;
    // No PCR window may be open beforehand, or finding one at the end would prove nothing.
    ASSERT_EQ(m_doc->FindViewer(VT_PCR), nullptr);
    const LONG row = 1;
    // A copy, so that whatever the click does to the array cannot change the expected values.
    const PrimerPairRecord chosen = (*pairs->GetPairs())[row];
    // Two pixels into the second row: with rows 16 high, y is 18.
    const CPoint at(10, static_cast<int>(row * view->GetList()->GetRowHeight() + 2));
    Mouse(view->GetList(), QEvent::MouseButtonPress, at);
    Mouse(view->GetList(), QEvent::MouseButtonRelease, at);
    EXPECT_EQ(pairs->GetSelected(), row);
    EXPECT_EQ(Pool().GetUpper()->GetCurrent().m_position, chosen.m_upperPosition);
    EXPECT_EQ(Pool().GetLower()->GetCurrent().m_position, chosen.m_lowerPosition);
    EXPECT_NE(m_doc->FindViewer(VT_PCR), nullptr);
}

TEST_F(MplxWindowTest, APcrSettingsChangeResetsThePicksAndClosesTheEmptiedPairsWindow) {
    OpenWindow();
    PickUpperUpperLower();
    FrameCommand(ID_MPLX_PAIRS);
    ASSERT_NE(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING), nullptr);
    // The broadcast reaches the multiplexing viewer, whose reset empties the pairs, and
    // the pairs viewer, which closes itself: whichever hears it first, nothing dangles.
    Tell(NOTIFY_PCR_PARAMS, 0);
    // A closing window is deleted later, so the deferred deletes must run before the document is
    // asked for it.
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING), nullptr);
    EXPECT_EQ(Engine().CurrentLevel(), 1);
    EXPECT_EQ(m_frame->GetShownLevel(), 1);
    EXPECT_TRUE(m_doc->GetMultiplexedPairs().IsEmpty());
    for (int b = 0; b < CMplxDialogBar::kButtons; ++b)
        EXPECT_FALSE(ButtonShown(b)) << b;
}

TEST_F(MplxWindowTest, TheLastUndonePickClosesThePairsWindowFromInsideTheNotification) {
    OpenWindow();
    const LONG u = PickFrom('U', 0);
    PickFrom('L', u + 2 * Length());
    FrameCommand(ID_MPLX_PAIRS);
    ASSERT_NE(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING), nullptr);
    // Button 1 shows the lower pick, the second of two, so Unselect takes it alone. The upper pick
    // stays, which leaves level 2 and no pairs.
    FrameCommand(CMplxDialogBar::ButtonId(1));
    FrameCommand(ID_MPLX_UNSELECT);
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING), nullptr);
    EXPECT_EQ(Engine().CurrentLevel(), 2);
    EXPECT_EQ(StatusText(1), "No primer pairs");
    EXPECT_FALSE(CommandEnabled(ID_MPLX_PAIRS));
}

TEST_F(MplxWindowTest, ARowPastAShrunkArrayIsNotDrawn) {
    OpenWindow();
    PickUpperUpperLower();
    FrameCommand(ID_MPLX_PAIRS);
    auto* pairs = dynamic_cast<CPrimerPairsViewer*>(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING));
    auto* view = ViewOf<CPairsView>(pairs);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetList()->GetRowCount(), 2);
    // The array loses a record without the window being told: the grid still has two
    // rows, and painting them must stop at the array's end.
    m_doc->GetMultiplexedPairs().SetSize(1);
    view->GetList()->Invalidate();
    view->GetList()->UpdateWindow();
    QCoreApplication::processEvents();
    const int y = static_cast<int>(view->GetList()->GetRowHeight() + 2);
    // Nothing but the background where the second row's number would be.
    CClientDC dc(view->GetList());
    bool drawn = false;
    // The scan covers the "#" column from two pixels inside the second row to its last line: with
    // rows 16 high, y runs from 18 to 31. One black pixel counts as text.
    for (int x = 0; x < view->GetHeader()->GetWidths()[0]; ++x)
        for (int dy = 0; dy < view->GetList()->GetRowHeight() - 2; ++dy)
            drawn = drawn || dc.GetPixel(x, y + dy) == RGB(0, 0, 0);
    EXPECT_FALSE(drawn);
    // Told, the list follows the array.
    pairs->PairsChanged();
    EXPECT_EQ(view->GetList()->GetRowCount(), 1);
}

TEST_F(MplxWindowTest, SavedWorkBringsBackThePicksTheShownLevelAndTheBar) {
    OpenWindow();
    PickUpperUpperLower();
    // The shown level becomes 3 while the current level stays 4, so the saved work has to bring
    // back both values rather than derive one from the other.
    FrameCommand(CMplxDialogBar::ButtonId(1));
    ASSERT_EQ(m_frame->GetShownLevel(), 3);
    const std::string status0 = StatusText(0);
    const std::string status1 = StatusText(1);
    const CPrimerPairArray before = m_doc->GetMultiplexedPairs();
    RoundTrip();
    // The viewer and frame are looked up again, because the old pointers belong to the windows
    // that were open before the round trip.
    m_viewer = dynamic_cast<CMplxViewer*>(m_doc->FindViewer(VT_MULTIPLEXING));
    ASSERT_NE(m_viewer, nullptr);
    m_frame = dynamic_cast<CMultiplexingFrame*>(m_viewer->GetFrame());
    ASSERT_NE(m_frame, nullptr);
    EXPECT_EQ(Engine().CurrentLevel(), 4);
    EXPECT_EQ(Engine().Picks('U'), (std::vector<LONG>{m_u1, m_u2}));
    EXPECT_EQ(m_frame->GetShownLevel(), 3);
    EXPECT_EQ(StatusText(0), status0);
    EXPECT_EQ(StatusText(1), status1);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(0), 274u);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(1), 279u);
    EXPECT_EQ(m_frame->GetBar().GetButtonImage(2), 276u);
    for (int b = 0; b < CMplxDialogBar::kButtons; ++b)
        EXPECT_EQ(ButtonShown(b), b < 3) << b;
    ASSERT_EQ(m_doc->GetMultiplexedPairs().GetSize(), before.GetSize());
    for (LONG i = 0; i < before.GetSize(); ++i)
        EXPECT_EQ(m_doc->GetMultiplexedPairs()[i], before[i]) << i;
}

TEST_F(MplxWindowTest, TheSearchsPairsOpenInTheSameViewAndTheHeaderSortsThem) {
    // The pair search is not run here: its array is filled as it would leave it.
    m_search->m_pairMode = 'U';
    // The product length is lower position + lower length - upper position: 320, 870 and 250 as
    // added. The order added, the order by upper position and the order by length all differ, so
    // each check below can tell them apart.
    m_search->m_pairs.Add({100, 400, 20, 20, 600, 500});
    m_search->m_pairs.Add({50, 900, 20, 20, 610, 480});
    m_search->m_pairs.Add({70, 300, 20, 20, 590, 520});
    auto* pairs = Open<CPrimerPairsViewer>(ID_PRIMER_PAIRS, VT_PRIMER_PAIRS);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(Title(pairs), "sample.seq - Primer Pairs");
    auto* view = ViewOf<CPairsView>(pairs);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetList()->GetRowCount(), 3);
    // Reads the viewer's pairs anew at each call, so the same helper gives the order before and
    // after sorting.
    const auto uppers = [pairs] {
        std::vector<LONG> out;
        for (LONG i = 0; i < pairs->GetPairCount(); ++i)
            out.push_back((*pairs->GetPairs())[i].m_upperPosition);
        return out;
    };
    EXPECT_EQ(uppers(), (std::vector<LONG>{50, 70, 100}));
    // "Prod." without Ctrl: product length the only key, longest first.
    QWidget* button = view->GetHeader()->GetButton(3)->GetWidget();
    const QPointF at(5, 5);
    // The events go straight to the button's widget with no modifier, which is the click without
    // Ctrl.
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
    QCoreApplication::processEvents();
    // Entry 3 belongs to column 3, the clicked one, and entry 0 to the "#" column, which has no
    // button and keeps 0xFF. The choice is also stored in the shared settings.
    EXPECT_EQ(pairs->GetSortKeys(), (PairSortKeys{0xFF, 0, 0, 1, 0, 0}));
    EXPECT_EQ(m_global.m_sortPairs, (PairSortKeys{0xFF, 0, 0, 1, 0, 0}));
    EXPECT_EQ(uppers(), (std::vector<LONG>{50, 100, 70}));
    // Mode 'U': a chosen row sets only the Lower Primer.
    const LONG upperBefore = Pool().GetUpper()->GetCurrent().m_position;
    const CPoint row(10, 2);
    Mouse(view->GetList(), QEvent::MouseButtonPress, row);
    Mouse(view->GetList(), QEvent::MouseButtonRelease, row);
    EXPECT_EQ(Pool().GetLower()->GetCurrent().m_position, 900);
    EXPECT_EQ(Pool().GetUpper()->GetCurrent().m_position, upperBefore);
    // The frame is exactly as wide as the table.
    MINMAXINFO info{};
    // The handler gets the address of info through the record and writes the limits into it. Equal
    // minimum and maximum widths keep the frame from being resized sideways.
    NotifyRecord note{&info, 0};
    view->SendMessage(WM_VIEWER_NOTIFY, NOTIFY_MIN_SIZE, reinterpret_cast<LPARAM>(&note));
    EXPECT_EQ(info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
    EXPECT_EQ(info.ptMinTrackSize.x, view->GetList()->GetTotalWidth() + 2 * GetSystemMetrics(SM_CXFRAME) + 4);
}

TEST_F(MplxWindowTest, AShownLevelThePicksCannotShowRefusesTheSavedWork) {
    OpenWindow();
    PickUpperUpperLower();
    FrameCommand(CMplxDialogBar::ButtonId(1));
    // The two scroll positions are set to different values other than zero, which makes the byte
    // pattern searched for below distinctive.
    Pane('U')->ScrollToPosition(0, 37);
    Pane('L')->ScrollToPosition(0, 29);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_doc->SaveState(ar);
    }
    std::vector<BYTE> bytes = file.Data();
    // The frame's last items: both panes' scroll positions, then the shown level 3.
    const BYTE tail[] = {0, 0, 0, 0, 37, 0, 0, 0, 0, 0, 0, 0, 29, 0, 0, 0, 3, 0, 0, 0};
    // The place of these items in the saved work is not known in advance, so the pattern is
    // searched for: five little-endian 32-bit numbers, 0, 37, 0, 29 and 3.
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tail), std::end(tail));
    ASSERT_NE(at, bytes.end());
    // Byte 16 is the low byte of the fifth number, the shown level, after four numbers of 4 bytes
    // each.
    at[16] = 9;  // three picks show levels 1 to 4
    m_doc->OnCloseDocument();
    FlushDeferredDeletes();
    m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->CreateNewDocument());
    ASSERT_NE(m_doc, nullptr);
    CMemFile reading(bytes);
    CArchive ar(&reading, CArchive::load);
    // The archive is a local object, so the pointer handed to the frame class must be cleared
    // afterwards. EXPECT_THROW catches the exception, so the clearing line is still reached.
    CChildFrame::SetWorkArchive(&ar);
    EXPECT_THROW(m_doc->LoadState(ar), CArchiveException);
    CChildFrame::SetWorkArchive(nullptr);
}

TEST_F(MplxWindowTest, SavedWorkBringsBackThePairsHeaderKeysAndSelectedRow) {
    OpenWindow();
    PickUpperUpperLower();
    FrameCommand(ID_MPLX_PAIRS);
    auto* pairs = dynamic_cast<CPrimerPairsViewer*>(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING));
    auto* view = ViewOf<CPairsView>(pairs);
    ASSERT_NE(view, nullptr);
    // The command goes straight to the header: the first id + 5 is column 5, which sets entry 5 of
    // the keys.
    view->GetHeader()->SendMessage(WM_COMMAND, ID_SORT_HEADER_FIRST + 5, 0);
    ASSERT_EQ(pairs->GetSortKeys(), (PairSortKeys{0xFF, 0, 0, 0, 0, 1}));
    view->GetList()->SelectRow(1);
    QCoreApplication::processEvents();
    // The viewer's own order comes from [Sort_Pairs] at opening; the header's from the work.
    m_global.m_sortPairs = kDefaultPairSortKeys;
    RoundTrip();
    pairs = dynamic_cast<CPrimerPairsViewer*>(m_doc->FindViewer(VT_PAIRS_MULTIPLEXING));
    view = ViewOf<CPairsView>(pairs);
    ASSERT_NE(view, nullptr);
    const std::vector<signed char> keys = view->GetHeader()->GetKeys();
    // As a signed char, -1 is the same byte as 0xFF, so these are the keys set before the round
    // trip.
    EXPECT_EQ(keys, (std::vector<signed char>{-1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(view->GetList()->GetSelectedRow(), 1);
    EXPECT_EQ(view->GetList()->GetRowCount(), 2);
}

// ---------------------------------------------------------------------------------
// The cell layout

TEST(MplxPaneLayout, NumbersFillTheirSlotsAndTheMissingZeroStaysEmpty) {
    struct Case {
        const char* name;
        LONG firstNumber;
        LONG position;
        LONG line;
        CPoint origin;  // with cell size 6, text height 10: line height 46
    };
    // On the first line, slot s of column c has its left edge at 4 + 6c + s and its top at 46 -
    // 6(s + 1) - 12. Slot 0 is the lowest, and each slot up moves one pixel to the right. Number 3
    // in column 0 thus starts at 7, 10.
    MplxPaneLayout layout;
    layout.cellSize = 6;
    layout.textHeight = 10;
    layout.clientWidth = 8 + 6 * 5;  // five cells: four columns, twenty positions a line
    layout.start = 0;
    layout.count = 60;
    const Case cases[] = {
        // Numbers 3, 4 in slots 3, 4 of the first column; 5 starts the next column.
        {"first number 3, number 3", 3, 0, 0, {4 + 3, 46 - 4 * 6 - 12}},
        {"first number 3, number 5", 3, 2, 0, {4 + 6, 46 - 6 - 12}},
        // The first line holds p - 3 = 17 positions; number 20 opens the second line.
        {"first number 3, number 20", 3, 17, 1, {4, 92 - 6 - 12}},
        // -5 .. -1 fill the first column, 0 is skipped, 1 sits in slot 1 of the second.
        {"first number -5, number -1", -5, 4, 0, {4 + 4, 46 - 5 * 6 - 12}},
        {"first number -5, number 1", -5, 5, 0, {4 + 6 + 1, 46 - 2 * 6 - 12}},
    };
    for (const Case& c : cases) {
        layout.firstNumber = c.firstNumber;
        LONG line = -1;
        EXPECT_EQ(layout.CellOrigin(c.position, &line), c.origin) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        // Three pixels in is the middle of a 6-pixel cell, and HitTest must give back the position
        // CellOrigin started from.
        const CPoint inside(c.origin.x + 3, c.origin.y + 3);
        EXPECT_EQ(layout.HitTest(inside.x, inside.y), c.position) << c.name;
    }
    // The empty slot of number 0 (second column, slot 0) hits nothing.
    layout.firstNumber = -5;
    EXPECT_EQ(layout.HitTest(4 + 6 + 3, 46 - 6 - 12 + 3), -1);
    // Numbers -5 to 55 without 0 are 60 positions but take 61 slots, so at 20 a line three lines
    // are full and the fourth holds one.
    EXPECT_EQ(layout.LineCount(), (60 + 0 + 1 + 19) / 20);
}

TEST(MplxPaneLayout, APaneNarrowerThanTwoCellsStillLaysItsCellsOut) {
    MplxPaneLayout layout;
    layout.cellSize = 9;
    layout.textHeight = 10;
    layout.count = 12;
    // The widths are nothing, less than the margin, one cell, and one pixel short of two cells.
    // Each must still give one column, since a line of no columns could hold no position.
    for (const int width : {0, 5, 8 + 9, 8 + 2 * 9 - 1}) {
        layout.clientWidth = width;
        EXPECT_EQ(layout.ColumnsPerLine(), 1) << width;
        EXPECT_EQ(layout.LineCount(), 3) << width;  // numbers 1..12: slots 1..4, 5..9, 10..12
        const CPoint at = layout.CellOrigin(11);
        EXPECT_EQ(layout.HitTest(at.x + 2, at.y + 2), 11) << width;
    }
}

TEST(MplxPaneLayout, TheRulerLabelsColumnsStartingWithOneAndEveryFiftieth) {
    MplxPaneLayout layout;
    layout.cellSize = 5;
    layout.clientWidth = 8 + 5 * 41;  // forty columns: 200 positions a line
    // Numbers 1 to 400 and the empty slot of 0 take 401 slots: two full lines of 200 and a third
    // with one column, which starts with 400.
    layout.count = 400;
    layout.firstNumber = 1;
    std::vector<LONG> labelled;
    for (LONG line = 0; line < layout.LineCount(); ++line)
        for (int column = 0; column < layout.ColumnsInLine(line); ++column) {
            const LONG number = layout.ColumnFirstNumber(line, column);
            // Slot 0 of the very first column is empty, so that column starts with 1. Zero is
            // excluded explicitly because 0 % 50 is 0 too.
            if (number == 1 || (number != 0 && number % 50 == 0))
                labelled.push_back(number);
        }
    EXPECT_EQ(labelled, (std::vector<LONG>{1, 50, 100, 150, 200, 250, 300, 350, 400}));
}

}  // namespace
