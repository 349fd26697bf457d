// Scroll bars: user actions reach the owner as scroll codes and the bar moves only
// when the owner sets it; window bars narrow the client area.
#include <QScrollBar>

#include <gtest/gtest.h>

#include "platform/ui/scroll_bar.h"
#include "platform/ui/system.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// A null bar means that the message came from a window's own scroll bar and not from a scroll bar
// control.
struct ScrollNote {
    bool vertical;
    UINT code;
    UINT pos;
    CScrollBar* bar;
};

// Records its scroll messages; with m_follow it moves the bar as told.
class ScrollOwner : public ProbeWnd {
public:
    std::vector<ScrollNote> m_notes;
    // Off by default, so a test sees what the bar does when its owner ignores it.
    bool m_follow = false;

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override { Note(false, code, pos, bar); }
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override { Note(true, code, pos, bar); }

private:
    // Notes first and moves afterwards. Just the two thumb codes are followed, since pos is then
    // the place the thumb was dragged to; the null check leaves out window bars, which have no
    // control to set.
    void Note(bool vertical, UINT code, UINT pos, CScrollBar* bar) {
        m_notes.push_back({vertical, code, pos, bar});
        if (m_follow && bar && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION))
            bar->SetScrollPos(static_cast<int>(pos));
    }
};

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateProbe(m_owner, 300, 200));
        ASSERT_TRUE(m_bar.Create(SBS_VERT | WS_VISIBLE, CRect(280, 0, 300, 200), &m_owner, 77));
        SCROLLINFO info;
        // The mask names the fields that are to be applied. Position 40 is well inside the range,
        // so a step, a page or a jump to either end would show as a change.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = 100;
        info.nPage = 10;
        info.nPos = 40;
        m_bar.SetScrollInfo(&info);
    }
    // The windows go while m_owner and m_bar still exist, and the pending widget deletions run
    // here instead of during a later test.
    void TearDown() override {
        m_owner.DestroyWindow();
        FlushDeferredDeletes();
    }
    QScrollBar* Widget() { return qobject_cast<QScrollBar*>(m_bar.GetWidget()); }

    ScrollOwner m_owner;
    CScrollBar m_bar;
};

TEST_F(ScrollBarTest, ActionsReachTheOwnerAsScrollCodesAndLeaveTheBarWhereItWas) {
    const struct {
        QAbstractSlider::SliderAction action;
        UINT code;
    } cases[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP}, {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},   {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {QAbstractSlider::SliderToMinimum, SB_TOP},        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
    };
    for (const auto& c : cases) {
        m_owner.m_notes.clear();
        // Qt moves the slider itself in triggerAction, so the checks for 40 below cover both the
        // control's position and the widget's value.
        Widget()->triggerAction(c.action);
        // Exactly one message comes from a single action; SB_ENDSCROLL follows a drag but not a
        // step.
        ASSERT_EQ(m_owner.m_notes.size(), 1u) << c.code;
        EXPECT_TRUE(m_owner.m_notes[0].vertical);
        EXPECT_EQ(m_owner.m_notes[0].code, c.code);
        EXPECT_EQ(m_owner.m_notes[0].bar, &m_bar);
        EXPECT_EQ(m_bar.GetScrollPos(), 40);
        EXPECT_EQ(Widget()->value(), 40);
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenEndsWithItsPosition) {
    // Without following, the bar would return to 40 on release, as the next test shows.
    m_owner.m_follow = true;
    Widget()->setSliderDown(true);
    // Moving the slider while it is down is how Qt reports a drag. It gives SB_THUMBTRACK with 70,
    // and the release then gives SB_THUMBPOSITION with 70 and SB_ENDSCROLL.
    Widget()->setSliderPosition(70);
    Widget()->setSliderDown(false);
    ASSERT_EQ(m_owner.m_notes.size(), 3u);
    EXPECT_EQ(m_owner.m_notes[0].code, SB_THUMBTRACK);
    EXPECT_EQ(m_owner.m_notes[0].pos, 70u);
    EXPECT_EQ(m_owner.m_notes[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(m_owner.m_notes[1].pos, 70u);
    EXPECT_EQ(m_owner.m_notes[2].code, SB_ENDSCROLL);
    EXPECT_EQ(m_bar.GetScrollPos(), 70);
}

TEST_F(ScrollBarTest, AThumbTheOwnerIgnoresGoesBackOnRelease) {
    Widget()->setSliderDown(true);
    Widget()->setSliderPosition(70);
    Widget()->setSliderDown(false);
    // The owner never called SetScrollPos, so both the control and the widget's thumb must be back
    // at 40 once the drag is over.
    EXPECT_EQ(m_bar.GetScrollPos(), 40);
    EXPECT_EQ(Widget()->sliderPosition(), 40);
}

TEST_F(ScrollBarTest, ThePageKeepsTheThumbBeforeTheEnd) {
    // Range 0..100 with a page of 10: the thumb's last position is 91.
    EXPECT_EQ(m_bar.SetScrollPos(500), 40);
    // A page of 10 starting at 91 covers 91 to 100, so 100 - 10 + 1 is the furthest position.
    // SetScrollPos returned the earlier position, 40, not the one it settled on.
    EXPECT_EQ(m_bar.GetScrollPos(), 91);
    m_bar.SetScrollPos(-3);
    EXPECT_EQ(m_bar.GetScrollPos(), 0);
    SCROLLINFO info;
    m_bar.GetScrollInfo(&info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPage, 10u);
}

TEST(WindowScrollBarsTest, ShownBarsNarrowTheClientAndReportWithoutABar) {
    ScrollOwner owner;
    ASSERT_TRUE(CreateProbe(owner, 300, 200));
    CWindowScrollBars bars;
    bars.Create(&owner);
    CRect client;
    bars.GetClientRect(client);
    EXPECT_EQ(client, CRect(0, 0, 300, 200));
    bars.ShowScrollBar(SB_VERT, TRUE);
    bars.GetClientRect(client);
    // A vertical bar takes its width from the right edge. The height stays at 200 because the
    // horizontal bar is still hidden.
    EXPECT_EQ(client, CRect(0, 0, 300 - GetSystemMetrics(SM_CXVSCROLL), 200));
    EXPECT_TRUE(bars.IsBarShown(SB_VERT));
    EXPECT_FALSE(bars.IsBarShown(SB_HORZ));
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMax = 50;
    bars.SetScrollInfo(SB_VERT, &info);
    // The step is made on the real bar widget, yet the owner receives a null bar, which is how it
    // tells its window's bars from scroll bar controls.
    qobject_cast<QScrollBar*>(bars.GetBar(SB_VERT)->GetWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(owner.m_notes.size(), 1u);
    EXPECT_EQ(owner.m_notes[0].code, SB_LINEDOWN);
    EXPECT_EQ(owner.m_notes[0].bar, nullptr);
    // The bars belong to a window that must still exist when they are taken down, so they go
    // before the owner.
    bars.Destroy();
    owner.DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
