/*
 * Spreads the pieces of a job over a fixed set of threads and the calling one, which is worker 0.
 * Run fills in the job under m_mutex, bumps m_job and wakes the threads in Serve; they and the
 * caller then claim stretches of indexes from m_next in TakePieces. Run waits until m_busy is back
 * at 0, because a thread that finds no pieces left still reads the job fields. These fields hold
 * one job, so Run must return before it is called again.
 */
#include "search/engine/work_crew.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <utility>

int CWorkCrew::DefaultWorkers() {
#ifdef __linux__
    // The processors this process may run on, which a container or a pinned run limits;
    // asked first, as the count of all of them is read from files each time.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::clamp(CPU_COUNT(&allowed), 1, kMaxWorkers);
#endif
    // hardware_concurrency may give 0 when the count is unknown; the clamp turns that into 1, the
    // calling thread alone.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
}

int CWorkCrew::WorkersFor(int workers) {
    return workers <= 0 ? DefaultWorkers() : std::min(workers, kMaxWorkers);
}

CWorkCrew::CWorkCrew(int workers) {
    const int total = WorkersFor(workers);
    m_threads.reserve(static_cast<std::size_t>(total - 1));
    for (int w = 1; w < total; ++w)
        m_threads.emplace_back([this, w] { Serve(w); });
}

CWorkCrew::~CWorkCrew() {
    {
        // Set under the mutex so that a thread cannot miss the wake-up between testing m_quitting
        // and going to sleep.
        std::lock_guard lock(m_mutex);
        m_quitting = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CWorkCrew::Run(std::size_t count, const std::function<void(std::size_t, int)>& piece) {
    if (count == 0)
        return;
    if (m_threads.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i)
            piece(i, 0);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_piece = &piece;
        m_count = count;
        m_share = static_cast<std::size_t>(Workers()) * 4;
        m_next.store(0, std::memory_order_relaxed);
        m_failed.store(false, std::memory_order_relaxed);
        m_error = nullptr;
        m_busy = static_cast<int>(m_threads.size());
        ++m_job;
    }
    m_wake.notify_all();
    TakePieces(0);
    std::exception_ptr error;
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_piece = nullptr;
        error = std::exchange(m_error, nullptr);
    }
    if (error)
        std::rethrow_exception(error);
}

void CWorkCrew::TakePieces(int worker) {
    const std::function<void(std::size_t, int)>& piece = *m_piece;
    std::size_t from = m_next.load(std::memory_order_relaxed);
    for (;;) {
        if (from >= m_count)
            return;
        // With 4 workers m_share is 16: of 100 pieces the first turn takes 6, the next 94 / 16 =
        // 5, and once fewer than 32 are left each turn takes one.
        const std::size_t to = from + std::max<std::size_t>(1, (m_count - from) / m_share);
        // A failed exchange loads the current m_next into from, so the turn is worked out anew
        // from there.
        if (!m_next.compare_exchange_weak(from, to, std::memory_order_relaxed))
            continue;
        for (std::size_t i = from; i < to; ++i) {
            if (m_failed.load(std::memory_order_relaxed))
                return;
            try {
                piece(i, worker);
            } catch (...) {
                std::lock_guard lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
                m_failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
        from = m_next.load(std::memory_order_relaxed);
    }
}

void CWorkCrew::Serve(int worker) {
    // Starts equal to the initial m_job, so a thread that gets going only after the first Run has
    // bumped it still takes part.
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quitting || m_job != seen; });
            if (m_quitting)
                return;
            seen = m_job;
        }
        TakePieces(worker);
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_done.notify_one();
    }
}
