/*
 * Runs real searches through the Search Status dialog and checks what the dialog shows, which
 * state the engine ends in and which result windows open. A test configures the engine, hands
 * WhenDialogRuns a script, then calls StartSearch, which returns after the dialog has closed. The
 * script has to be in place first, because the dialog blocks the test body while it is up. Inside
 * it, WaitForTheEnd both triggers the deferred search and pumps events until it is over; controls
 * are read into locals there and compared afterwards.
 */
#include "search/windows/search_status_dlg.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dialogs/search_progress.h"
#include "app/drawing/colors.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/viewer_types.h"
#include "chemistry/records/search_records.h"
#include "platform/ui/combo_box.h"
#include "search/engine/search_expert.h"
#include "search/windows/result_table_windows.h"
#include "tests/search/windows/quick_search_fixture.h"
#include "tests/search/windows/search_status_driver.h"

namespace {

class SearchStatusTest : public QuickSearchFixture {
protected:
    void RegisterWindows() override { RegisterResultTableWindows(); }
    // A short search of both strands: the quick steps over 300 starts each.
    CSearchExpert& Engine() {
        // The cast gives null for a missing engine as well as for one of another class. It throws
        // because a gtest ASSERT cannot be used in a function that returns a value.
        auto* engine = dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert());
        if (!engine)
            throw std::runtime_error("the document has no search engine");
        CSearchExpert& e = *engine;
        e.m_searchList = 0x207;
        e.m_mark = 1;
        // Both ends count: 0 to 299 and 500 to 799 are 300 starts each.
        e.m_upperStart = 0;
        e.m_upperEnd = 299;
        e.m_lowerStart = 500;
        e.m_lowerEnd = 799;
        // 300 x 300 starts make 90000 combinations, so this limit stays out of reach until a test
        // lowers it.
        e.m_maxPair = 1000000;
        return e;
    }
    // The ASSERT inside the helper leaves just the helper. After a 60 second timeout the failure
    // is recorded, but the script goes on with its next line.
    void WaitForTheEnd(CSearchStatusDlg& dialog) { WaitForTheSearchEnd(*m_doc, m_hub, dialog); }
    // A control that does not exist counts as hidden, so a false result does not prove that the
    // control is there.
    static bool Visible(CDialog& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(static_cast<int>(id));
        return item && item->IsWindowVisible();
    }
    static std::string Text(CDialog& dialog, UINT id) { return dialog.GetDlgItemText(static_cast<int>(id)).str(); }
};

// Follows a search from the untouched dialog to the opened window. The locals start with values
// the expectations reject, so a script that did not run cannot pass.
TEST_F(SearchStatusTest, AWholeSearchOfTheSampleRunsInTheDialogAndOpensTheChosenWindow) {
    CSearchExpert& e = Engine();
    e.m_searchType = 0;
    e.m_searchUpper = e.m_searchLower = 1;
    std::string status;
    std::string pairs;
    bool stopShown = true;
    bool okShown = false;
    bool okFocused = false;
    int bar = -1;
    std::vector<COLORREF> colors;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        // The order of the ids is the order of the expected colours. A control that is not a
        // CStatic is skipped, which shortens the vector and fails the comparison.
        for (const UINT id : {IDC_SS_NOTE, IDC_SS_PLUS_HEADING, IDC_SS_STATUS, IDC_SS_MINUS_HEADING})
            if (auto* label = dynamic_cast<CStatic*>(dialog.GetDlgItem(static_cast<int>(id))))
                colors.push_back(label->GetTextColor());
        // The colours above are taken before this call, which is what sets the deferred search
        // going.
        WaitForTheEnd(dialog);
        status = Text(dialog, IDC_SS_STATUS);
        pairs = Text(dialog, IDC_SS_PAIRS);
        stopShown = Visible(dialog, IDC_SS_STOP);
        okShown = Visible(dialog, IDOK);
        okFocused = CWnd::GetFocus() == dialog.GetDlgItem(IDOK);
        bar = dialog.GetProgress().Bar();
        if (auto* show = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_SS_SHOW)))
            show->SetCurSel(1);
        // OK acts on the choice just made in the list, so the selection has to come first.
        ClickButton(dialog, IDOK);
    });
    e.StartSearch();
    ASSERT_EQ(e.GetSearchState(), SEARCH_COMPLETED) << status;
    EXPECT_EQ(status, "Search Completed...");
    EXPECT_EQ(pairs, std::to_string(e.m_statistics.m_pairsAccepted));
    EXPECT_FALSE(stopShown);
    EXPECT_TRUE(okShown);
    // Stop went with the search: Return now answers OK.
    EXPECT_TRUE(okFocused);
    EXPECT_GE(bar, 0);
    // The note and "+Strand" in red, the status line in colour 5, "- Strand" in blue.
    EXPECT_EQ(colors, (std::vector<COLORREF>{ColorByIndex(6), ColorByIndex(6), ColorByIndex(5), ColorByIndex(2)}));
    // The engine must drop its pointer to the dialog, which no longer exists once StartSearch has
    // returned.
    EXPECT_EQ(e.m_statusDialog, nullptr);
    EXPECT_NE(m_doc->FindViewer(VT_MEMORY_TABLES), nullptr);
    EXPECT_EQ(m_doc->GetDeferredTaskCode(), 0u);
}

