#include "corelease.h"

#include "runinparallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every lease that can be had, taken.
std::vector<CoreLease> TakeEvery() {
    std::vector<CoreLease> leases;
    while (CoreLease lease = CoreLease::Take())
        leases.push_back(std::move(lease));
    return leases;
}

TEST(CoreLease, OneFewerThanTheMachinesCoresAndEachGivenBack) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<CoreLease> leases = TakeEvery();
    EXPECT_EQ(leases.size(), cores - 1);
    EXPECT_FALSE(CoreLease::Take());
    if (!leases.empty()) {
        leases.back().release();
        EXPECT_FALSE(leases.back());
        CoreLease again = CoreLease::Take();
        EXPECT_TRUE(again);
        EXPECT_FALSE(CoreLease::Take());
        CoreLease moved = std::move(again);
        EXPECT_TRUE(moved);
        EXPECT_FALSE(again);
    }
    leases.clear();
    EXPECT_EQ(TakeEvery().size(), cores - 1); // every lease came back when its holder ended
}

// The threads that run tasks in parallel hold leases, so work started inside a task, or while
// every core is taken, stays on the threads that already run.
TEST(CoreLease, RunInParallelStartsNoThreadWithoutAFreeCore) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    auto record = [&](size_t) {
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    };
    {
        const std::vector<CoreLease> taken = TakeEvery();
        RunInParallel(8, record);
        EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    }
    threads.clear();
    // Two tasks that wait for each other, so both threads run while the free cores are counted.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t freeInside = 0;
    std::atomic<bool> counted = false;
    auto seen = [&] {
        const std::lock_guard lock(mutex);
        return threads.size();
    };
    RunInParallel(2, [&](size_t index) {
        record(index);
        if (cores > 1 && index == 1) {
            while (!counted)
                std::this_thread::yield();
            return;
        }
        if (index == 0) {
            while (cores > 1 && seen() < 2)
                std::this_thread::yield();
            freeInside = TakeEvery().size();
            counted = true;
        }
    });
    EXPECT_EQ(threads.size(), std::min<size_t>(cores, 2));
    EXPECT_EQ(freeInside, cores - std::min<size_t>(cores, 2));
}

} // namespace
