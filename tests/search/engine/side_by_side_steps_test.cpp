// The slow steps of the strand chain test their candidates on several threads, and the
// pairing works out each primer's values once: the search must leave, report and stop
// exactly as with one thread, and leave the pairs it left before either.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"

namespace {

using engine_test::RandomDna;
using engine_test::RecordingStatusSink;

struct Outcome {
    BYTE state = 0;
    std::vector<std::vector<LONG>> tables;
    std::vector<std::vector<long>> pairs;
    std::vector<DWORD> rejectedInRow;
    std::vector<std::string> log;
    int steps = 0;
    int pumps = 0;
};

// The default search over the whole of the letters with workers threads, watched by a
// recording sink; stopAfter > 0 stops it at that many pumps into the false-priming row.
Outcome Search(const std::string& letters, int workers, int stopAfter = 0, BYTE tmMatching = 0) {
    engine_test::LettersFixture fixture(letters, 20);
    CSearchExpert& e = fixture.Engine();
    e.InitFromParams();
    e.SyncWithPool();
    e.m_workers = workers;
    e.m_searchType = 0;
    e.m_searchUpper = e.m_searchLower = 1;
    e.m_mark = 1;
    e.m_upperStart = e.m_lowerStart = 0;
    e.m_upperEnd = e.m_lowerEnd = e.m_sequenceLength - e.m_tarnuLength;
    e.m_productMin = 150;
    e.m_productMax = 1000;
    if (tmMatching) {
        e.m_adjustLenTm = 1;
        e.m_adjustLenPE = 0;
    }
    RecordingStatusSink sink;
    int pumpsInRow9 = -1;
    sink.m_onPump = [&](bool wait) {
        // The pair limit's question: the pairs found are accepted.
        if (wait && e.GetSearchState() == SEARCH_PAUSED_AT_PAIR_LIMIT) {
            e.SetSearchState(SEARCH_COMPLETED);
            return;
        }
        if (!sink.m_log.empty() && sink.m_log.back() == "row 9 1" && pumpsInRow9 < 0)
            pumpsInRow9 = 0;
        if (pumpsInRow9 >= 0 && stopAfter > 0 && ++pumpsInRow9 == stopAfter)
            e.SetSearchState(SEARCH_STOPPED);
    };
    e.m_statusDialog = &sink;
    ClearErrorCode();
    e.ResetSearch();
    e.DoSearch();
    e.m_statusDialog = nullptr;

    Outcome out;
    out.state = e.GetSearchState();
    for (int table = 0; table < 2; ++table) {
        out.tables.emplace_back();
        for (LONG i = 0; i < e.m_sequenceLength; ++i)
            if (e.GetTable(table).Test(i))
                out.tables.back().push_back(i);
    }
    for (LONG k = 0; k < e.m_pairs.GetSize(); ++k) {
        const PrimerPairRecord& p = e.m_pairs[k];
        out.pairs.push_back({long(p.m_upperPosition), long(p.m_lowerPosition), long(p.m_upperLength),
                             long(p.m_lowerLength), long(p.m_annealingTemp), long(p.m_productGC)});
    }
    for (int row = 0; row < SearchStatistics::kRowCount; ++row) {
        out.rejectedInRow.push_back(e.m_statistics.m_upperRejectedInRow[row]);
        out.rejectedInRow.push_back(e.m_statistics.m_lowerRejectedInRow[row]);
    }
    out.log = sink.m_log;
    out.steps = sink.m_steps;
    out.pumps = sink.m_pumps;
    return out;
}

void ExpectSame(const Outcome& one, const Outcome& many, const std::string& what) {
    EXPECT_EQ(many.state, one.state) << what;
    EXPECT_EQ(many.tables, one.tables) << what;
    EXPECT_EQ(many.pairs, one.pairs) << what;
    EXPECT_EQ(many.rejectedInRow, one.rejectedInRow) << what;
    EXPECT_EQ(many.log, one.log) << what;
    EXPECT_EQ(many.steps, one.steps) << what;
    EXPECT_EQ(many.pumps, one.pumps) << what;
}

TEST(SideBySideSteps, AWatchedSearchLeavesAndReportsTheSameOnAnyNumberOfThreads) {
    const std::string letters = RandomDna(3000, 5);
    const Outcome one = Search(letters, 1);
    // The slow steps had work to share, and the search got to its pairs.
    ASSERT_GT(one.pairs.size(), 0u);
    ASSERT_GT(one.rejectedInRow[2 * 9] + one.rejectedInRow[2 * 9 + 1], 0u);
    ASSERT_GT(one.rejectedInRow[2 * 6] + one.rejectedInRow[2 * 7], 0u);
    for (int workers : {2, 5})
        ExpectSame(one, Search(letters, workers), std::to_string(workers) + " threads");
}

std::uint64_t Digest(const Outcome& out) {
    std::uint64_t digest = 14695981039346656037u;
    auto mix = [&digest](long value) { digest = (digest ^ static_cast<std::uint64_t>(value)) * 1099511628211u; };
    for (const auto& table : out.tables)
        for (LONG i : table)
            mix(i);
    for (const auto& pair : out.pairs)
        for (long value : pair)
            mix(value);
    return digest;
}

TEST(SideBySideSteps, TheDefaultSearchLeavesWhatItLeftBefore) {
    // Tables and pairs as the search left them when it ran on one thread and worked out
    // a primer's Tm and efficiency for each of its pairs anew.
    struct Case {
        unsigned seed;
        BYTE tmMatching;
        std::size_t pairs;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {5, 0, 3000, 12575600515470320963u},
        {5, 1, 3000, 9219889698225639071u},
        {8, 0, 3000, 8096032928115409113u},
    };
    for (const Case& c : cases) {
        const Outcome out = Search(RandomDna(3000, c.seed), 3, 0, c.tmMatching);
        EXPECT_EQ(out.pairs.size(), c.pairs) << c.seed << " " << int(c.tmMatching);
        EXPECT_EQ(Digest(out), c.digest) << c.seed << " " << int(c.tmMatching);
    }
}

TEST(SideBySideSteps, AStopInTheFalsePrimingStepLeavesTheSameCandidates) {
    const std::string letters = RandomDna(3000, 6);
    const Outcome one = Search(letters, 1, 7);
    ASSERT_EQ(one.state, SEARCH_STOPPED);
    // Stopped part of the way through the row: some of its candidates went, not all
    // that go in a whole run.
    const Outcome whole = Search(letters, 1);
    ASSERT_LT(one.rejectedInRow[2 * 9], whole.rejectedInRow[2 * 9]);
    ExpectSame(one, Search(letters, 4, 7), "4 threads");
}

struct PairingOutcome {
    std::vector<std::vector<long>> pairs;
    // The pairs accepted when each report pumped the messages.
    std::vector<DWORD> acceptedAtPumps;
    std::vector<std::string> log;
    int steps = 0;
    int error = 0;
};

// The pair stage alone over a third of the places of each strand, watched by a recording
// sink, with matching 0 (none), 1 (Tm) or 2 (priming efficiency); stopAtPump > 0 stops it
// at that pump.
PairingOutcome Pairing(const std::string& letters, int workers, int matching, int stopAtPump = 0) {
    engine_test::LettersFixture fixture(letters, 20);
    // Primers of each role at their own concentration, so that each Tm has its own.
    CParameters& settings = *fixture.Pool().GetParameters();
    settings.m_lpConc = 3.0f * settings.m_upConc;
    CSearchExpert& e = fixture.Engine();
    e.InitFromParams();
    e.SyncWithPool();
    e.m_workers = workers;
    e.m_adjustLenTm = matching == 1 ? 1 : 0;
    e.m_adjustLenPE = matching == 2 ? 1 : 0;
    e.m_inverse = 0;
    e.m_productMin = 150;
    e.m_productMax = 1000;
    e.m_maxPair = 3000;
    e.m_upperStart = e.m_lowerStart = 0;
    e.m_upperEnd = e.m_lowerEnd = e.m_sequenceLength - e.m_tarnuLength;
    std::mt19937 random(11);
    for (int table = 0; table < 2; ++table) {
        e.GetTable(table).RemoveAll();
        for (LONG i = 0; i <= e.m_upperEnd; ++i)
            if (random() % 3 == 0)
                e.GetTable(table).Add(i);
    }
    e.ResetCounters(false);
    PairingOutcome out;
    RecordingStatusSink sink;
    sink.m_onPump = [&](bool) {
        out.acceptedAtPumps.push_back(e.m_statistics.m_pairsAccepted);
        if (static_cast<int>(out.acceptedAtPumps.size()) == stopAtPump)
            e.SetSearchState(SEARCH_STOPPED);
    };
    e.m_statusDialog = &sink;
    ClearErrorCode();
    try {
        e.SearchCompatiblePairs();
    } catch (const CUserException&) {
        out.error = GetErrorCode();
    }
    ClearErrorCode();
    e.m_statusDialog = nullptr;
    for (LONG k = 0; k < e.m_pairs.GetSize(); ++k) {
        const PrimerPairRecord& p = e.m_pairs[k];
        out.pairs.push_back({long(p.m_upperPosition), long(p.m_lowerPosition), long(p.m_upperLength),
                             long(p.m_lowerLength), long(p.m_annealingTemp), long(p.m_productGC)});
    }
    out.log = sink.m_log;
    out.steps = sink.m_steps;
    return out;
}

TEST(SideBySidePairs, ThePairStageFindsReportsAndStopsAsOnOneThread) {
    const std::string letters = RandomDna(4000, 12);
    for (int matching : {0, 1, 2}) {
        const std::string what = "matching " + std::to_string(matching);
        const PairingOutcome one = Pairing(letters, 1, matching);
        // Ended by the pair limit after many reports, some primers shortened when matched.
        ASSERT_EQ(one.error, kPairLimitReached) << what;
        ASSERT_EQ(one.pairs.size(), 3000u) << what;
        ASSERT_GT(one.acceptedAtPumps.size(), 100u) << what;
        bool shortened = false;
        for (const auto& pair : one.pairs)
            shortened = shortened || pair[2] != 20 || pair[3] != 20;
        EXPECT_EQ(shortened, matching != 0) << what;
        // Stopped at a third of its reports: fewer pairs, as many on any number of threads.
        const int stopAt = static_cast<int>(one.acceptedAtPumps.size() / 3);
        const PairingOutcome stopped = Pairing(letters, 1, matching, stopAt);
        ASSERT_EQ(stopped.error, kStoppedByUser) << what;
        ASSERT_GT(stopped.pairs.size(), 0u) << what;
        ASSERT_LT(stopped.pairs.size(), one.pairs.size()) << what;
        for (int workers : {3, 8}) {
            const std::string threads = what + ", " + std::to_string(workers) + " threads";
            for (const auto& [expected, stop] : {std::pair{&one, 0}, std::pair{&stopped, stopAt}}) {
                const PairingOutcome many = Pairing(letters, workers, matching, stop);
                EXPECT_EQ(many.error, expected->error) << threads;
                EXPECT_EQ(many.pairs, expected->pairs) << threads;
                EXPECT_EQ(many.acceptedAtPumps, expected->acceptedAtPumps) << threads;
                EXPECT_EQ(many.log, expected->log) << threads;
                EXPECT_EQ(many.steps, expected->steps) << threads;
            }
        }
    }
}

}  // namespace
