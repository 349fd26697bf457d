// The progress runner: the Searching dialog's step arithmetic and scale, a task run
// from its timer's code inside the dialog's loop, Stop, and what is refused while a
// task pumps messages.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs/search_progress.h"
#include "app/shell/application_hub.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/progress_ctrl.h"
#include "platform/ui/system.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Counts the beeps that reach the sink. Being global it outlives a test, so SetUp sets it back to
// zero.
int g_beeps = 0;
void CountBeep(UINT) {
    ++g_beeps;
}

// A computation of some units that runs when its timer's code reaches it.
class CountingTask : public CSearchProgress, public CListener {
public:
    explicit CountingTask(UINT code, int units) : m_code(code), m_units(units) {
        // Joining the hub is what brings the timer's code to OnNotify. Every listener may hear it,
        // so OnNotify compares it with m_code; this keeps two tasks alive at once apart.
        GetApplicationHub()->AddListener(this);
    }

    UINT m_code;
    int m_units;
    int m_runs = 0;
    // Raised before the pump, so a unit whose pump throws is still counted.
    int m_unitsDone = 0;
    // Set only when a CUserException left the loop, so it tells a computation cut short from one
    // that finished.
    bool m_stopped = false;
    std::vector<int> m_positions;
    // Runs after each unit, before the pump.
    std::function<void(int unit)> m_afterUnit;
    // Ends the dialog when done, as a task does; off, the dialog waits for Stop.
    bool m_endWhenDone = true;
    // Runs when the computation has returned.
    std::function<void()> m_afterRun;

    // Follows the pattern of a task: set the range, then for each unit do the work, step the bar
    // and pump. The pump is where Stop takes effect: it throws CUserException, which leaves the
    // loop and skips EndDialog. m_afterRun is called on both ways out.
    void OnNotify(UINT code, void*) override {
        if (code != m_code)
            return;
        ++m_runs;
        try {
            CSearchingDlg* dialog = GetDialog();
            // A failed ASSERT returns from OnNotify at once, so m_afterRun is not called then.
            ASSERT_NE(dialog, nullptr);
            dialog->SetRange(m_units, 1);
            for (int unit = 1; unit <= m_units; ++unit) {
                ++m_unitsDone;
                dialog->Step();
                auto* bar = static_cast<CProgressCtrl*>(dialog->GetDlgItem(IDC_SEARCH_PROGRESS));
                m_positions.push_back(bar->GetPos());
                if (m_afterUnit)
                    m_afterUnit(unit);
                Pump();
            }
            // IDOK makes RunModal return 1; a stopped run returns 2, the value of IDCANCEL.
            if (m_endWhenDone)
                dialog->EndDialog(IDOK);
        } catch (const CUserException&) {
            m_stopped = true;
        }
        if (m_afterRun)
            m_afterRun();
    }
};

// Gives each test a loaded main frame, global settings and a beep counter. TearDown has to undo
// the global parts, as the sink and the settings pointer would otherwise refer to a finished test.
class SearchProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        RegisterTestFrameMenu();
        m_app.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        // Set before the frame is created, so the settings are already there while it loads.
        SetGlobalParameters(&m_settings);
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOWNORMAL);
        QApplication::processEvents();
        g_beeps = 0;
        m_previousBeep = SetMessageBeepSink(CountBeep);
    }
    void TearDown() override {
        SetMessageBeepSink(m_previousBeep);
        // Null when the test itself closed the window, as the refusal test does; a second
        // DestroyWindow must then be avoided.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        SetGlobalParameters(nullptr);
    }
    // Runs a nested event loop, so timers that are still armed get their chance to fire. A plain
    // sleep would hold them back and prove nothing about a task that must not run again.
    static void Wait(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TempFolder m_folder;
    // Has to stay above m_app, whose initialiser uses it: members are built in the order of their
    // declaration.
    CallLog m_log;
    ProbeApp m_app{m_log};
    CParameters m_settings;
    CMainFrame* m_frame = nullptr;
    MessageBeepSink m_previousBeep = nullptr;
};

