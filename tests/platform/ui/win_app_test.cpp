/*
 * Takes an application through whole runs of AfxWinMain and compares the handler log, the idle
 * counts and the main window pointer with what a start, a close or a failed start should leave.
 * The tests install m_init before RunApp, and it arms timers that act once the loop is running.
 * When InitInstance succeeds, one of them has to close the window, or RunApp does not return. The
 * last test starts the built program as a separate process instead.
 */
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/message_box_sink.h"
#include "ui_test_support.h"

namespace {

void CloseMainWindow(ProbeApp& app) {
    // The check makes a late or repeated call harmless once the main window is gone.
    if (app.m_pMainWnd)
        app.m_pMainWnd->GetWidget()->close();
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestFrameMenu(); }
    void TearDown() override { FlushDeferredDeletes(); }

    // InitInstance opens the main frame and then runs whatever the test arms.
    void OpenFrameAtStart(std::function<void(ProbeApp&)> armed) {
        // The callable is captured by value because the lambda runs later, inside RunApp, when the
        // parameter no longer exists.
        m_app.m_init = [this, armed](ProbeApp& app) {
            ProbeFrame* frame = OpenProbeMainFrame(app, m_log);
            if (!frame)
                return FALSE;
            // The guarded pointer turns null when the widget is deleted, which lets tests check
            // that after the run.
            m_widget = frame->GetWidget();
            armed(app);
            return TRUE;
        };
    }

    int RunApp() {
        static char name[] = "tarnu";
        static char file[] = "sample.seq";
        // Static storage keeps the arguments valid after the return, when a test still reads
        // m_argv. The closing nullptr is not part of the count of 2.
        static char* argv[] = {name, file, nullptr};
        return AfxWinMain(2, argv);
    }

    CallLog m_log;
    // Declared after m_log so that the log is built first and destroyed last.
    ProbeApp m_app{m_log};
    QPointer<QWidget> m_widget;
};

struct CloseCase {
    const char* name;
    std::function<void(ProbeApp&)> close;
};

