// Messages posted to a window, and the mouse wheel.
#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// Lies in the range from WM_USER upward that is left to private messages. The order test logs it
// less WM_USER, so it shows up as 7.
constexpr UINT WM_LATER = WM_USER + 7;

// Sets up a parent with one child inside it. Both are probes with a log of their own, so a test
// can tell which window got a message.
class PostedAndWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ASSERT_TRUE(CreateProbe(m_wnd, 200, 150));
        ASSERT_TRUE(m_child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 90), &m_wnd, 5));
        // Creating the windows may log entries too. The tests compare whole logs, so both have to
        // start empty.
        m_wnd.m_log.clear();
        m_child.m_log.clear();
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
    }

    // A wheel notch on the window; true when the window kept it.
    bool Wheel(CWnd& wnd, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* widget = wnd.GetWidget();
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    ProbeWnd m_wnd;
    ProbeWnd m_child;
};

TEST_F(PostedAndWheelTest, PostedMessagesArriveInOrderAfterTheCallerReturns) {
    std::vector<std::string> order;
    m_wnd.m_message = [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        order.push_back(std::to_string(message - WM_USER) + ":" + std::to_string(wParam) + ":" +
                        std::to_string(lParam));
        return 0;
    };
    EXPECT_TRUE(m_wnd.PostMessage(WM_LATER, 1, 10));
    EXPECT_TRUE(m_wnd.PostMessage(WM_LATER, 2, 20));
    // Pushed between posting and running the event loop. Finding it first in the list proves that
    // PostMessage does not call the handler itself.
    order.push_back("posted");
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "7:1:10", "7:2:20"}));
}

TEST_F(PostedAndWheelTest, AMessagePostedToAWindowDestroyedMeanwhileIsDropped) {
    int handled = 0;
    m_child.m_message = [&](UINT, WPARAM, LPARAM) -> LRESULT { return ++handled; };
    EXPECT_TRUE(m_child.PostMessage(WM_LATER));
    m_child.DestroyWindow();
    QCoreApplication::processEvents();
    FlushDeferredDeletes();
    EXPECT_EQ(handled, 0);
    // With the window gone, posting fails at once. The earlier post succeeded because the window
    // still existed then, and its message was dropped later.
    EXPECT_FALSE(m_child.PostMessage(WM_LATER));
}

TEST_F(PostedAndWheelTest, TheWheelReachesTheWindowUnderItAndGoesOnWhenUnhandled) {
    const QPoint global = m_child.GetWidget()->mapToGlobal(QPoint(3, 4));
    const std::string at = std::to_string(global.x()) + "," + std::to_string(global.y());
    // Left unhandled, the event stays open, so the window system passes it on to
    // the parent.
    EXPECT_FALSE(Wheel(m_child, {3, 4}, -120, Qt::ControlModifier));
    // Flags 8 is MK_CONTROL, made from Qt's control modifier.
    EXPECT_EQ(m_child.m_log, (std::vector<std::string>{"wheel -120 at " + at + " flags 8"}));

    m_child.m_log.clear();
    m_child.m_takeWheel = true;
    EXPECT_TRUE(Wheel(m_child, {3, 4}, 240));
    EXPECT_EQ(m_child.m_log, (std::vector<std::string>{"wheel 240 at " + at + " flags 0"}));
    // The parent's log has not been cleared since SetUp, so this covers both turns of the wheel:
    // each reached the child alone.
    EXPECT_TRUE(m_wnd.m_log.empty());
}

}  // namespace