// Each step adds to the done count, holds it at the total and puts the position at done * 1000 /
// total, rounded down.
TEST(SearchingDialogSteps, DoneIsClampedToTheTotalAndTheBarCountsToAThousand) {
    struct Case {
        int total;
        int step;
        std::vector<int> positions;
        std::vector<int> done;
    };
    // With total 3 and step 2, the first step gives 2 * 1000 / 3 = 666; the second would reach 4,
    // is held at 3 and gives 1000. A total of 0 allows no division and counts as full. For -5 the
    // count is held at -5 at once, and -5000 / -5 is again 1000.
    const Case cases[] = {
        {0, 1, {1000, 1000}, {0, 0}},
        {3, 2, {666, 1000, 1000}, {2, 3, 3}},
        {10, 3, {300, 600, 900, 1000}, {3, 6, 9, 10}},
        {7, 1, {142, 285, 428}, {1, 2, 3}},
        {-5, 1, {1000}, {-5}},
    };
    for (const Case& c : cases) {
        // The dialog is never shown here, so SetRange and Step must work without a window or a
        // bar.
        CSearchingDlg dialog(nullptr);
        dialog.SetRange(c.total, c.step);
        EXPECT_EQ(dialog.m_position, 0);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            dialog.Step();
            EXPECT_EQ(dialog.m_position, c.positions[i]) << c.total << "/" << c.step << " step " << i;
            EXPECT_EQ(dialog.m_done, c.done[i]) << c.total << "/" << c.step << " step " << i;
        }
    }
}

TEST_F(SearchProgressTest, ATaskRunsFromItsTimerInsideTheDialogAndEndsIt) {
    CountingTask task(TIMER_RESTRICTION_SITES, 4);
    EXPECT_EQ(task.RunModal(TIMER_RESTRICTION_SITES), 1);
    EXPECT_EQ(task.m_runs, 1);
    // Four units make each step 1000 / 4 = 250.
    EXPECT_EQ(task.m_positions, (std::vector<int>{250, 500, 750, 1000}));
    EXPECT_FALSE(task.m_stopped);
    EXPECT_EQ(task.GetDialog(), nullptr);
    EXPECT_FALSE(CSearchProgress::IsTaskRunning());
    // The timer was one-shot: nothing runs the task again.
    Wait(40);
    EXPECT_EQ(task.m_runs, 1);
}

TEST_F(SearchProgressTest, StopEndsTheComputationAtItsNextPump) {
    CountingTask task(TIMER_DATABASE_COMPUTATION, 10);
    task.m_afterUnit = [&](int unit) {
        // The click comes after unit 3 is counted but before its pump, so that very pump throws
        // and the count stays at 3.
        if (unit == 3)
            static_cast<CButton*>(task.GetDialog()->GetDlgItem(IDC_SEARCH_STOP))->Click();
    };
    EXPECT_EQ(task.RunModal(TIMER_DATABASE_COMPUTATION), 2);
    EXPECT_TRUE(task.m_stopped);
    EXPECT_EQ(task.m_unitsDone, 3);
    EXPECT_EQ(task.m_bStopRequested, 1);
}

TEST_F(SearchProgressTest, EscapeIsStopAndAFinishedTaskThatLeavesTheDialogOpenWaitsForIt) {
    CountingTask task(TIMER_RESTRICTION_SITES, 2);
    task.m_endWhenDone = false;
    // The zero timer puts the key press off until the event loop runs again, after OnNotify has
    // returned; by then only the dialog is left to end.
    task.m_afterRun = [] { QTimer::singleShot(0, [] { PressKey(Qt::Key_Escape); }); };
    EXPECT_EQ(task.RunModal(TIMER_RESTRICTION_SITES), 2);
    EXPECT_EQ(task.m_unitsDone, 2);
    EXPECT_FALSE(task.m_stopped);  // it had finished; only the dialog was left
}

TEST_F(SearchProgressTest, StopBeforeTheTimerLeavesNothingToRunLater) {
    CountingTask task(TIMER_RESTRICTION_SITES, 3);
    // Queued before RunModal, so it fires from the dialog's own loop, close to the task's timer
    // and in no fixed order with it.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(task.GetDialog(), nullptr);
        static_cast<CButton*>(task.GetDialog()->GetDlgItem(IDC_SEARCH_STOP))->Click();
    });
    EXPECT_EQ(task.RunModal(TIMER_RESTRICTION_SITES), 2);
    EXPECT_EQ(task.GetDialog(), nullptr);
    // A tick already due as the dialog ended may still start the task, whose first
    // pump then ends it; nothing starts it once the dialog is gone.
    const int runs = task.m_runs;
    // In the second case one unit is done, because the unit is counted before the pump throws.
    EXPECT_TRUE(runs == 0 || (runs == 1 && task.m_stopped && task.m_unitsDone == 1));
    Wait(60);
    EXPECT_EQ(task.m_runs, runs);
}

