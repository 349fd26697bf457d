/*
 * Checks how progress is worked out and shown. CSearchProgressModel turns units done into a share
 * of the current step and that share into a bar of 0 to 1000, on top of a base left by finished
 * steps. The Reporting tests cover the engine's side: a report updates the statistics, then steps
 * the bar and pumps messages if a status sink is attached, and a stop noticed there ends the
 * search by an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "search/engine/search_progress_model.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"

namespace {

using engine_test::RecordingStatusSink;

// With a single step, the refresh after the commit clears the base; with several steps, as in the
// next test, the base is kept for the step that follows.
TEST(SearchProgressModel, OneStepFillsTheBarAndARowEndReturnsItToZero) {
    CSearchProgressModel model;
    model.SetStepRange(100, 2);
    for (int k = 0; k < 3; ++k)
        model.StepProgress();
    // D = 6 of 100, S = 1: c = 0.06.
    EXPECT_EQ(model.Done(), 6);
    EXPECT_FLOAT_EQ(model.Share(), 0.06f);
    EXPECT_EQ(model.Bar(), 60);
    model.CommitStep();
    EXPECT_FLOAT_EQ(model.Base(), 0.06f);
    model.Refresh();
    EXPECT_EQ(model.Bar(), 0);
    EXPECT_FLOAT_EQ(model.Base(), 0.0f);
    EXPECT_EQ(model.Units(), 0);
}

TEST(SearchProgressModel, StepsShareTheBarAndTheBaseCarriesOver) {
    CSearchProgressModel model(4);
    model.SetBase(0.25f);
    EXPECT_EQ(model.Bar(), 250);
    model.SetStepRange(10, 3);
    for (int k = 0; k < 4; ++k)
        model.StepProgress();
    // D is held to U: 12 -> 10, c = 1 / 4.
    EXPECT_EQ(model.Done(), 10);
    // The base of 0.25 plus one whole step of four gives 0.5, or 500 on the bar.
    EXPECT_EQ(model.Bar(), 500);
    model.CommitStep();
    model.Refresh();
    EXPECT_FLOAT_EQ(model.Base(), 0.5f);
    EXPECT_EQ(model.Bar(), 500);
    // A step of no units counts whole at its first report.
    model.SetStepRange(0, 0);
    model.StepProgress();
    // Without units there is nothing to divide by, so the step adds its full quarter: 500 + 250.
    EXPECT_EQ(model.Bar(), 750);
}

TEST(SearchProgressModel, FileScalingIsUndoneExactly) {
    struct Case {
        WORD steps;
        int files;
        int chunks;
    };
    const Case cases[] = {{1, 3, 7}, {9, 49, 3}, {23, 5, 98}, {2, 1, 41}};
    for (const Case& c : cases) {
        CSearchProgressModel model(c.steps);
        model.ScaleSteps(static_cast<float>(c.files));
        model.ScaleSteps(static_cast<float>(c.chunks));
        EXPECT_EQ(model.Steps(), c.steps * c.files * c.chunks);
        // The factors are undone by multiplying with their inverses, which a float often cannot
        // hold exactly. For 9 steps, 49 files and 3 chunks the count goes 9, 441, 1323, 441 and
        // must come back to 9, so a product just below a whole number may not lose a step.
        model.ScaleSteps(1.0f / static_cast<float>(c.chunks));
        model.ScaleSteps(1.0f / static_cast<float>(c.files));
        EXPECT_EQ(model.Steps(), c.steps) << c.steps << " " << c.files << " " << c.chunks;
    }
    // Halving one step would leave none to divide by.
    CSearchProgressModel one;
    one.ScaleSteps(0.5f);
    EXPECT_EQ(one.Steps(), 1);
    CSearchProgressModel five(5);
    five.ScaleSteps(0.5f);
    // 5 * 0.5 = 2.5 ends as 2, not 3.
    EXPECT_EQ(five.Steps(), 2);
}

TEST(SearchProgressModel, ScaledStepsShrinkTheShareOfAReport) {
    CSearchProgressModel model(2);
    // Turns two steps into four, so the same report moves the bar half as far as it would have,
    // 125 instead of 250.
    model.ScaleSteps(2.0f);
    model.SetStepRange(50, 25);
    model.StepProgress();
    // Half of one of four steps.
    EXPECT_EQ(model.Bar(), 125);
}

// Gives the + strand 120 candidates and the - strand 10, the counts from which the expected
// numbers below follow. No sink is attached here, so that one test can run without a window; the
// others attach m_sink themselves.
class Reporting : public ::testing::Test {
protected:
    Reporting() : m_fixture(240) {
        CSearchExpert& e = m_fixture.MakeEngine();
        e.GetTable(0).RemoveAll();
        e.GetTable(0).AddRange(0, 119);
        e.GetTable(1).RemoveAll();
        e.GetTable(1).AddRange(0, 9);
        e.m_searchUpper = e.m_searchLower = 1;
        e.SetCurrentTableIndex(0);
        e.ResetCounters(false);
    }
    CSearchExpert& Engine() { return m_fixture.Engine(); }

    engine_test::EngineFixture m_fixture;
    RecordingStatusSink m_sink;
};

TEST_F(Reporting, WithoutAWindowNothingIsShownButTheStatisticsAreKept) {
    CSearchExpert& e = Engine();
    e.SetReportGranularity(0);
    // The largest 32-bit signed value: without a window no count of candidates gets as far as a
    // report.
    EXPECT_EQ(e.m_reportEvery, 2147483647);
    e.SetCurrentTableIndex(1);
    e.ReportRejected(3, 4);
    // In the pair row the number means pairs accepted, not candidates rejected, so the strand's
    // rejections stay at 4 and 10 - 4 = 6 are left.
    e.ReportRejected(CSearchExpert::kPairRow, 2);
    EXPECT_EQ(e.m_statistics.m_lowerRejected, 4u);
    EXPECT_EQ(e.m_statistics.m_lowerRejectedInRow[3], 4u);
    EXPECT_EQ(e.m_statistics.m_lowerLeft, 6);
    EXPECT_EQ(e.m_statistics.m_upperRejected, 0u);
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, 2u);
    EXPECT_FLOAT_EQ(e.ProgressBase(), 0.0f);
}

TEST_F(Reporting, GranularityFollowsTheTableAndItsCap) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    struct Case {
        LONG count;
        LONG cap;
        LONG every;
    };
    // 0 stands for R1's 120 members.
    const Case cases[] = {{0, 0, 2}, {49, 0, 1}, {5000, 0, 100}, {5000, 20, 20}, {600, 100, 12}};
    // A report is due every fiftieth of the units, rounded down, at least 1 and at most the cap:
    // 120 gives 2, 49 gives 1, 5000 gives 100 or, capped, 20, and 600 gives 12, which its cap of
    // 100 leaves alone.
    for (const Case& c : cases) {
        if (c.cap)
            e.SetReportGranularityCapped(c.count, c.cap);
        else
            e.SetReportGranularity(c.count);
        EXPECT_EQ(e.m_reportEvery, c.every) << c.count << " " << c.cap;
        EXPECT_EQ(m_sink.m_ranges.back().units, c.count ? c.count : 120);
        EXPECT_EQ(m_sink.m_ranges.back().unitStep, c.every);
    }
    // The in-sequence false-priming row is capped at 20 candidates.
    e.SetCurrentTableIndex(0);
    // Every start at which a whole tarnu fits: 240 - 21 = 219 members, and 219 / 50 gives 4. The
    // 100 members below give 2; both stay under the cap.
    e.GetTable(0).AddRange(0, 239 - e.m_tarnuLength);
    e.ReportSubsearch(9, 1);
    EXPECT_EQ(e.m_reportEvery, 4);
    e.GetTable(0).RemoveAll();
    e.GetTable(0).AddRange(0, 99);
    e.ReportSubsearch(9, 1);
    EXPECT_EQ(e.m_reportEvery, 2);
}

TEST_F(Reporting, AReportOfNothingStepsTheBarWithoutChangingTheTexts) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    // A count of zero still steps the bar and pumps, so a long stretch without rejections shows
    // progress and can be stopped.
    e.ReportRejected(2, 0);
    EXPECT_TRUE(m_sink.Lines("counts").empty());
    EXPECT_EQ(m_sink.m_steps, 1);
    e.ReportRejected(2, 3);
    EXPECT_EQ(m_sink.Lines("counts"), std::vector<std::string>{"counts 2 0"});
    EXPECT_EQ(m_sink.m_steps, 2);
    EXPECT_EQ(m_sink.m_pumps, 2);
}

TEST_F(Reporting, TheUpperStrandsRowEndsIdleWhenTheLowerStrandFollows) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    e.SetCurrentTableIndex(0);
    // Status 3, done, is shown as 0, idle, while the + strand is current and the - strand is still
    // to come, because the same row will run again. Status 2 and the pair row pass unchanged, and
    // so does 3 once the - strand is current or is not searched at all.
    e.ReportSubsearch(4, 3);
    e.ReportSubsearch(6, 2);
    e.ReportSubsearch(CSearchExpert::kPairRow, 3);
    e.SetCurrentTableIndex(1);
    e.ReportSubsearch(4, 3);
    e.m_searchLower = 0;
    e.SetCurrentTableIndex(0);
    e.ReportSubsearch(5, 3);
    EXPECT_EQ(m_sink.Lines("row"), (std::vector<std::string>{"row 4 0", "row 6 2", "row 11 3", "row 4 3", "row 5 3"}));
}

TEST_F(Reporting, AStopSeenWhilePumpingThrowsCode35) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    m_sink.m_onPump = [&](bool) { e.SetSearchState(SEARCH_STOPPED); };
    // Cleared first so that the code found afterwards can only come from this stop, and cleared
    // again so that it does not reach later tests.
    ClearErrorCode();
    EXPECT_THROW(e.ReportRejected(1, 1), CUserException);
    EXPECT_EQ(GetErrorCode(), kStoppedByUser);
    ClearErrorCode();
    // The count was kept before the pump.
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[1], 1u);
}

TEST_F(Reporting, AWholeTableStepsTheBarToTheEndOfTheStep) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    e.SetCurrentTableIndex(0);
    // The bar must arrive at its full 1000 through single steps of the set size, as it would have
    // if the candidates had been reported along the way.
    e.ReportWholeTable();
    // 120 members, reportEvery 2: 60 steps fill the step.
    EXPECT_EQ(m_sink.m_steps, 60);
    EXPECT_EQ(m_sink.m_model.Bar(), 1000);
}

TEST_F(Reporting, RestartingThePairsShowsTheNoteAndReturnsTheBar) {
    CSearchExpert& e = Engine();
    e.m_statusDialog = &m_sink;
    // A count left from the pairing before, which the restart must drop along with its pairs'
    // share of the bar.
    e.m_statistics.m_pairsAccepted = 7;
    e.RestartPairs(0.75f);
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, 0u);
    EXPECT_EQ(m_sink.m_model.Bar(), 750);
    // The base moves with the bar, so later steps build on 0.75 instead of on the progress made
    // before the restart.
    EXPECT_FLOAT_EQ(e.ProgressBase(), 0.75f);
    EXPECT_EQ(m_sink.Lines("note").size(), 1u);
}

}  // namespace
