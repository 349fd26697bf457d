// Window placements: the 44-byte form, and reading and applying the three show
// states on an MDI child.
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <limits>

#include <gtest/gtest.h>

#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/window_placement.h"
#include "ui_test_support.h"

namespace {

// The form is eleven four-byte numbers: length, flags, showCmd, two points and a rectangle, which
// makes 44 bytes. The test never sets length, yet the first four bytes must hold 44.
TEST(WindowPlacementFormTest, FieldsAreWrittenLittleEndianInTheirOrder) {
    WINDOWPLACEMENT placement;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = {-1, -2};
    placement.ptMaxPosition = {3, 0x01020304};
    placement.rcNormalPosition = {10, 20, 310, 0x1000};
    const WindowPlacementBytes bytes = EncodeWindowPlacement(placement);
    // Low byte first: -2 becomes FE FF FF FF, 0x01020304 becomes 4 3 2 1, and 310, which is 0x136,
    // becomes 36 1 0 0. Negative numbers are kept in two's complement.
    const BYTE expected[44] = {44,   0,    0,    0,    2,    0, 0,    0, 3, 0, 0, 0,    0xFF, 0xFF, 0xFF,
                               0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0,    0, 0, 4, 3, 2,    1,    10,   0,
                               0,    0,    20,   0,    0,    0, 0x36, 1, 0, 0, 0, 0x10, 0,    0};
    // This form of std::equal takes its length from bytes alone, so expected must have at least as
    // many elements.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), std::begin(expected)));
    WINDOWPLACEMENT back;
    ASSERT_TRUE(DecodeWindowPlacement(bytes.data(), 44, back));
    EXPECT_EQ(back.showCmd, placement.showCmd);
    EXPECT_EQ(CPoint(back.ptMinPosition), CPoint(-1, -2));
    EXPECT_EQ(CRect(back.rcNormalPosition), CRect(10, 20, 310, 0x1000));
}

TEST(WindowPlacementFormTest, AShortBlockIsRefusedAndChangesNothing) {
    // The block is one byte short although its first byte claims 44, so the refusal has to come
    // from the size passed in and not from the length stored in the data.
    const BYTE bytes[43] = {44};
    WINDOWPLACEMENT placement;
    // A marker value: it must still be there after the refusal, which shows that decoding checks
    // the size before it writes to the result.
    placement.showCmd = 7;
    EXPECT_FALSE(DecodeWindowPlacement(bytes, sizeof bytes, placement));
    EXPECT_EQ(placement.showCmd, 7u);
}

// Gives the tests a main frame of 900 by 700 with one active MDI child in its normal state. Both
// frames are reached by plain pointers, and the teardown destroys only the main frame, then runs
// the deferred deletes.
class ChildPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 900, 700);
        m_child = new CMDIChildWnd;
        ASSERT_TRUE(m_child->LoadFrame(0, m_main));
        m_child->ActivateFrame(SW_SHOWNORMAL);
    }
    void TearDown() override {
        m_main->DestroyWindow();
        FlushDeferredDeletes();
    }

    // Declared before m_app, which is constructed from it and is destroyed first.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMDIChildWnd* m_child = nullptr;
};

