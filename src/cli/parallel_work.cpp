// Work on independent items spread over threads.
#include "cli/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quillery {

// Runs indexed work on a pool of threads that draw the next index from a shared counter, while the
// calling thread reports progress until the finished items reach count, then joins the pool.
unsigned CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void ParallelWork(size_t count, unsigned jobs, const std::function<void(size_t)>& work,
                  const std::function<void(size_t)>& progress) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex lock;
    std::condition_variable finished;
    const auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) {
            work(i);
            if (++done == count) {
                // Taking the lock keeps the notification from falling between the waiter's check
                // of done and its sleep, which would cost up to 200 ms.
                const std::lock_guard<std::mutex> hold(lock);
                finished.notify_all();
            }
        }
    };
    // 8 jobs for 3 items start 3 threads; jobs 0 or count 0 still starts one.
    const size_t threads = std::max<size_t>(1, std::min<size_t>(jobs, count));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    {
        std::unique_lock<std::mutex> hold(lock);
        while (done < count) {
            progress(done);
            finished.wait_for(hold, std::chrono::milliseconds(200), [&] { return done >= count; });
        }
    }
    for (std::thread& thread : pool) thread.join();
    progress(count);
}

}  // namespace quillery
