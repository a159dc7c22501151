/*
 * Helper threads share one atomic counter with the calling thread and take the next index until it
 * passes count. A helper starts only while a core can be leased. Exceptions are kept under a
 * mutex, and only the first is rethrown, after every helper has joined.
 */
#include "runinparallel.h"

#include "corelease.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void RunInParallel(size_t count, const std::function<void(size_t index)>& task, const ThreadStart& start) {
    std::atomic<size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (size_t index; (index = next++) < count;) {
            try {
                task(index);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    // At most count - 1 helpers start because the calling thread works too, so a count of 0 or 1
    // starts none.
    for (size_t i = 1; i < count; ++i) {
        CoreLease lease = CoreLease::Take();
        if (!lease)
            break;
        // The core is handed back as soon as the helper runs out of tasks.
        auto helper = [&work, lease = std::make_shared<CoreLease>(std::move(lease))] {
            work();
            lease->release();
        };
        try {
            helpers.push_back(start(helper));
        } catch (const std::system_error&) {
            break; // the lease ends with the helper that never ran
        }
    }
    work();
    helpers.clear(); // joins
    if (failure)
        std::rethrow_exception(failure);
}
