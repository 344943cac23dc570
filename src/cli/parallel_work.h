// Work on independent items spread over threads: each item is one call with
// its own index, and whatever it makes goes to that index's own place, so the
// result is the same whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace quillery {

// The number of threads the machine runs at once (at least 1).
unsigned CoreCount();

// Calls work(i) for every i below count on jobs threads; returns when all are
// done. progress(done) is called on the calling thread now and then while
// they run, and once at the end with count.
void ParallelWork(size_t count, unsigned jobs, const std::function<void(size_t)>& work,
                  const std::function<void(size_t)>& progress);

}  // namespace quillery
