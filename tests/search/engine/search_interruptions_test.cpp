/*
 * Follows a search through its possible ends: completed, stopped, failed, halted at the pair
 * limit, or broken off by an exception. A RecordingStatusSink stands in for the status window and
 * logs rows, prompts and the final state, while its m_onPump callback lets a test act as the user
 * whenever the engine pumps messages. Each test adjusts the fixture's engine first and then calls
 * Run, which resets and performs the search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"
#include "tests/support/message_box_recorder.h"

namespace {

using engine_test::RecordingStatusSink;

// A type-0 search of both strands of the motif letters, watched by a recording sink.
class WatchedSearch : public ::testing::Test {
protected:
    WatchedSearch() : m_run(engine_test::Letters(600), 20) {
        CSearchExpert& e = Engine();
        // The conditions are loose enough for many pairs to be found, so each test can force one
        // particular end by changing a field or two.
        e.m_searchType = 0;
        e.m_searchUpper = e.m_searchLower = 1;
        e.m_searchList = 0x200;
        e.m_seqRepeats = 5;
        e.m_autoAdjust = 0;
        e.m_mark = 1;
        e.m_maxOK = 20;
        e.m_dimLim = -100.0f;
        e.m_adjustLenTm = e.m_adjustLenPE = e.m_inverse = 0;
        e.m_maxPair = 3000;
        e.m_upperStart = 0;
        e.m_upperEnd = 30;
        e.m_lowerStart = 300;
        e.m_lowerEnd = 330;
        e.m_productMin = 1;
        e.m_productMax = e.m_sequenceLength;
        e.m_statusDialog = &m_sink;
    }
    CSearchExpert& Engine() { return m_run.Engine(); }
    void Run() {
        CSearchExpert& e = Engine();
        // The reset must come first, as the tests change the conditions after the engine was set
        // up.
        e.ResetSearch();
        e.DoSearch();
    }

    engine_test::LettersFixture m_run;
    RecordingStatusSink m_sink;
};

TEST_F(WatchedSearch, ACompletedSearchReportsEveryRowAndFinishes) {
    Run();
    CSearchExpert& e = Engine();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_GT(e.m_pairs.GetSize(), 0);
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, static_cast<DWORD>(e.m_pairs.GetSize()));
    // Row 2 idle after the + strand, done after the - strand, then the pairs.
    EXPECT_EQ(m_sink.Lines("row"),
              (std::vector<std::string>{"row 2 1", "row 2 0", "row 2 1", "row 2 3", "row 11 1", "row 11 3"}));
    EXPECT_EQ(m_sink.Lines("show").size(), 1u);
    EXPECT_EQ(m_sink.Lines("finish"), std::vector<std::string>{"finish 3"});
}

TEST_F(WatchedSearch, StopDuringThePlusStrandKeepsTheTablesAndNotesTheInterruption) {
    CSearchExpert& e = Engine();
    // Stops at the second pump, while the + strand is being tested; nothing had been rejected, so
    // all 31 starts from 0 to 30 remain.
    m_sink.m_onPump = [&](bool) {
        if (m_sink.m_pumps == 2)
            e.SetSearchState(SEARCH_STOPPED);
    };
    Run();
    EXPECT_EQ(e.GetSearchState(), SEARCH_STOPPED);
    EXPECT_EQ(e.GetTable(0).GetCount(), 31);
    EXPECT_EQ(e.m_pairs.GetSize(), 0);
    // Both tables get a note of the interruption, although the - strand's turn had not come.
    for (int table : {0, 1}) {
        ASSERT_EQ(e.GetTable(table).GetNotes().size(), 1u);
        EXPECT_EQ(e.GetTable(table).GetNotes()[0].m_interrupted, 1);
    }
    EXPECT_EQ(m_sink.Lines("finish"), std::vector<std::string>{"finish 4"});
    // The stop travels as an error code, which must be cleared by the time the search returns.
    EXPECT_EQ(GetErrorCode(), 0);
}

TEST_F(WatchedSearch, AnEmptiedStrandFailsWithNothingToRelax) {
    CSearchExpert& e = Engine();
    // Two equal letters in a row already reject a candidate, which empties the strand, and
    // m_autoAdjust 0 rules out relaxing the limit.
    e.m_seqRepeats = 1;
    Run();
    EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED);
    EXPECT_EQ(m_sink.Lines("finish"), std::vector<std::string>{"finish 5"});
}

TEST_F(WatchedSearch, NoPairWithNothingToRelaxFails) {
    CSearchExpert& e = Engine();
    // The starts of the two strands lie at least 300 - 30 = 270 apart, so no product can be as
    // short as 50.
    e.m_productMax = 50;
    Run();
    EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED);
    EXPECT_EQ(e.m_pairs.GetSize(), 0);
}

TEST_F(WatchedSearch, ThePairLimitWithoutTighteningEndsInState1WithThePairsFound) {
    CSearchExpert& e = Engine();
    e.m_maxPair = 5;
    Run();
    EXPECT_EQ(e.GetSearchState(), SEARCH_PAUSED_AT_PAIR_LIMIT);
    EXPECT_EQ(e.m_pairs.GetSize(), 5);
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, 5u);
    // Without automatic adjustment there is nothing to tighten, so the prompt offers no way to
    // continue and the five pairs are kept.
    EXPECT_EQ(m_sink.Lines("prompt"), std::vector<std::string>{"prompt ok"});
    EXPECT_EQ(m_sink.Lines("finish"), std::vector<std::string>{"finish 1"});
}

TEST_F(WatchedSearch, ContinueAtThePairLimitRestartsFromTheFirstCandidatesThenAcceptEnds) {
    CSearchExpert& e = Engine();
    e.m_maxPair = 5;
    e.m_autoAdjust = 1;
    e.m_searchLock = 0xFFFF;
    int prompts = 0;
    std::vector<LONG> upperAtPrompt;
    m_sink.m_onPump = [&](bool wait) {
        // Pumps that do not wait are ordinary progress reports; a waiting one is the question at
        // the pair limit, which needs an answer through the state.
        if (!wait)
            return;
        ++prompts;
        // Continue once, then Accept.
        e.SetSearchState(prompts == 1 ? SEARCH_CONTINUE_AFTER_PAIR_LIMIT : SEARCH_COMPLETED);
        if (prompts == 1)
            upperAtPrompt.push_back(e.GetTable(0).GetCount());
    };
    Run();
    ASSERT_EQ(prompts, 2) << "the tightened search should reach the limit again";
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_EQ(m_sink.Lines("continue").size(), 1u);
    EXPECT_EQ(m_sink.Lines("prompt"), (std::vector<std::string>{"prompt continue", "prompt continue"}));
    // Tightening and restarting must not use up the user's own setting.
    EXPECT_EQ(e.m_autoAdjust, 1);
}

TEST_F(WatchedSearch, APersistentFaultEndsTheSearchOnceAsFailed) {
    CSearchExpert& e = Engine();
    // Has to exist before the run, since it catches the message box the fault brings up.
    MessageBoxRecorder boxes;
    int faults = 0;
    m_sink.m_onPump = [&](bool) {
        ++faults;
        AfxThrowFileException(CFileException::fileNotFound, -1, "consensus.seq");
    };
    Run();
    EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED);
    // The callback would throw at every pump, so a count of one shows that the search neither
    // retries nor pumps again after the fault.
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(m_sink.Lines("finish"), std::vector<std::string>{"finish 5"});
}

}  // namespace
