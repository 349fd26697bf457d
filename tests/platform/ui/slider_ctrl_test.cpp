// The trackbar: range, position and steps; the user's actions reach the parent as
// scroll codes and control notifications after the thumb moved, and a trackbar of a
// dialog bar is heard by the bar's frame.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog_bar.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/slider_ctrl.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// The template text and the expected notification texts below spell this number out, so they have
// to change with it.
constexpr UINT kSliderId = 1375;

// Notes every scroll message and control notification, with the slider's position as
// the parent reads it then.
class SliderParent : public ProbeWnd {
public:
    // Has to point at the slider under test before messages are compared; while it is null,
    // positions are logged as "?".
    CSliderCtrl* m_slider = nullptr;

protected:
    // An entry reads as direction, code, message position and the slider's own position, for
    // example "h", the code, then "2 at 2". Reading the slider inside the handler is what proves
    // that the thumb had moved before the parent was told.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
        Note("h " + std::to_string(nSBCode) + " " + std::to_string(nPos) + Whose(pScrollBar) + " at " + Pos());
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
        Note("v " + std::to_string(nSBCode) + " " + std::to_string(nPos) + Whose(pScrollBar) + " at " + Pos());
    }
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override {
        Note("notify " + std::to_string(nID) + " " + std::to_string(nCode) + (pCtrl == m_slider ? "" : " stranger") +
             " at " + Pos());
        return TRUE;
    }

private:
    std::string Pos() const { return m_slider ? std::to_string(m_slider->GetPos()) : "?"; }
    // A trackbar passes itself where a scroll bar pointer is expected, so the pointer is compared
    // by address alone and is not used as a CScrollBar.
    std::string Whose(CScrollBar* bar) const { return reinterpret_cast<CWnd*>(bar) == m_slider ? "" : " stranger"; }
};

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateProbe(m_parent, 300, 100));
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, CRect(10, 10, 210, 40),
                                    &m_parent, kSliderId));
        // The slider is linked after its creation and the log is then cleared, so messages from
        // creating the windows do not count in a test.
        m_parent.m_slider = &m_slider;
        m_parent.m_log.clear();
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        FlushDeferredDeletes();
    }
    QSlider* Widget() { return qobject_cast<QSlider*>(m_slider.GetWidget()); }

    SliderParent m_parent;
    CSliderCtrl m_slider;
};

TEST_F(SliderTest, RangePositionAndStepsAreKeptAndSettingThemTellsNobody) {
    int low = -1;
    int high = -1;
    m_slider.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    // The default page is a fifth of the range and at least 1: 100 / 5 gives 20, a range of 3
    // gives 1, and 10 to 60 gives 10.
    EXPECT_EQ(m_slider.GetPageSize(), 20);
    m_slider.SetRange(0, 3);
    EXPECT_EQ(m_slider.GetRangeMin(), 0);
    EXPECT_EQ(m_slider.GetRangeMax(), 3);
    // The page follows the range until it is set.
    EXPECT_EQ(m_slider.GetPageSize(), 1);
    // Positions outside the range go to the nearer end: 7 becomes 3 and -4 becomes 0.
    const struct {
        int set;
        int expected;
    } positions[] = {{2, 2}, {3, 3}, {7, 3}, {-4, 0}};
    for (const auto& p : positions) {
        m_slider.SetPos(p.set);
        EXPECT_EQ(m_slider.GetPos(), p.expected) << p.set;
    }
    m_slider.SetPos(3);
    // Narrowing the range pulls the position along, from 3 to the new maximum of 2.
    m_slider.SetRange(0, 2);
    EXPECT_EQ(m_slider.GetPos(), 2);
    // A maximum below the minimum takes the minimum down with it, which leaves the one-value range
    // -5 to -5.
    m_slider.SetRangeMax(-5);
    EXPECT_EQ(m_slider.GetRangeMin(), -5);
    EXPECT_EQ(m_slider.GetRangeMax(), -5);
    m_slider.SetRange(10, 60);
    EXPECT_EQ(m_slider.GetPageSize(), 10);
    // The setters for page and line size return the earlier value. After this call the page is
    // fixed: the range of 90 set next would give 18 by the default rule, but 4 stays.
    EXPECT_EQ(m_slider.SetPageSize(4), 10);
    m_slider.SetRange(10, 100);
    EXPECT_EQ(m_slider.GetPageSize(), 4);
    EXPECT_EQ(m_slider.SetLineSize(2), 1);
    EXPECT_EQ(m_slider.GetLineSize(), 2);
    m_slider.SetTicFreq(5);
    EXPECT_EQ(m_slider.GetTicFreq(), 5);
    EXPECT_EQ(Widget()->tickInterval(), 5);
    EXPECT_NE(Widget()->tickPosition(), QSlider::NoTicks);
    // The log has been collecting since SetUp, so this covers every setter called above.
    EXPECT_TRUE(m_parent.m_log.empty());
}

