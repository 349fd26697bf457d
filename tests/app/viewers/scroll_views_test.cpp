// Scroll views with 32-bit positions over 16-bit bars, the long scroll bar, the grid
// pane and their saved scroll state.
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/long_scroll_bar.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/system.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/platform/ui/wnd_probe.h"

namespace {

// Long ranges are scaled by 32767 / range and truncated: 50000 of 100000 gives 16383.5, so 16383,
// and 3 gives 0.98, so 0. The range 32768 is the first that needs scaling, and its end still lands
// on the bar's last position.
TEST(LongScrollMappingTest, ShortRangesMapOneToOneAndLongOnesOntoTheBar) {
    const struct {
        LONG range;
        LONG value;
        int bar;
    } toBar[] = {
        {1000, 0, 0},
        {1000, 537, 537},
        {32767, 32767, 32767},
        {32768, 32768, 32767},
        {100000, 100000, 32767},
        {100000, 50000, 16383},
        {100000, 3, 0},
        {2000000000, 1000000000, 16383},
    };
    for (const auto& c : toBar) {
        EXPECT_EQ(LongToBarPos(c.value, c.range), c.bar) << c.range << " " << c.value;
        // The bar's maximum is the range itself up to 32767 and stays there beyond it.
        EXPECT_EQ(LongBarMaximum(c.range), std::min<LONG>(c.range, 32767));
    }
    // Going back truncates too: 16384 × 100000 / 32767 is 50001.5, so 50001. The last entry shows
    // single-precision rounding: exact arithmetic gives about 1999938963, and the nearest float,
    // in steps of 128, is 1999938944.
    const struct {
        LONG range;
        int bar;
        LONG value;
    } fromBar[] = {
        {1000, 537, 537}, {32767, 32767, 32767}, {100000, 32767, 100000},         {100000, 16384, 50001},
        {100000, 1, 3},   {100000, 0, 0},        {2000000000, 32767, 2000000000}, {2000000000, 32766, 1999938944},
    };
    for (const auto& c : fromBar)
        EXPECT_EQ(LongFromBarPos(c.bar, c.range), c.value) << c.range << " " << c.bar;
}

// The last page starts at 1000 - 100 + 1 = 901, so a line down from 899 stops there instead of at
// 909. A position already past the limit, such as 1000, is not pulled back. A thumb value is
// returned as given, even 999, so a caller that wants the page limit has to apply it.
TEST(LongScrollMappingTest, ScrollCodesMoveWithinTheContent) {
    // Extent 1000, client 100, step 10.
    const struct {
        UINT code;
        LONG position;
        int thumb;
        LONG target;
    } cases[] = {
        {SB_LINEUP, 0, 0, 0},
        {SB_LINEUP, 5, 0, 0},
        {SB_LINEUP, 50, 0, 40},
        {SB_LINEDOWN, 50, 0, 60},
        {SB_LINEDOWN, 899, 0, 901},
        {SB_LINEDOWN, 1000, 0, 1000},
        {SB_PAGEUP, 150, 0, 50},
        {SB_PAGEUP, 50, 0, 0},
        {SB_PAGEDOWN, 850, 0, 901},
        {SB_THUMBTRACK, 0, 400, 400},
        {SB_THUMBPOSITION, 0, 999, 999},
        {SB_TOP, 500, 0, 0},
        {SB_BOTTOM, 0, 0, 901},
        {SB_ENDSCROLL, 321, 0, 321},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongScrollTarget(c.code, c.position, 1000, 100, 10, c.thumb), c.target)
            << c.code << " " << c.position;
}

// A view inside an MDI child of a plain main window.
class ScrollViewFixture : public ::testing::Test {
protected:
    // The child is activated and given a fixed size here, so views made later have a client area
    // that is known to be small against the extents used.
    void SetUp() override {
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 900, 700);
        m_child = new CMDIChildWnd;
        ASSERT_TRUE(m_child->LoadFrame(0, m_main));
        m_child->ActivateFrame(SW_SHOWNORMAL);
        m_child->GetWidget()->setGeometry(0, 0, 400, 330);
    }
    // Destroying the main window takes the child and its view along, so they are not deleted
    // separately. The flush then runs the deletions still waiting before the fixture's own members
    // go.
    void TearDown() override {
        m_main->DestroyWindow();
        FlushDeferredDeletes();
    }
    // Returns null when the window could not be created. Otherwise the view has its final size
    // before OnInitialUpdate runs, which matters because the tests compute pages from the client
    // height.
    template <class View>
    View* MakeView() {
        auto* view = new View;
        CCreateContext context;
        if (!view->Create(m_child, &context))
            return nullptr;
        // The view fills the frame once Qt has laid it out.
        m_child->GetWidget()->resize(401, 330);
        // The width of 401 differs by one pixel from the 400 set in SetUp, which makes it a real
        // size change. Processing events lets Qt deliver it and lay the view out.
        QCoreApplication::processEvents();
        view->OnInitialUpdate();
        return view;
    }