TEST_F(ChildPlacementTest, ShowStatesComeBackWithTheNormalRectangleKept) {
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {30, 40, 330, 240};
    ASSERT_TRUE(SetWindowPlacement(*m_child, &placement));
    WINDOWPLACEMENT read;
    ASSERT_TRUE(GetWindowPlacement(*m_child, &read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(CRect(read.rcNormalPosition), CRect(30, 40, 330, 240));

    // The casts give the list the type UINT, which is also the type of showCmd. The same rectangle
    // goes in with both states and must be read back, not the place the child takes while
    // maximized or minimized.
    for (UINT show : {static_cast<UINT>(SW_SHOWMAXIMIZED), static_cast<UINT>(SW_SHOWMINIMIZED)}) {
        placement.showCmd = show;
        ASSERT_TRUE(SetWindowPlacement(*m_child, &placement));
        ASSERT_TRUE(GetWindowPlacement(*m_child, &read));
        EXPECT_EQ(read.showCmd, show);
        EXPECT_EQ(CRect(read.rcNormalPosition), CRect(30, 40, 330, 240)) << show;
    }
}

// The rectangle is well formed, and the other tests succeed without setting length, so the 40 is
// what causes the refusal.
TEST_F(ChildPlacementTest, ALengthOtherThan44IsNotApplied) {
    WINDOWPLACEMENT placement;
    placement.length = 40;
    placement.rcNormalPosition = {1, 2, 3, 4};
    EXPECT_FALSE(SetWindowPlacement(*m_child, &placement));
}

TEST_F(ChildPlacementTest, TheMinimumTrackSizeHoldsAgainstResizing) {
    MINMAXINFO info;
    info.ptMinTrackSize = {0, 80};
    // The minimum must hold at the widget itself: the resize below goes straight to Qt, asks for a
    // height of 20 and must end at 80 or more.
    ApplyMinTrackSize(*m_child, info);
    m_child->GetWidget()->resize(200, 20);
    EXPECT_GE(m_child->GetWidget()->height(), 80);
}

// A rectangle that fits the area keeps its size and is shifted inside; one larger than the area is
// cut to the area.
TEST_F(ChildPlacementTest, AStoredRectangleIsHeldInsideTheMDIArea) {
    CRect area;
    m_main->GetMDIClientRect(&area);
    const LONG w = area.Width();
    const LONG h = area.Height();
    ASSERT_GT(w, 300);
    ASSERT_GT(h, 200);
    // With the extreme values, right minus left is larger than a LONG can hold, so the width
    // cannot be worked out in that type without overflow.
    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    constexpr LONG kMin = std::numeric_limits<LONG>::min();
    // For the shifted cases, a stored left of w - 10 and right of w + 190 is 200 wide and moves
    // left by 190 to end at w. A stored -500 to -300 is also 200 wide and moves right to start at
    // 0.
    struct Case {
        const char* what;
        RECT stored;
        CRect expected;
    } cases[] = {
        {"fits", {30, 40, 330, 240}, CRect(30, 40, 330, 240)},
        {"near 2^31", {0, 0, kMax, kMax}, CRect(0, 0, w, h)},
        {"whole range", {kMin, kMin, kMax, kMax}, CRect(0, 0, w, h)},
        {"off the right and bottom", {w - 10, h - 10, w + 190, h + 90}, CRect(w - 200, h - 100, w, h)},
        {"off the left and top", {-500, -400, -300, -300}, CRect(0, 0, 200, 100)},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = c.stored;
        ASSERT_TRUE(SetWindowPlacement(*m_child, &placement)) << c.what;
        WINDOWPLACEMENT read;
        ASSERT_TRUE(GetWindowPlacement(*m_child, &read));
        EXPECT_EQ(CRect(read.rcNormalPosition), c.expected) << c.what;
    }
}

// A frame given a place of its area's room takes it, and takes it again when the area
// grows, until the program places it itself.
TEST_F(ChildPlacementTest, AFramePlacedInItsAreaFollowsTheRoomUntilMoved) {
    // The function is given the room and returns edges, not a size: a room of 800 by 600 gives
    // left 200, top 10, right 800 and bottom 300.
    PlaceInArea(*m_child, [](const CSize& room) { return CRect(room.cx / 4, 10, room.cx, room.cy / 2); });
    QCoreApplication::processEvents();
    // EXPECT is used here because a failing ASSERT returns without a value, which a lambda
    // returning a CRect cannot do.
    const auto placed = [this] {
        WINDOWPLACEMENT read;
        EXPECT_TRUE(GetWindowPlacement(*m_child, &read));
        return CRect(read.rcNormalPosition);
    };
    CRect area;
    m_main->GetMDIClientRect(&area);
    EXPECT_EQ(placed(), CRect(area.Width() / 4, 10, area.Width(), area.Height() / 2));
    m_main->MoveWindow(0, 0, 1000, 760);
    QCoreApplication::processEvents();
    CRect larger;
    m_main->GetMDIClientRect(&larger);
    // Without real growth the next comparison would also hold for a frame that had stayed where it
    // was.
    ASSERT_GT(larger.Width(), area.Width());
    EXPECT_EQ(placed(), CRect(larger.Width() / 4, 10, larger.Width(), larger.Height() / 2));
    // Placing the frame directly ends the following. The area shrinks afterwards, but the frame
    // must stay at 5,6 with its 200 by 150, which gives the edges 205 and 156.
    m_child->MoveWindow(5, 6, 200, 150);
    m_main->MoveWindow(0, 0, 900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(placed(), CRect(5, 6, 205, 156));
}

TEST_F(ChildPlacementTest, AStoredMainWindowRectangleIsHeldInsideTheScreens) {
    // The available virtual geometry spans the screens of the desktop together, so the window may
    // end on another screen than its present one.
    const QRect screens = m_main->GetWidget()->screen()->availableVirtualGeometry();
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {std::numeric_limits<LONG>::min(), 10, std::numeric_limits<LONG>::max(), 2000000000};
    ASSERT_TRUE(SetWindowPlacement(*m_main, &placement));
    const QRect placed = m_main->GetWidget()->geometry();
    EXPECT_TRUE(screens.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
}

}  // namespace
