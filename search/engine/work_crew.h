#pragma once
// Threads that share out the pieces of one job whose pieces need nothing of each
// other: the slow steps of the strand chain test each candidate on its own, and the
// crew decides many at once while the caller applies the verdicts in their order.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CWorkCrew {
public:
    // More threads than this buy nothing on the pieces the search gives out.
    static constexpr int kMaxWorkers = 16;

    // workers counts the calling thread; 0 takes one per processor, up to kMaxWorkers.
    explicit CWorkCrew(int workers = 0);
    ~CWorkCrew();
    CWorkCrew(const CWorkCrew&) = delete;
    CWorkCrew& operator=(const CWorkCrew&) = delete;

    int Workers() const { return static_cast<int>(m_threads.size()) + 1; }

    // Calls piece(index, worker) once for each index below count, with worker below
    // Workers() and no two pieces of one worker at the same time; returns when every
    // piece has ended. The calling thread takes pieces too. The first exception a piece
    // throws is thrown here, once the others have ended; pieces not begun by then are
    // left out.
    void Run(std::size_t count, const std::function<void(std::size_t, int)>& piece);

    // The workers a crew made with 0 has.
    static int DefaultWorkers();
    // The workers a crew made with the given number has.
    static int WorkersFor(int workers);

private:
    void Serve(int worker);
    void TakePieces(int worker);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Bumped for each job; a worker takes part in the jobs it has not seen.
    unsigned m_job = 0;
    int m_busy = 0;
    bool m_quitting = false;
    const std::function<void(std::size_t, int)>* m_piece = nullptr;
    std::size_t m_count = 0;
    // A turn takes the pieces left divided by this: long turns first, single pieces
    // at the end, so that the workers end together.
    std::size_t m_share = 1;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_error;
};
