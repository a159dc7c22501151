#include "runinparallel.h"

#include "corelease.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void RunInParallel(size_t count, const std::function<void(size_t index)>& task) {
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
    for (size_t i = 1; i < count; ++i) {
        CoreLease lease = CoreLease::Take();
        if (!lease)
            break;
        // The core is handed back as soon as the helper runs out of tasks.
        helpers.emplace_back([&work, lease = std::move(lease)]() mutable {
            work();
            lease.release();
        });
    }
    work();
    helpers.clear(); // joins
    if (failure)
        std::rethrow_exception(failure);
}