    // Declared before m_app, which is constructed from it; members are initialized in the order of
    // declaration.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMDIChildWnd* m_child = nullptr;
};

using TarnuScrollViewTest = ScrollViewFixture;

TEST_F(TarnuScrollViewTest, AHundredThousandPixelsScrollOnABarOf32767) {
    auto* view = MakeView<CTarnuScrollView>();
    ASSERT_NE(view, nullptr);
    // No width, so no horizontal bar. The height of 100000 exceeds the bar's 32767, so positions
    // are scaled.
    view->SetScrollSizes(0, 100000);
    const CRect client = view->GetScrollClientRect();
    ASSERT_GT(client.Height(), 50);
    EXPECT_TRUE(view->GetWindowBars().IsBarShown(SB_VERT));
    EXPECT_FALSE(view->GetWindowBars().IsBarShown(SB_HORZ));
    SCROLLINFO info;
    view->GetWindowBars().GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 32767);
    // The page is scaled like the positions: a client height of 300 would give 98.3, so 98.
    EXPECT_EQ(info.nPage, static_cast<UINT>(32767.0 / 100000 * client.Height()));

    // The thumb at the bar's end maps to the whole extent, which scrolling stops at
    // the last page.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 32767), 0);
    EXPECT_EQ(view->GetPosition().y, 100000 - client.Height() + 1);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(view->GetPosition().y, 0);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // One line is 10 pixels by default, and a page, checked next, is the full client height.
    EXPECT_EQ(view->GetPosition().y, 10);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(view->GetPosition().y, 10 + client.Height());
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 16384), 0);
    EXPECT_EQ(view->GetPosition().y, 50001);
    // Both conversions truncate, so the thumb does not return to the 16384 it was dropped at:
    // 50001 scales to 16383.8 and the bar shows 16383.
    EXPECT_EQ(view->GetWindowBars().GetScrollPos(SB_VERT), LongToBarPos(50001, 100000));

    // The bar itself, as the user works it.
    auto* bar = qobject_cast<QScrollBar*>(view->GetWindowBars().GetBar(SB_VERT)->GetWidget());
    // Drives the Qt slider instead of sending a message, which covers the path from the bar to the
    // view. The view stops at its last page and writes that position back, leaving the thumb short
    // of the maximum.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->GetPosition().y, 100000 - client.Height() + 1);
    EXPECT_EQ(bar->value(), LongToBarPos(100000 - client.Height() + 1, 100000));
}

TEST_F(TarnuScrollViewTest, PositionsClampToTheExtentAndShortExtentsMapOneToOne) {
    auto* view = MakeView<CTarnuScrollView>();
    ASSERT_NE(view, nullptr);
    view->SetScrollSizes(900, 20000);
    // A direct request is limited to the extent itself, not to the last page: -5 becomes 0 and the
    // huge value becomes 20000. Scrolling by message would have stopped one page earlier.
    view->ScrollToPosition(-5, 1000000000);
    EXPECT_EQ(view->GetPosition(), CPoint(0, 20000));
    view->ScrollToPosition(123, 4567);
    EXPECT_EQ(view->GetWindowBars().GetScrollPos(SB_VERT), 4567);
    EXPECT_EQ(view->GetWindowBars().GetScrollPos(SB_HORZ), 123);
    // A smaller extent brings the position back to it.
    view->SetScrollSizes(100, 3000);
    // Both coordinates are cut back, from 123 to 100 and from 4567 to 3000.
    EXPECT_EQ(view->GetPosition(), CPoint(100, 3000));
    EXPECT_FALSE(view->GetWindowBars().IsBarShown(SB_HORZ));
    // Nothing moves when scrolling would not change the position.
    view->ScrollToPosition(0, 0);
    view->ScrollBy(0, -10);
    EXPECT_EQ(view->GetPosition(), CPoint(0, 0));
}

TEST_F(TarnuScrollViewTest, KeysScrollOnlyWhereABarIsNeeded) {
    auto* view = MakeView<CTarnuScrollView>();
    ASSERT_NE(view, nullptr);
    // A width of 100 fits the client area and a height of 5000 does not, so just the vertical bar
    // is needed.
    view->SetScrollSizes(100, 5000);
    const CRect client = view->GetScrollClientRect();
    // Sends a real Qt key event to the widget, so the translation from key to scroll code is
    // tested as well.
    auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(view->GetWidget(), &down);
    };
    press(Qt::Key_End);
    EXPECT_EQ(view->GetPosition(), CPoint(0, 5000 - client.Height() + 1));
    // Without a horizontal bar the key is ignored, although the extent is 100 wide.
    press(Qt::Key_Right);
    EXPECT_EQ(view->GetPosition().x, 0);
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    EXPECT_EQ(view->GetPosition().y, 10);
    press(Qt::Key_PageDown);
    EXPECT_EQ(view->GetPosition().y, 10 + client.Height());
    // Undoes the two steps above in reverse: from 10 plus a page back to 10, then to 0.
    press(Qt::Key_PageUp);
    press(Qt::Key_Up);
    EXPECT_EQ(view->GetPosition().y, 0);
}