TEST_F(SliderTest, EachUserActionMovesTheThumbThenTellsTheParent) {
    // In this range the page size is 1, so a page step from 1 lands on 2 or 0 without being cut
    // off at an end.
    m_slider.SetRange(0, 3);
    const struct {
        QAbstractSlider::SliderAction action;
        int from;
        UINT code;
        int to;
    } cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 0, TB_LINEDOWN, 1},
        {QAbstractSlider::SliderSingleStepSub, 2, TB_LINEUP, 1},
        {QAbstractSlider::SliderPageStepAdd, 1, TB_PAGEDOWN, 2},
        {QAbstractSlider::SliderPageStepSub, 1, TB_PAGEUP, 0},
        {QAbstractSlider::SliderToMinimum, 2, TB_TOP, 0},
        {QAbstractSlider::SliderToMaximum, 0, TB_BOTTOM, 3},
    };
    for (const auto& c : cases) {
        // Every starting position leaves room for its action, so the thumb really moves. Higher
        // values count as down: stepping from 0 to 1 reports TB_LINEDOWN.
        m_slider.SetPos(c.from);
        m_parent.m_log.clear();
        Widget()->triggerAction(c.action);
        const std::string to = std::to_string(c.to);
        // The order is fixed: the scroll code, the position notification, then the end of
        // tracking. The message position is 0 for these codes, so a parent has to ask the slider
        // itself, which already has the new value in all three.
        EXPECT_EQ(m_parent.m_log,
                  (std::vector<std::string>{"h " + std::to_string(c.code) + " 0 at " + to,
                                            "notify 1375 " + std::to_string(TRBN_THUMBPOSCHANGING) + " at " + to,
                                            "h " + std::to_string(TB_ENDTRACK) + " 0 at " + to}))
            << c.code;
        EXPECT_EQ(m_slider.GetPos(), c.to) << c.code;
    }
    // A key does the same through the widget's own handling.
    m_slider.SetPos(1);
    m_parent.m_log.clear();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // sendEvent delivers the key at once, without focus or an event loop. Right moves the thumb
    // from 1 to 2 and reports the same code as a single step.
    QApplication::sendEvent(Widget(), &right);
    ASSERT_FALSE(m_parent.m_log.empty());
    EXPECT_EQ(m_parent.m_log.front(), "h " + std::to_string(TB_LINEDOWN) + " 0 at 2");
    EXPECT_EQ(m_slider.GetPos(), 2);
}

TEST_F(SliderTest, DraggingTracksTheThumbAndLettingGoEndsWithTheReleaseNotification) {
    m_slider.SetRange(0, 3);
    QSlider* widget = Widget();
    const QPointF at(2, 15);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press gives the later release a partner. What it logs by itself depends on where the
    // style draws the thumb, so the log is cleared and the drag is then driven through the
    // slider's own calls.
    QApplication::sendEvent(widget, &press);
    m_parent.m_log.clear();
    widget->setSliderDown(true);
    widget->setSliderPosition(2);
    const std::vector<std::string> during = m_parent.m_log;
    // Unlike the step codes, TB_THUMBTRACK carries the thumb's position in the message.
    EXPECT_EQ(during, (std::vector<std::string>{"h " + std::to_string(TB_THUMBTRACK) + " 2 at 2",
                                                "notify 1375 " + std::to_string(TRBN_THUMBPOSCHANGING) + " at 2"}));
    m_parent.m_log.clear();
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Letting go passes through both the mouse release and setSliderDown, yet the end of the drag
    // must be logged once.
    QApplication::sendEvent(widget, &release);
    widget->setSliderDown(false);
    // TB_THUMBPOSITION carries the final 2 and TB_ENDTRACK carries 0. The release notification
    // comes last, so a parent that waits for it reads the settled position.
    EXPECT_EQ(m_parent.m_log,
              (std::vector<std::string>{"h " + std::to_string(TB_THUMBPOSITION) + " 2 at 2",
                                        "h " + std::to_string(TB_ENDTRACK) + " 0 at 2",
                                        "notify 1375 " + std::to_string(NM_RELEASEDCAPTURE) + " at 2"}));
    EXPECT_EQ(m_slider.GetPos(), 2);
}