TEST_F(SearchProgressTest, WhileATaskPumpsASecondTaskAndClosingTheWindowsAreRefused) {
    CountingTask task(TIMER_RESTRICTION_SITES, 2);
    CountingTask second(TIMER_RESTRICTION_SITES_PROTEIN, 1);
    int secondResult = 0;
    task.m_afterUnit = [&](int unit) {
        // The attempts are made once, at the first unit; the second unit then shows that the task
        // goes on undisturbed.
        if (unit != 1)
            return;
        EXPECT_TRUE(CSearchProgress::IsTaskRunning());
        // A refused RunModal comes back at once with 2, as a cancelled one would, and the second
        // task never runs.
        secondResult = second.RunModal(TIMER_RESTRICTION_SITES_PROTEIN);
        m_frame->SendMessage(WM_CLOSE);
        // A command that would quit, close a document or open a file is refused too.
        for (const UINT command : {UINT{ID_APP_EXIT}, UINT{ID_FILE_CLOSE}, UINT{ID_FILE_OPEN}})
            EXPECT_TRUE(m_frame->OnCmdMsg(command)) << command;
    };
    EXPECT_EQ(task.RunModal(TIMER_RESTRICTION_SITES), 1);
    EXPECT_EQ(secondResult, 2);
    EXPECT_EQ(second.m_runs, 0);
    EXPECT_EQ(task.m_unitsDone, 2);
    // Five attempts were refused, the second task, the close message and three commands, yet four
    // beeps are expected: not every refusal beeps.
    EXPECT_EQ(g_beeps, 4);
    // An ASSERT, because m_frame must not be used below if the window went away after all.
    ASSERT_EQ(m_app.m_pMainWnd, m_frame);
    EXPECT_NE(m_frame->GetWidget(), nullptr);
    Wait(40);
    EXPECT_EQ(second.m_runs, 0);  // its timer was never armed
    // Once the task has ended the window closes again, by its command as well.
    m_frame->OnCmdMsg(ID_APP_EXIT);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

// Works out the tick columns from the width of the scale, then reads the painted pixels back and
// compares the two sets. The sets are filled inside RunModal and compared after it.
TEST_F(SearchProgressTest, TheScaleHasATickEveryTenthAndFourSmallOnesBetween) {
    CountingTask task(TIMER_RESTRICTION_SITES, 1);
    task.m_endWhenDone = false;
    std::set<int> expectedLong;
    std::set<int> expectedShort;
    std::set<int> longSeen;
    std::set<int> tickSeen;
    CRect rect;
    WhenLoopRuns([&] {
        CSearchingDlg* dialog = task.GetDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->GetDlgItem(IDC_SEARCH_SCALE)->GetWindowRect(&rect);
        // The pixels are read through the dialog's client DC, so the rectangle has to be in the
        // same coordinates.
        dialog->ScreenToClient(&rect);
        dialog->Invalidate();
        // Paints at once; otherwise the pixels could be read before the scale is drawn.
        dialog->UpdateWindow();
        // A width of 201 gives s = 20: long ticks at 0, 20, 40 up to 200 from the left edge, and
        // small ones 4, 8, 12 and 16 after each long one but the last.
        const double s = (rect.Width() - 1) * 0.1;
        for (int i = 0; i <= 10; ++i) {
            // Rounded down here, and the small offsets are rounded down separately before they are
            // added; rounding the sum once could move a tick by a pixel.
            const int x = static_cast<int>(i * s + rect.left);
            expectedLong.insert(x);
            if (i < 10)
                for (int j = 2; j <= 8; j += 2)
                    expectedShort.insert(x + static_cast<int>(j * s * 0.1));
        }
        CClientDC dc(dialog);
        // Goes two columns past either side, so a tick drawn just outside the scale is caught too.
        for (int x = rect.left - 2; x < rect.right + 2; ++x) {
            if (dc.GetPixel(x, rect.bottom) == RGB(0, 0, 0))
                tickSeen.insert(x);
            // Four rows up only the long ticks reach.
            if (dc.GetPixel(x, rect.bottom - 4) == RGB(0, 0, 0))
                longSeen.insert(x);
        }
        // The first and last run up to the top.
        EXPECT_EQ(dc.GetPixel(*expectedLong.begin(), rect.top + 1), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(*expectedLong.rbegin(), rect.top + 1), RGB(0, 0, 0));
        // The task does not end the dialog in this test, so Stop has to.
        static_cast<CButton*>(dialog->GetDlgItem(IDC_SEARCH_STOP))->Click();
    });
    task.RunModal(TIMER_RESTRICTION_SITES);
    std::set<int> allTicks = expectedLong;
    allTicks.insert(expectedShort.begin(), expectedShort.end());
    EXPECT_EQ(tickSeen, allTicks);
    EXPECT_EQ(longSeen, expectedLong);
    // On a very narrow scale the ticks would run together and the sets could agree without showing
    // anything.
    EXPECT_GT(rect.Width(), 100);
}

}  // namespace