TEST_F(TarnuScrollViewTest, SavedScrollStateIsTwoWordsAndComesBack) {
    auto* view = MakeView<CTarnuScrollView>();
    ASSERT_NE(view, nullptr);
    // Both extents are far above 70000, so the positions are not clamped and one of them needs
    // more than 16 bits.
    view->SetScrollSizes(500000, 500000);
    view->ScrollToPosition(70000, 54321);
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        view->SaveScrollState(out);
        out.Close();
    }
    // Horizontal position first, low byte first: 70000 is 0x00011170 and 54321 is 0x0000D431.
    EXPECT_EQ(file.Data(), (std::vector<BYTE>{0x70, 0x11, 0x01, 0x00, 0x31, 0xD4, 0x00, 0x00}));
    view->ScrollToPosition(0, 0);
    CMemFile in(file.Data());
    CArchive load(&in, CArchive::load);
    view->LoadScrollState(load);
    EXPECT_EQ(view->GetPosition(), CPoint(70000, 54321));
}

TEST(LongScrollBarTest, TheBarHoldsRangeAndPositionIn32Bits) {
    ProbeWnd owner;
    ASSERT_TRUE(CreateProbe(owner, 300, 40));
    CLongScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_HORZ | WS_VISIBLE, CRect(0, 0, 300, 16), &owner, 5));
    // The page of 50 reaches the bar unscaled even though the range is scaled down to 32767,
    // unlike the page of a scroll view.
    bar.SetRange(100000, 50);
    SCROLLINFO info;
    bar.GetScrollInfo(&info);
    EXPECT_EQ(info.nMax, 32767);
    EXPECT_EQ(info.nPage, 50u);
    bar.SetPos(99000);
    // The exact value is kept beside the bar's own coarser one: 99000 scales to 32439, which alone
    // could not give 99000 back.
    EXPECT_EQ(bar.GetPos(), 99000);
    EXPECT_EQ(bar.GetScrollPos(), LongToBarPos(99000, 100000));
    bar.SetPos(200000);
    EXPECT_EQ(bar.GetPos(), 100000);
    EXPECT_EQ(bar.FromBarPos(32767), 100000);
    // A shorter range pulls the position from 100000 down to 300. From here on bar positions equal
    // values, as 300 fits the bar.
    bar.SetRange(300, 10);
    EXPECT_EQ(bar.GetPos(), 300);
    EXPECT_EQ(bar.ToBarPos(120), 120);
    owner.DestroyWindow();
    FlushDeferredDeletes();
}

// Rows drawn are logged; the widths are the grid's.
class TestGrid : public CGridScrollView {
public:
    std::vector<LONG> m_drawn;
    short m_widths[3] = {40, 60, 50};
    // Draws nothing and just records the row, so m_drawn shows which rows a paint asked for and in
    // what order.
    void DrawRow(CDC*, LONG row, int, int) override { m_drawn.push_back(row); }
};

using GridScrollViewTest = ScrollViewFixture;

TEST_F(GridScrollViewTest, RowsBeyond32767ScrollIntoView) {
    auto* grid = MakeView<TestGrid>();
    ASSERT_NE(grid, nullptr);
    grid->SetGrid(40000, 3, grid->m_widths);
    // The extent follows from the row count, so it is brought up to date after SetGrid and before
    // anything scrolls.
    grid->UpdateExtent();
    const LONG height = grid->GetRowHeight();
    ASSERT_GT(height, 1);
    EXPECT_EQ(grid->GetExtent().cy, 40000 * height);
    // A vertical line step is one whole row, while the horizontal step stays at 10 pixels.
    EXPECT_EQ(grid->GetLineSize(), CSize(10, height));
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    grid->Invalidate();
    // Cleared after scrolling and just before the forced paint, so the log holds the rows of that
    // single paint.
    grid->m_drawn.clear();
    grid->UpdateWindow();
    EXPECT_EQ(grid->GetLastVisibleRow(), 39999);
    EXPECT_GT(grid->GetFirstVisibleRow(), 32767);
    ASSERT_FALSE(grid->m_drawn.empty());
    EXPECT_EQ(grid->m_drawn.back(), 39999);
    // Halfway down the bar is halfway down the rows.
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 16384), 0);
    // One bar step covers about 40000 / 32767 = 1.2 rows, so the middle can be hit only to within
    // a row or two.
    EXPECT_NEAR(grid->GetPosition().y / height, 20000, 2);
    // The three column widths, 40 + 60 + 50 = 150, plus room for the vertical bar.
    EXPECT_EQ(grid->GetTotalWidth(), GetSystemMetrics(SM_CXVSCROLL) + 150);
}