TEST_F(SliderTest, AVerticalTrackbarReportsAsVerticalScrolls) {
    CSliderCtrl vertical;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, CRect(250, 0, 280, 100), &m_parent, 9));
    // The parent must read positions from the new slider, otherwise its entries would be marked as
    // coming from a stranger.
    m_parent.m_slider = &vertical;
    vertical.SetRange(0, 10);
    qobject_cast<QSlider*>(vertical.GetWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_FALSE(m_parent.m_log.empty());
    EXPECT_EQ(m_parent.m_log.front(), "v " + std::to_string(TB_LINEDOWN) + " 0 at 1");
    // The vertical slider is a local object, so the parent must not keep its address into
    // TearDown.
    m_parent.m_slider = &m_slider;
}

// A frame that hears the notifications of its dialog bar's trackbar.
class SliderFrame : public ProbeFrame {
public:
    using ProbeFrame::ProbeFrame;
    std::vector<std::string> m_heard;
    CWnd* m_bar = nullptr;

protected:
    // Keeps just the trackbar's notifications and passes other controls on to the base frame. An
    // entry is the code and the position read at that moment, or "?" if the sender is not a
    // CSliderCtrl.
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override {
        if (nID == kSliderId) {
            auto* slider = dynamic_cast<CSliderCtrl*>(pCtrl);
            m_heard.push_back(std::to_string(nCode) + " at " + (slider ? std::to_string(slider->GetPos()) : "?"));
            return TRUE;
        }
        return ProbeFrame::OnControlNotify(nID, nCode, pCtrl);
    }
};

TEST(SliderInDialogBarTest, TheTemplatesTrackbarIsMadeAndItsNotificationsReachTheFrame) {
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(R"(
DIALOG 9312 200 24 WS_CHILD
LTEXT 1380 4 6 30 8 - "&Group by:"
TRACKBAR 1375 40 2 60 18 TBS_AUTOTICKS
END
)",
                                     templates, &error))
        << error.c_str();
    ASSERT_EQ(templates.size(), 1u);
    // Controls keep the order of the template text, so the label is at index 0 and the trackbar at
    // index 1.
    EXPECT_EQ(templates[0].controls[1].kind, DialogControlKind::Trackbar);
    // The TRACKBAR line names TBS_AUTOTICKS alone; the parser adds the tab stop.
    EXPECT_EQ(templates[0].controls[1].style & (WS_TABSTOP | TBS_AUTOTICKS), WS_TABSTOP | TBS_AUTOTICKS);
    // The template is moved out, so templates[0] is not to be read after this. It must be
    // registered before the dialog bar is created by its number.
    RegisterDialogTemplate(std::move(templates[0]));

    CallLog log;
    ProbeApp app(log);
    RegisterTestFrameMenu();
    auto* frame = new SliderFrame(log);
    ASSERT_TRUE(frame->LoadFrame(kTestFrameMenu));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, 9312, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    auto* slider = dynamic_cast<CSliderCtrl*>(bar.GetDlgItem(kSliderId));
    ASSERT_NE(slider, nullptr);
    slider->SetRange(0, 3);
    qobject_cast<QSlider*>(slider->GetWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step also sends scroll codes, but this frame records notifications only, so a single
    // entry is expected, with the thumb already at 1.
    EXPECT_EQ(frame->m_heard, (std::vector<std::string>{std::to_string(TRBN_THUMBPOSCHANGING) + " at 1"}));
    frame->DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
