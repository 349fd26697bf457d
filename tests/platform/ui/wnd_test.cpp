// Windows: messages, child windows, input, geometry, timers and modal loops.
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <cctype>

#include <gtest/gtest.h>

#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// Lies above WM_USER, so the probe hands it to m_message when that is set.
constexpr UINT WM_VIEWER_NOTIFY = WM_USER + 5;

// Gives the tests a shown top-level probe of 200 by 150, with which they act as parent, event
// target or owner of a modal loop.
class WndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ASSERT_TRUE(CreateProbe(m_wnd, 200, 150));
        // Creation has already added entries such as "create"; without this the comparisons of the
        // whole log would fail.
        m_wnd.m_log.clear();
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
    }

    // A child window with an id at the rectangle, in the probe.
    bool CreateChild(ProbeWnd& child, UINT id, const CRect& rect, DWORD style = WS_CHILD | WS_VISIBLE) {
        // The caption is built from the id, so 110 gives "child 110". The temporary string lives
        // until the whole expression is done, which keeps its pointer valid during Create.
        return child.Create(nullptr, ("child " + std::to_string(id)).c_str(), style, rect, &m_wnd, id) != FALSE;
    }

    ProbeWnd m_wnd;
};

TEST_F(WndTest, OwnMessagesReachTheHandlerAtOnceWithTheirArguments) {
    // Its address travels in lParam, which shows that a pointer passes through a send unchanged.
    int record[2] = {7, 8};
    std::vector<std::string> order;
    m_wnd.m_message = [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        order.push_back("handled");
        EXPECT_EQ(message, WM_VIEWER_NOTIFY);
        EXPECT_EQ(wParam, 1049u);
        EXPECT_EQ(reinterpret_cast<int*>(lParam), record);
        return 42;
    };
    const LRESULT result = m_wnd.SendMessage(WM_VIEWER_NOTIFY, 1049, reinterpret_cast<LPARAM>(record));
    // Added after the send, so the order of the two entries shows that the handler ran before
    // SendMessage returned and was not queued.
    order.push_back("returned");
    EXPECT_EQ(result, 42);
    EXPECT_EQ(order, (std::vector<std::string>{"handled", "returned"}));

    // The framework's own messages go to their handlers.
    m_wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1234), 0);
    m_wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // The low word of wParam is the scroll code and the high word the position: SB_THUMBTRACK is 5
    // and SB_LINEDOWN is 1.
    EXPECT_EQ(m_wnd.m_log, (std::vector<std::string>{"hscroll 5 1234", "vscroll 1 0"}));
    // Closing destroys the window within the call. The object itself lives on, so its log can
    // still be read, and the teardown calls DestroyWindow on it once more.
    m_wnd.SendMessage(WM_CLOSE);
    EXPECT_EQ(m_wnd.GetWidget(), nullptr);
    EXPECT_EQ(m_wnd.m_log.back(), "destroy");
}

