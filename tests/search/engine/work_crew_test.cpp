/*
 * Tests a crew of threads that runs a job split into numbered pieces. Run() hands out piece and
 * worker numbers, lets the calling thread work too, and returns only when the job is over, so the
 * pieces can use the test's local variables by reference. The tests count what ran, on which
 * thread and under which worker number, and check that a crew is reusable after an exception. The
 * last ones cover how the number of workers is chosen.
 */
#include "search/engine/work_crew.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Callers may keep scratch data per worker number, which works only if two pieces never run under
// the same number at once.
TEST(WorkCrew, EveryPieceRunsOnceAndAWorkerTakesOneAtATime) {
    for (int workers : {1, 3, 6}) {
        CWorkCrew crew(workers);
        ASSERT_EQ(crew.Workers(), workers);
        // Two jobs in a row: the threads wait between them and take part in both.
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{997}, std::size_t{40}}) {
            std::vector<std::atomic<int>> runs(count);
            auto inside = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(workers));
            std::atomic<int> badWorker{0};
            std::atomic<int> overlaps{0};
            crew.Run(count, [&](std::size_t i, int worker) {
                // Leaves before the number is used as an index, since a bad one would reach
                // outside the array.
                if (worker < 0 || worker >= workers) {
                    ++badWorker;
                    return;
                }
                // fetch_add gives the value before the addition, so anything but 0 means another
                // piece is still inside under this number.
                if (inside[static_cast<std::size_t>(worker)].fetch_add(1) != 0)
                    ++overlaps;
                ++runs[i];
                // Giving up the processor while still counted as inside makes an overlap more
                // likely to show.
                std::this_thread::yield();
                --inside[static_cast<std::size_t>(worker)];
            });
            EXPECT_EQ(badWorker.load(), 0) << workers << " workers";
            EXPECT_EQ(overlaps.load(), 0) << workers << " workers";
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << "piece " << i << " of " << count << ", " << workers << " workers";
        }
    }
}

TEST(WorkCrew, SeveralThreadsShareALongJob) {
    CWorkCrew crew(4);
    std::mutex mutex;
    std::vector<std::thread::id> distinct;
    std::condition_variable second;
    const auto caller = std::this_thread::get_id();
    bool gaveUp = false;
    // Reads the list of threads, so it must be called with the mutex held; wait_for does so when
    // it tests the condition.
    const auto shared = [&] {
        return distinct.size() > 1 && std::find(distinct.begin(), distinct.end(), caller) != distinct.end();
    };
    crew.Run(400, [&](std::size_t, int) {
        std::unique_lock lock(mutex);
        const auto id = std::this_thread::get_id();
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end())
            distinct.push_back(id);
        second.notify_all();
        // Each piece holds its thread until the caller and another thread have taken
        // one, so no thread can run the whole job alone before the others come (the
        // wait is bounded, so that a crew that never shares fails instead of hanging).
        if (!gaveUp && !second.wait_for(lock, std::chrono::seconds(10), shared))
            gaveUp = true;
    });
    EXPECT_GT(distinct.size(), 1u);
    EXPECT_NE(std::find(distinct.begin(), distinct.end(), caller), distinct.end()) << "the caller takes pieces too";
}

// The number of pieces that still run after the throw is left open, so only a lower bound is
// checked. The next job must run all 100 pieces, with nothing left over from the failed one.
TEST(WorkCrew, APieceThatThrowsIsThrownToTheCallerAndTheCrewGoesOn) {
    CWorkCrew crew(4);
    std::atomic<int> ran{0};
    EXPECT_THROW(crew.Run(500,
                          [&](std::size_t i, int) {
                              ++ran;
                              if (i == 17)
                                  throw std::runtime_error("piece 17");
                          }),
                 std::runtime_error);
    EXPECT_GE(ran.load(), 1);
    std::atomic<int> after{0};
    crew.Run(100, [&](std::size_t, int) { ++after; });
    EXPECT_EQ(after.load(), 100);
}

// Zero asks for the default number, and a request above the cap is cut down to it.
TEST(WorkCrew, ZeroTakesOneWorkerPerProcessorWithinTheCap) {
    CWorkCrew crew(0);
    EXPECT_EQ(crew.Workers(), CWorkCrew::DefaultWorkers());
    EXPECT_GE(crew.Workers(), 1);
    EXPECT_LE(crew.Workers(), CWorkCrew::kMaxWorkers);
    EXPECT_EQ(CWorkCrew(CWorkCrew::kMaxWorkers + 5).Workers(), CWorkCrew::kMaxWorkers);
}

#ifdef __linux__
TEST(WorkCrew, AProcessPinnedToOneProcessorGetsOneWorker) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    // Takes a processor from the allowed set, because processor 0 may not be in it.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int workers = CWorkCrew::DefaultWorkers();
    // Restored before the check, so that the tests that follow are not left on one processor.
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(workers, 1);
}
#endif

}  // namespace
