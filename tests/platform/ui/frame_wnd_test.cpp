/*
 * Checks the life of a frame window, from creation with menu, MDI area and status bar to its end
 * by closing, by command, by failed creation or through its parent. The probe classes write each
 * step into m_log, and the tests compare that log with the exact sequence expected. A frame
 * deletes itself when it is destroyed, while its Qt widget goes later through a posted deletion,
 * so tests flush those deletions before checking that widgets are gone.
 */
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestFrameMenu(); }
    void TearDown() override {
        // Several tests have closed the main frame by this point, which leaves m_pMainWnd null.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    ProbeFrame* OpenMainFrame() { return OpenProbeMainFrame(m_app, m_log); }

    CallLog m_log;
    ProbeApp m_app{m_log};
};

TEST_F(FrameTest, MainFrameOpensWithMenuBarMdiAreaAndStatusBar) {
    ProbeFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    QMainWindow* window = MainWindowOf(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_log, CallLog{"frame create"});
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frame->GetWindowText(), "Tarnu");
    EXPECT_EQ(window->windowTitle(), "Tarnu");

    QStringList popups;
    for (QAction* action : window->menuBar()->actions())
        popups << action->text();
    EXPECT_EQ(popups, QStringList({"&File", "&Window"}));
    QAction* exit = FindMenuAction(window, "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    const QList<QAction*> fileItems = window->menuBar()->actions()[0]->menu()->actions();
    // Open, a separator and Exit.
    ASSERT_EQ(fileItems.size(), 3);
    EXPECT_EQ(fileItems[0]->text(), "&Open...\tCtrl+O");
    EXPECT_TRUE(fileItems[1]->isSeparator());
    EXPECT_NE(FindMenuAction(window, "&Window", "&Tile"), nullptr);

    ASSERT_NE(window->findChild<QStatusBar*>(), nullptr);
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_NE(qobject_cast<QMdiArea*>(window->centralWidget()), nullptr);

    // Lets pending resize events reach the frame, so that the size it last recorded matches the
    // window's.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->m_lastCx, window->width());
    EXPECT_EQ(frame->m_lastCy, window->height());
}

TEST_F(FrameTest, ClosingTheMainFrameDestroysItWithItsWidget) {
    ProbeFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    // Taken while the frame exists; after the close the frame pointer is dangling and only this
    // guarded pointer may be used.
    QPointer<QWidget> widget = frame->GetWidget();
    m_log.clear();

    widget->close();
    // OnDestroy still sees the widget; the frame then deletes itself.
    EXPECT_EQ(m_log, (CallLog{"frame close", "frame destroy", "frame deleted"}));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The frame object is gone but its widget is merely hidden, because its deletion waits for the
    // flush below.
    ASSERT_FALSE(widget.isNull());
    EXPECT_FALSE(widget->isVisible());
    FlushDeferredDeletes();
    EXPECT_TRUE(widget.isNull());
}

TEST_F(FrameTest, ExitCommandClosesTheMainFrame) {
    ProbeFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    QAction* exit = FindMenuAction(MainWindowOf(frame), "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    m_log.clear();
    exit->trigger();
    EXPECT_EQ(m_log, (CallLog{"frame close", "frame destroy", "frame deleted"}));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(FrameTest, AFrameThatRefusesToCloseStaysOpen) {
    ProbeFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->m_refuseClose = true;
    m_log.clear();
    // QWidget::close returns false when the close event is refused. The log then stops at "frame
    // close", with no destruction after it.
    EXPECT_FALSE(frame->GetWidget()->close());
    EXPECT_EQ(m_log, CallLog{"frame close"});
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(m_app.m_pMainWnd, frame);
}

TEST_F(FrameTest, FailedCreationDestroysAndDeletesTheFrame) {
    auto* frame = new ProbeFrame(m_log);
    frame->m_failCreate = true;
    // The failed LoadFrame has already deleted the frame, so the pointer must not be used or
    // deleted after this call.
    EXPECT_FALSE(frame->LoadFrame(kTestFrameMenu));
    EXPECT_EQ(m_log, (CallLog{"frame create", "frame destroy", "frame deleted"}));
    FlushDeferredDeletes();
    // Shows that the half-created frame left no window behind.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(FrameTest, DeletingTheParentWidgetEndsTheChildWindow) {
    ProbeFrame* parent = OpenMainFrame();
    ASSERT_NE(parent, nullptr);
    auto* child = new ProbeFrame(m_log, "child");
    ASSERT_TRUE(child->LoadFrame(kTestFrameMenu, parent));
    m_log.clear();

    parent->DestroyWindow();
    FlushDeferredDeletes();
    // The child's entries follow the parent's: the parent frame is destroyed and deleted first,
    // and the child ends with the parent's widget.
    EXPECT_EQ(m_log, (CallLog{"frame destroy", "frame deleted", "child destroy", "child deleted"}));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