TEST_F(WndTest, ChildWindowsAreFoundByIdUnderTheirParentOnly) {
    ProbeWnd first;
    ProbeWnd second;
    ProbeWnd grandchild;
    ASSERT_TRUE(CreateChild(first, 110, CRect(10, 10, 60, 40)));
    ASSERT_TRUE(CreateChild(second, 111, CRect(60, 10, 120, 40), WS_CHILD));
    // Id 112 belongs to a child of first, so the main probe must not find it while first does.
    ASSERT_TRUE(grandchild.Create(nullptr, "grandchild", WS_CHILD, CRect(0, 0, 5, 5), &first, 112));
    EXPECT_EQ(first.GetDlgCtrlID(), 110);
    EXPECT_EQ(m_wnd.GetDlgItem(110), &first);
    EXPECT_EQ(m_wnd.GetDlgItem(111), &second);
    EXPECT_EQ(m_wnd.GetDlgItem(112), nullptr);
    EXPECT_EQ(first.GetDlgItem(112), &grandchild);
    EXPECT_EQ(grandchild.GetParent(), &first);
    EXPECT_EQ(first.GetParent(), &m_wnd);
    EXPECT_EQ(m_wnd.GetParent(), nullptr);
    // The size is the 60 - 10 by 40 - 10 of the creation rectangle, reported without any later
    // resize.
    EXPECT_EQ(first.m_lastSize, CSize(50, 30));

    // A child without WS_VISIBLE stays hidden until shown.
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    // ShowWindow tells whether the window was visible before, so showing a hidden one returns
    // FALSE.
    EXPECT_FALSE(second.ShowWindow(SW_SHOW));
    EXPECT_TRUE(second.IsWindowVisible());

    CRect rect;
    first.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates; turning them into the parent's client
    // coordinates gives back the rectangle used at creation.
    m_wnd.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 10, 60, 40));
    CPoint point(3, 4);
    first.ClientToScreen(&point);
    m_wnd.ScreenToClient(&point);
    // The child sits at 10,10, so its own point 3,4 is 13,14 in the parent.
    EXPECT_EQ(point, CPoint(13, 14));
    // MoveWindow takes a position and a size, so the result has the edges 20 + 10 and 30 + 10.
    first.MoveWindow(20, 30, 10, 10);
    first.GetWindowRect(&rect);
    m_wnd.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 30, 40));
    // SWP_NOMOVE makes the two zeros count for nothing: the corner stays at 20,30 and the new size
    // moves the far edges to 35 and 46.
    first.SetWindowPos(nullptr, 0, 0, 15, 16, SWP_NOMOVE | SWP_NOZORDER);
    first.GetWindowRect(&rect);
    m_wnd.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 35, 46));
    EXPECT_EQ(first.m_lastSize, CSize(15, 16));

    // Destroying a parent destroys its children with it.
    first.DestroyWindow();
    // The destroyed child can no longer be found at once, but its own child is checked after the
    // deferred deletes, when the widgets below it have gone too.
    EXPECT_EQ(m_wnd.GetDlgItem(110), nullptr);
    FlushDeferredDeletes();
    EXPECT_EQ(grandchild.GetWidget(), nullptr);
    EXPECT_EQ(grandchild.m_log.back(), "destroy");
}