TEST_F(SearchStatusTest, StopEndsTheSearchAsInterruptedAndOpensNothing) {
    CSearchExpert& e = Engine();
    e.m_searchType = 0;
    e.m_searchUpper = e.m_searchLower = 1;
    std::string status;
    bool stoppedWhileRunning = false;
    bool taskRunning = false;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        // Stop as soon as the search reports its first progress.
        QTimer poll;
        // With an interval of 0 the timer fires on passes of the event loop. It can click Stop in
        // mid-search because the search pumps events itself, so this slot runs inside the search.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A rejected upper start proves that the search has really begun, so Stop is not
            // pressed on a search that is still waiting for its timer.
            if (dialog.IsRunning() && e.m_statusDialog && e.m_statistics.m_upperRejected > 0) {
                stoppedWhileRunning = true;
                // Closing windows and starting tasks wait while the search pumps.
                taskRunning = CSearchProgress::IsTaskRunning() != FALSE;
                ClickButton(dialog, IDC_SS_STOP);
            }
        });
        // The poll has to be running before the wait, since the wait starts the search and returns
        // when it is over.
        poll.start(0);
        WaitForTheEnd(dialog);
        poll.stop();
        // The search itself has ended when Stop's own pass returns.
        for (int k = 0; k < 50; ++k)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        // Read after the extra event passes, so the text is the one the finished search left
        // behind.
        status = Text(dialog, IDC_SS_STATUS);
        ClickButton(dialog, IDOK);
    });
    e.StartSearch();
    ASSERT_TRUE(stoppedWhileRunning);
    EXPECT_TRUE(taskRunning);
    EXPECT_FALSE(CSearchProgress::IsTaskRunning());
    EXPECT_EQ(e.GetSearchState(), SEARCH_STOPPED);
    EXPECT_EQ(status, "Search Interrupted...");
    // Both strands were searched, so both tables must carry the mark in their latest note. The
    // ASSERT guards back(), which is undefined on an empty list.
    for (int table : {0, 1}) {
        ASSERT_FALSE(e.GetTable(table).GetNotes().empty());
        EXPECT_EQ(e.GetTable(table).GetNotes().back().m_interrupted, 1);
    }
    // The script did press OK, so it is the interrupted state that keeps the windows closed.
    EXPECT_EQ(m_doc->FindViewer(VT_MEMORY_TABLES), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_PRIMER_PAIRS), nullptr);
    // A stop by the user is not reported as an error.
    EXPECT_EQ(GetErrorCode(), 0);
}

// Searches the upper strand alone with a shorter list of steps, so one dialog shows rows in use
// beside rows that are off.
TEST_F(SearchStatusTest, DisabledRowsShowDashesAndProbesHideThePairs) {
    CSearchExpert& e = Engine();
    e.m_searchType = 4;
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    e.m_searchList = 0x200;
    std::string consensus, hairpins, repeats, minus, label9;
    bool pairRow = true;
    int choices = 0;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        // The row controls have consecutive ids: the first id of a column plus the row index gives
        // the cell. These cells are read before the search starts, so the dashes come from the
        // settings and not from results.
        consensus = Text(dialog, IDC_SS_FIRST_LABEL + 8);
        label9 = Text(dialog, IDC_SS_FIRST_LABEL + 9);
        hairpins = Text(dialog, IDC_SS_FIRST_PLUS + 7);
        minus = Text(dialog, IDC_SS_FIRST_MINUS + 2);
        pairRow = Visible(dialog, IDC_SS_PAIRS);
        if (auto* show = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_SS_SHOW)))
            choices = show->GetCount();
        WaitForTheEnd(dialog);
        // Counts are final once the search has ended, so this cell is read after the wait. It is
        // row 2 of the plus column; the same row of the minus column shows dashes because the
        // lower strand is not searched.
        repeats = Text(dialog, IDC_SS_FIRST_PLUS + 2);
        ClickButton(dialog, IDCANCEL);
    });
    e.StartSearch();
    EXPECT_EQ(consensus, "Select Consensus Probes");
    EXPECT_EQ(label9, "Homologous probes");
    EXPECT_EQ(hairpins, "---");
    EXPECT_EQ(minus, "---");
    EXPECT_FALSE(pairRow);
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(repeats, std::to_string(e.m_statistics.m_upperRejectedInRow[2]));
    // Cancel opens no window.
    EXPECT_EQ(m_doc->FindViewer(VT_SELECTED_TARNUS), nullptr);
}