// Lets GoogleTest print the case name instead of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class AppCloseTest : public AppTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AppCloseTest, ClosingTheMainWindowEndsTheLoopCleanly) {
    // The delay puts the close inside the running loop rather than inside InitInstance.
    OpenFrameAtStart([](ProbeApp& app) { QTimer::singleShot(20, [&app] { GetParam().close(app); }); });
    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(AfxGetProfile(), static_cast<CProfile*>(&m_app));
    EXPECT_EQ(m_app.m_argc, 2);
    EXPECT_STREQ(m_app.m_argv[1], "sample.seq");
    // A plain "exit" at the end means the main window pointer was already cleared when
    // ExitInstance ran, and "frame destroy" means the widget still existed at that point.
    EXPECT_EQ(m_log, (CallLog{"frame create", "frame close", "frame destroy", "frame deleted", "exit"}));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(m_widget.isNull());
    EXPECT_FALSE(m_app.m_idleCounts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, AppCloseTest,
    ::testing::Values(CloseCase{"WindowClose", [](ProbeApp& app) { CloseMainWindow(app); }},
                      CloseCase{"ExitCommand",
                                [](ProbeApp& app) {
                                    FindMenuAction(MainWindowOf(app.m_pMainWnd), "&File", "E&xit")->trigger();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, IdleRunsWhenTheQueueDrainsAndRestartsAfterNewWork) {
    // The end of the first burst of idle calls arms a timer; its tick must start a
    // second burst, whose end closes the window.
    int burstsEnded = 0;
    // A count of 1 marks the end of a burst, since the base class asks for no further call after
    // it.
    m_app.m_onIdle = [&](long count) {
        if (count != 1)
            return;
        if (++burstsEnded == 1)
            QTimer::singleShot(10, [] {});
        else if (burstsEnded == 2)
            QTimer::singleShot(0, [this] { CloseMainWindow(m_app); });
    };
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        CloseMainWindow(m_app);
    });
    // Closes the window after five seconds if no second burst comes, so a failure is reported
    // instead of hanging the run.
    OpenFrameAtStart([&](ProbeApp&) { guard.start(5000); });
    EXPECT_EQ(RunApp(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_GE(burstsEnded, 2);
    // Each burst counts 0, 1 and stops there, when the base wants no more.
    const std::vector<long>& counts = m_app.m_idleCounts;
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts[0], 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        ASSERT_LE(counts[i], 1) << "idle kept going at call " << i;
        if (counts[i] == 1) {
            EXPECT_EQ(counts[i - 1], 0) << "at call " << i;
        }
    }
}

TEST_F(AppTest, NestedLoopsGetNoIdleCallsAndTheMainLoopResumesThem) {
    enum Phase { Before, Nested, After } phase = Before;
    long calls[3] = {0, 0, 0};
    // The phase picks the counter, so each idle call is charged to the stage in which it happened.
    m_app.m_onIdle = [&](long) { ++calls[phase]; };
    OpenFrameAtStart([&](ProbeApp& app) {
        QTimer::singleShot(10, [&] {
            QEventLoop modal;
            // The empty tick gives the nested loop work to finish before it quits at 60 ms;
            // without it, a count of zero would prove less.
            QTimer::singleShot(30, [] {});
            QTimer::singleShot(60, &modal, &QEventLoop::quit);
            phase = Nested;
            modal.exec();
            phase = After;
            // The same empty tick for the main loop, which must answer it with idle calls before
            // the close at 30 ms.
            QTimer::singleShot(10, [] {});
            QTimer::singleShot(30, [&app] { CloseMainWindow(app); });
        });
    });
    EXPECT_EQ(RunApp(), 0);
    EXPECT_GT(calls[Before], 0);
    EXPECT_EQ(calls[Nested], 0);
    EXPECT_GT(calls[After], 0);
}

TEST_F(AppTest, FailedStartEndsWithExitInstanceAndNoWindow) {
    OpenFrameAtStart([](ProbeApp&) {});
    auto open = m_app.m_init;
    // The frame is really opened before the failure is reported, so ending the run has to destroy
    // it. The log therefore shows "destroy" with no "close" before it, and the loop makes no idle
    // call.
    m_app.m_init = [open](ProbeApp& app) {
        open(app);
        return FALSE;
    };
    EXPECT_NE(RunApp(), 0);
    EXPECT_EQ(m_log, (CallLog{"frame create", "frame destroy", "frame deleted", "exit"}));
    EXPECT_TRUE(m_app.m_idleCounts.empty());
    EXPECT_TRUE(m_widget.isNull());
}

TEST_F(AppTest, RunningInstallsTheMessageBoxAndRestoresTheSinkAfter) {
    const auto answerNo = [](const char*, UINT, UINT) { return IDNO; };
    // Set before the run so that its answer, IDNO, shows afterwards whether this sink came back.
    SetMessageBoxSink(answerNo);
    using ShowFunction = int (*)(const char*, UINT, UINT);
    ShowFunction installed = nullptr;
    m_app.m_init = [&](ProbeApp&) {
        // Setting a sink hands back the previous one, so the current one is read by swapping it
        // out and then put back. target yields a pointer only when the sink holds a plain function
        // of this exact type, not a lambda.
        MessageBoxSink current = SetMessageBoxSink(nullptr);
        if (const ShowFunction* target = current.target<ShowFunction>())
            installed = *target;
        SetMessageBoxSink(std::move(current));
        return FALSE;
    };
    RunApp();
    EXPECT_EQ(installed, &ShowMessageBox);
    EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNO), IDNO);
    // Leaves no sink behind for the tests that follow.
    SetMessageBoxSink(nullptr);
}

TEST(TarnuProgram, StartsOffscreenAndKeepsRunning) {
    const QString program = QCoreApplication::applicationDirPath() + "/../tarnu";
    QProcess tarnu;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This platform plugin draws without a display, so the test also runs on machines that have
    // none.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tarnu.setProcessEnvironment(env);
    tarnu.start(program, {});
    ASSERT_TRUE(tarnu.waitForStarted(5000)) << program.toStdString();
    // A failed start-up ends the program at once; a running one waits for its window.
    EXPECT_FALSE(tarnu.waitForFinished(1500)) << "exit code " << tarnu.exitCode();
    tarnu.kill();
    // The killed process is waited for, so that the QProcess object is not destroyed while it
    // still runs.
    tarnu.waitForFinished(5000);
}

}  // namespace