TEST_F(WndTest, CreationFailsWithoutAParentForAChildOrWhenOnCreateRefuses) {
    ProbeWnd orphan;
    EXPECT_FALSE(orphan.Create(nullptr, "orphan", WS_CHILD, CRect(0, 0, 5, 5), nullptr, 1));
    EXPECT_EQ(orphan.GetWidget(), nullptr);

    class Refusing : public ProbeWnd {
        // Anything the override returns other than -1 would let the creation go on. It does not
        // call the probe's version, so "create" is missing from the log.
        int OnCreate() override { return -1; }
    } refusing;
    EXPECT_FALSE(refusing.Create(nullptr, "no", WS_CHILD, CRect(0, 0, 5, 5), &m_wnd, 2));
    EXPECT_EQ(refusing.GetWidget(), nullptr);
    // The window existed when OnCreate refused, so it is still told of its destruction.
    EXPECT_EQ(refusing.m_log, (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(m_wnd.GetDlgItem(2), nullptr);
    // An object that already has a window refuses to make a second one.
    EXPECT_FALSE(m_wnd.Create(nullptr, "again", 0, CRect(0, 0, 5, 5), nullptr, 0));
}

TEST_F(WndTest, MouseEventsArriveWithClientPointsAndHeldButtons) {
    QWidget* widget = m_wnd.GetWidget();
    // The point is in client coordinates and the global one is worked out from it. The held
    // buttons describe the state after the event, so a release leaves out the button just let go.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    send(QEvent::MouseButtonDblClick, {7, 8}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton | Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {1, 2}, Qt::RightButton, Qt::NoButton);
    send(QEvent::MouseMove, {9, 9}, Qt::NoButton, Qt::NoButton);
    // The flags add up left button 1, right button 2, Shift 4 and Control 8. A move with the left
    // button and Shift gives 5, both buttons give 3, and releasing the left button under Control
    // leaves 8.
    EXPECT_EQ(m_wnd.m_log,
              (std::vector<std::string>{"ldown 5,6 flags 1", "move 7,8 flags 5", "lup 7,8 flags 8", "ldbl 7,8 flags 1",
                                        "rdown 1,2 flags 3", "rup 1,2 flags 0", "move 9,9 flags 0"}));
}

TEST_F(WndTest, KeysArriveAsVirtualCodesThenTheCharactersTheyType) {
    QWidget* widget = m_wnd.GetWidget();
    // The text is what the key types and may be empty; repeat marks a key held down.
    auto send = [&](QEvent::Type type, int key, const QString& text, bool repeat = false,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::KeyPress, Qt::Key_A, "a");
    send(QEvent::KeyRelease, Qt::Key_A, "a");
    send(QEvent::KeyPress, Qt::Key_PageDown, "");
    send(QEvent::KeyPress, Qt::Key_Right, "", true);
    send(QEvent::KeyRelease, Qt::Key_Right, "");
    send(QEvent::KeyPress, Qt::Key_Return, "\r");
    send(QEvent::KeyPress, Qt::Key_Backspace, "\b");
    send(QEvent::KeyPress, Qt::Key_Delete, QString(QChar(0x7F)));
    send(QEvent::KeyPress, Qt::Key_C, QString(QChar(3)), false, Qt::ControlModifier);
    // The key state is that of the input handled last.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    // This key comes without modifiers, and that alone must bring Control back to released. A
    // negative key state means the key is down.
    send(QEvent::KeyPress, Qt::Key_F1, "");
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    // The key code is that of the key and the character that of the text: A gives 65, then 97.
    // Page Down, Right and F1 type nothing. Delete gives no character either although Qt supplies
    // 0x7F for it, while Control with C gives character 3.
    EXPECT_EQ(m_wnd.m_log,
              (std::vector<std::string>{"keydown 65", "char 97", "keyup 65", "keydown 34", "keydown 39 repeat",
                                        "keyup 39", "keydown 13", "char 13", "keydown 8", "char 8", "keydown 46",
                                        "keydown 67", "char 3", "keydown 112"}));
    // Qt leaves a modifier out of the event of its own press and still includes it in the event of
    // its release. The state of Control therefore has to follow the key and not the modifiers.
    send(QEvent::KeyPress, Qt::Key_Control, "", false, Qt::NoModifier);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    send(QEvent::KeyRelease, Qt::Key_Control, "", false, Qt::ControlModifier);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WndTest, FocusHandlersNameTheOtherWindow) {
    ProbeWnd child;
    ASSERT_TRUE(CreateChild(child, 5, CRect(0, 0, 20, 20)));
    m_wnd.SetWindowText("parent");
    // The events are sent by hand, one after the other. A FocusOut does not say who gets the
    // focus, so the loser hears "none"; the gainer can be told "parent" only because the loser was
    // remembered.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(m_wnd.GetWidget(), &out);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(child.GetWidget(), &in);
    EXPECT_EQ(m_wnd.m_log.back(), "killfocus to none");
    EXPECT_EQ(child.m_log.back(), "setfocus from parent");
}

TEST_F(WndTest, EnablingAndCapture) {
    ProbeWnd child;
    ASSERT_TRUE(CreateChild(child, 5, CRect(0, 0, 20, 20), WS_CHILD | WS_VISIBLE | WS_DISABLED));
    EXPECT_FALSE(child.IsWindowEnabled());
    // EnableWindow returns whether the window was disabled before: TRUE here because of
    // WS_DISABLED, and FALSE for the second call because it had just been enabled.
    EXPECT_TRUE(child.EnableWindow(TRUE));
    EXPECT_TRUE(child.IsWindowEnabled());
    EXPECT_FALSE(child.EnableWindow(FALSE));

    // Returns the window that held the mouse before, which is none.
    EXPECT_EQ(m_wnd.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &m_wnd);
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WndTest, ShowAndHideCallTheHandler) {
    // The window is shown during creation and the log was cleared after that, so just these two
    // changes are in it.
    m_wnd.ShowWindow(SW_HIDE);
    m_wnd.ShowWindow(SW_SHOW);
    EXPECT_EQ(m_wnd.m_log, (std::vector<std::string>{"hide", "show"}));
}

TEST_F(WndTest, AOneShotTimerFiresInsideAModalLoop) {
    // The program's use: arm a timer, run a modal loop, the tick kills the timer
    // and does the work there, which ends the loop.
    std::vector<UINT_PTR> ticks;
    // The timer is killed before the loop is ended, so no second tick can be left waiting for the
    // next loop.
    m_wnd.m_timer = [&](UINT_PTR id) {
        m_wnd.KillTimer(id);
        ticks.push_back(id);
        m_wnd.EndModalLoop(7);
    };
    // Ends the loop with -99 if the tick does not come within five seconds, so the test fails
    // instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { m_wnd.EndModalLoop(-99); });
    guard.start(5000);
    // Returns the id it was given when the timer is armed; the result is 0 when that fails.
    EXPECT_EQ(m_wnd.SetTimer(1, 10, nullptr), 1u);
    EXPECT_EQ(m_wnd.RunModalLoop(), 7);
    EXPECT_EQ(ticks, std::vector<UINT_PTR>{1});
    // Killed: no second tick, and killing again fails.
    QTimer::singleShot(60, [&] { m_wnd.EndModalLoop(8); });
    // The second loop runs for 60 ms, six times the interval of 10 ms, which would give a live
    // timer the time to tick again.
    EXPECT_EQ(m_wnd.RunModalLoop(), 8);
    EXPECT_EQ(ticks.size(), 1u);
    // The tick has already killed this timer, so there is nothing left under the id.
    EXPECT_FALSE(m_wnd.KillTimer(1));
}

TEST_F(WndTest, TimersRepeatUntilKilled) {
    int ticks = 0;
    m_wnd.m_timer = [&](UINT_PTR id) {
        EXPECT_EQ(id, 3u);
        // The third tick kills the timer but leaves the loop running for another 50 ms, ten
        // intervals, so a timer that went on would push the count past 3.
        if (++ticks == 3) {
            m_wnd.KillTimer(id);
            QTimer::singleShot(50, [&] { m_wnd.EndModalLoop(0); });
        }
    };
    m_wnd.SetTimer(3, 5);
    m_wnd.RunModalLoop();
    EXPECT_EQ(ticks, 3);
}

TEST_F(WndTest, AnEndBeforeTheLoopEndsItAtOnce) {
    // The result is kept until the next loop starts, which then returns it without waiting;
    // without that the loop would have nothing to end it.
    m_wnd.EndModalLoop(2);
    EXPECT_EQ(m_wnd.RunModalLoop(), 2);
}

TEST_F(WndTest, PumpingRunsWaitingEventsAndTimers) {
    int ticks = 0;
    m_wnd.m_timer = [&](UINT_PTR id) {
        // A timer with an interval of 0 is due again at once, so it is killed in its first tick to
        // make the count exactly 1.
        m_wnd.KillTimer(id);
        ++ticks;
    };
    m_wnd.SetTimer(10, 0);
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    // No modal loop runs here: one call has to deliver both the posted function and the window's
    // timer.
    AfxPumpMessages();
    EXPECT_TRUE(posted);
    EXPECT_EQ(ticks, 1);
}

TEST_F(WndTest, WaitingPumpWaitsForTheNextEvent) {
    int ticks = 0;
    m_wnd.m_timer = [&](UINT_PTR id) {
        m_wnd.KillTimer(id);
        ++ticks;
    };
    // Nothing waits now: the pump returns only once the timer has come.
    m_wnd.SetTimer(11, 20);
    // Another event may wake the pump before the 20 ms are over, so the wait is repeated until the
    // tick has come. The limit of 100 stops the test from going round forever if other events keep
    // coming.
    for (int k = 0; k < 100 && ticks == 0; ++k)
        AfxWaitAndPumpMessages();
    EXPECT_EQ(ticks, 1);
}

TEST_F(WndTest, TimersDieWithTheirWindow) {
    int ticks = 0;
    m_wnd.m_timer = [&](UINT_PTR) { ++ticks; };
    m_wnd.SetTimer(4, 1);
    // The timer is armed for 1 ms and the window destroyed before any event is run, so no tick may
    // arrive in the 30 ms that follow.
    m_wnd.DestroyWindow();
    QTimer::singleShot(30, [&] { m_wnd.EndModalLoop(0); });
    // The loop is run on an object whose window is already gone and still has to turn and end
    // normally.
    m_wnd.RunModalLoop();
    EXPECT_EQ(ticks, 0);
    // Without a window no timer can be armed, which is reported as 0.
    EXPECT_EQ(m_wnd.SetTimer(4, 1), 0u);
}

}  // namespace

namespace {

// An edit control whose window upper-cases what is typed and refuses digits.
class UpperEdit : public CWnd {
public:
    // Wraps a real QLineEdit and ties it to this object. The parent must already have its widget,
    // since that becomes the Qt parent.
    BOOL CreateEdit(CWnd* parent) { return AttachWidget(new CWndWidget<QLineEdit>(this, parent->GetWidget())); }
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(GetWidget()); }
    bool m_upper = true;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override {
        // With m_upper off the character goes unchanged to the base handler, which lets the
        // control insert it as usual.
        if (!m_upper) {
            CWnd::OnChar(nChar, nRepCnt, nFlags);
            return;
        }
        // Returning without a call to the default handling swallows the character, so the edit
        // never sees it.
        if (nChar >= '0' && nChar <= '9')
            return;
        // Passes on a changed character: 'a', 97, becomes 'A', 65. The control inserts what it is
        // given here and not what the key event carried.
        DefWindowProc(WM_CHAR, static_cast<WPARAM>(std::toupper(static_cast<int>(nChar))), 0);
    }
};

TEST_F(WndTest, AControlKeepsItsOwnHandlingBehindTheHandlers) {
    UpperEdit edit;
    ASSERT_TRUE(edit.CreateEdit(&m_wnd));
    auto type = [&](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit.GetWidget(), &event);
    };
    type(Qt::Key_A, "a");
    type(Qt::Key_1, "1");
    type(Qt::Key_C, "c");
    // The 1 was refused and the two letters were changed before the control got them.
    EXPECT_EQ(edit.Edit()->text(), "AC");
    // Keys that type nothing reach the control through the base handler.
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit.Edit()->text(), "A");
    // Moves the cursor to the front, so the next letter goes before the A. With m_upper off it
    // also stays small, which gives "gA".
    type(Qt::Key_Home, "");
    edit.m_upper = false;
    type(Qt::Key_G, "g");
    EXPECT_EQ(edit.Edit()->text(), "gA");
    // Destroys the edit's window while both the local object and its parent window still exist.
    edit.DestroyWindow();
}

// Overrides OnDraw alone, so its painting runs through CWnd's own OnPaint.
class DrawingWnd : public CWnd {
public:
    int m_draws = 0;

protected:
    void OnDraw(CDC* pDC) override {
        ++m_draws;
        // Covers the pixels 0 to 3 in both directions, which the test uses to check the edge.
        pDC->FillSolidRect(0, 0, 4, 4, RGB(0, 0, 0));
    }
};

TEST_F(WndTest, TheDefaultPaintDrawsWithOnDraw) {
    DrawingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &m_wnd, 9));
    wnd.UpdateWindow();
    // One update of a newly shown window must lead to a single call of OnDraw.
    EXPECT_EQ(wnd.m_draws, 1);
    // The pixel at 3,3 is the last one filled, and 4,4 is the first outside it, where the white
    // background must show.
    EXPECT_EQ(SurfaceOf(wnd).pixel(3, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(SurfaceOf(wnd).pixel(4, 4) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