TEST_F(SearchStatusTest, ASecondSearchWhileOneRunsIsRefused) {
    CSearchExpert& e = Engine();
    e.m_searchType = 3;
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    // 0xFE will mean that the inner call changed the state. If the script does not run, 0xFF
    // passes that check, but the counts -1 and -2 differ and fail the test.
    BYTE innerState = 0xFF;
    LONG candidatesBefore = -1;
    LONG candidatesAfter = -2;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        WaitForTheEnd(dialog);
        // The same engine again while the first dialog is up: refused before it
        // resets anything, so the first search's candidates stay as they are.
        const BYTE before = e.GetSearchState();
        candidatesBefore = e.GetTable(0).GetCount();
        // This call comes from inside the first dialog's script and must return at once, without a
        // second dialog.
        e.StartSearch();
        candidatesAfter = e.GetTable(0).GetCount();
        innerState = e.GetSearchState() == before ? before : 0xFE;
        ClickButton(dialog, IDOK);
    });
    e.StartSearch();
    EXPECT_NE(innerState, 0xFE);
    EXPECT_EQ(candidatesAfter, candidatesBefore);
    // The range has 300 starts, so a lower count shows that the first search had dropped some. A
    // table filled again with every start would therefore be noticed.
    EXPECT_LT(candidatesBefore, 300);
    EXPECT_EQ(e.m_statusDialog, nullptr);
}

// A listener that fails in a way the engine does not know.
class ThrowingListener : public CListener {
public:
    void OnNotify(UINT code, void*) override {
        // Other notifications pass, so the fault arises just when a table change is announced.
        if (code == NOTIFY_TABLE_CHANGED)
            throw std::runtime_error("listener failed");
    }
};

// An exception from a listener must not escape through the dialog: StartSearch still returns
// normally, and the script can read the status and press OK.
TEST_F(SearchStatusTest, AFaultOutsideTheEngineEndsTheSearchAsFailedInsideTheDialog) {
    CSearchExpert& e = Engine();
    e.m_searchType = 3;
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    ThrowingListener listener;
    m_doc->AddListener(&listener);
    std::string status;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        WaitForTheEnd(dialog);
        status = Text(dialog, IDC_SS_STATUS);
        ClickButton(dialog, IDOK);
    });
    e.StartSearch();
    // The listener is a local object, so it is taken off the document before it goes out of scope.
    m_doc->RemoveListener(&listener);
    EXPECT_EQ(status, "Search Failed...");
    EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED);
    EXPECT_EQ(e.m_statusDialog, nullptr);
}

// Meets the pair limit twice: the first prompt is answered with Continue, the second with Accept.
TEST_F(SearchStatusTest, ContinueAtThePairLimitKeepsTheNoteAndAcceptEndsTheSearch) {
    CSearchExpert& e = Engine();
    e.m_searchType = 0;
    e.m_searchUpper = e.m_searchLower = 1;
    e.m_maxPair = 3;
    e.m_autoAdjust = 1;
    e.m_searchLock = 0xFFFF;
    int prompts = 0;
    bool noteAfterContinue = false;
    // The keys follow the buttons shown: Continue at the prompt, Stop once it runs on.
    bool continueFocused = true;
    bool stopFocused = false;
    std::string status;
    WhenDialogRuns<CSearchStatusDlg>([&](CSearchStatusDlg& dialog) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The state can change before the buttons do, so the slot waits for both. Otherwise it
            // could click a button that is not shown yet.
            if (e.GetSearchState() != SEARCH_PAUSED_AT_PAIR_LIMIT || !Visible(dialog, IDC_SS_ACCEPT))
                return;
            ++prompts;
            status = Text(dialog, IDC_SS_STATUS);
            // The result is carried along with &&, so the focus must be right at both prompts. The
            // ASSERT on two prompts keeps the initial true from passing unchecked.
            continueFocused = continueFocused && CWnd::GetFocus() == dialog.GetDlgItem(IDC_SS_CONTINUE);
            if (prompts == 1) {
                ClickButton(dialog, IDC_SS_CONTINUE);
                // Checked directly after the click, before the search can reach the limit again
                // and bring the prompt back.
                noteAfterContinue = Visible(dialog, IDC_SS_NOTE) && !Visible(dialog, IDC_SS_ACCEPT);
                stopFocused = CWnd::GetFocus() == dialog.GetDlgItem(IDC_SS_STOP);
            } else {
                ClickButton(dialog, IDC_SS_ACCEPT);
            }
        });
        poll.start(0);
        WaitForTheEnd(dialog);
        poll.stop();
    });
    e.StartSearch();
    ASSERT_EQ(prompts, 2);
    EXPECT_EQ(status, "Too many potential primers - not all pairs analyzed");
    EXPECT_TRUE(noteAfterContinue);
    EXPECT_TRUE(continueFocused);
    EXPECT_TRUE(stopFocused);
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    // Continue did not raise the limit: the list still holds the 3 pairs allowed.
    EXPECT_EQ(e.m_pairs.GetSize(), 3);
    EXPECT_EQ(e.m_autoAdjust, 1);
}

}  // namespace