TEST_F(GridScrollViewTest, SelectingMovesTheHighlightOnlyWhenTheRowChanges) {
    auto* grid = MakeView<TestGrid>();
    ASSERT_NE(grid, nullptr);
    grid->SetGrid(3, 3, grid->m_widths);
    grid->UpdateExtent();
    // Finishes the outstanding paint first; otherwise its rows would mix with those redrawn by the
    // selection.
    grid->UpdateWindow();
    grid->m_drawn.clear();
    grid->SelectRow(1);
    // Nothing was selected before, so there is no old row to redraw. Selecting row 2 later redraws
    // row 1 to remove its highlight, then row 2.
    EXPECT_EQ(grid->m_drawn, std::vector<LONG>{1});
    grid->m_drawn.clear();
    grid->SelectRow(1);
    EXPECT_TRUE(grid->m_drawn.empty());
    grid->SelectRow(2);
    EXPECT_EQ(grid->m_drawn, (std::vector<LONG>{1, 2}));

    // A click below the last row selects nothing new.
    const int below = static_cast<int>(grid->GetRowHeight() * 3 + 5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, below), QPointF(10, below), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(grid->GetWidget(), &press);
    EXPECT_EQ(grid->GetSelectedRow(), 2);
    // The middle of the first row. This works because the grid has not been scrolled, so row 0 is
    // at the top.
    const int onRow0 = static_cast<int>(grid->GetRowHeight() / 2);
    QMouseEvent pick(QEvent::MouseButtonPress, QPointF(10, onRow0), QPointF(10, onRow0), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grid->GetWidget(), &pick);
    EXPECT_EQ(grid->GetSelectedRow(), 0);
}

TEST_F(GridScrollViewTest, AnEmptyGridDrawsNoRows) {
    auto* grid = MakeView<TestGrid>();
    ASSERT_NE(grid, nullptr);
    grid->SetGrid(0, 3, grid->m_widths);
    grid->UpdateExtent();
    grid->Invalidate();
    grid->UpdateWindow();
    EXPECT_TRUE(grid->m_drawn.empty());
    // First 0 and last -1 make a loop from first to last run zero times, so an empty grid needs no
    // special case.
    EXPECT_EQ(grid->GetFirstVisibleRow(), 0);
    EXPECT_EQ(grid->GetLastVisibleRow(), -1);
    EXPECT_FALSE(grid->GetWindowBars().IsBarShown(SB_VERT));
}

TEST_F(GridScrollViewTest, SavedStateKeepsTheSelectedRowAndRefusesAStrangeOne) {
    auto* grid = MakeView<TestGrid>();
    ASSERT_NE(grid, nullptr);
    grid->SetGrid(5000, 3, grid->m_widths);
    grid->UpdateExtent();
    grid->ScrollToPosition(0, 777);
    // Selecting does not scroll: the position saved below is still 777, though row 4321 lies far
    // beneath it.
    grid->SelectRow(4321);
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        grid->SaveScrollState(out);
        out.Close();
    }
    // The grid adds the selected row after the 8 bytes of scroll position. 777 is 0x0309 and 4321
    // is 0x10E1, both low byte first.
    EXPECT_EQ(file.Data(), (std::vector<BYTE>{0, 0, 0, 0, 0x09, 0x03, 0, 0, 0xE1, 0x10, 0, 0}));
    // Clears the selection and the position, so the values checked after loading must come from
    // the archive.
    grid->SelectRow(-1);
    grid->ScrollToPosition(0, 0);
    {
        CMemFile in(file.Data());
        CArchive load(&in, CArchive::load);
        grid->LoadScrollState(load);
    }
    EXPECT_EQ(grid->GetPosition().y, 777);
    EXPECT_EQ(grid->GetSelectedRow(), 4321);

    // Bytes 8 and 9 are the low half of the saved row, and 0x1388 is 5000, while the valid rows
    // are 0 to 4999.
    std::vector<BYTE> strange = file.Data();
    strange[8] = 0x88;
    strange[9] = 0x13;  // row 5000, one past the last
    CMemFile in(strange);
    CArchive load(&in, CArchive::load);
    grid->LoadScrollState(load);
    // A row out of range leaves no row selected; the earlier selection of 4321 is not kept.
    EXPECT_EQ(grid->GetSelectedRow(), -1);
}

}  // namespace
