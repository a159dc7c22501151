/*
 * Holds one process-wide watch. WatchBlockingIo sets the thread and the callback under g_mutex,
 * and ReportBlockingIo calls the callback only for reports made on that thread.
 */
#include "blockingiowatch.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> g_watching = false;
std::mutex g_mutex;
std::thread::id g_thread;
std::function<void(const char*)> g_reached;

} // namespace

void WatchBlockingIo(std::thread::id thread, std::function<void(const char* what)> reached) {
    const std::lock_guard lock(g_mutex);
    g_thread = thread;
    g_reached = std::move(reached);
    g_watching = true;
}

void StopWatchingBlockingIo() {
    const std::lock_guard lock(g_mutex);
    g_watching = false;
    g_reached = nullptr;
}

void ReportBlockingIo(const char* what) {
    // Unwatched, this relaxed read is the whole cost; the locked check below decides.
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::function<void(const char*)> reached;
    {
        const std::lock_guard lock(g_mutex);
        if (!g_watching || std::this_thread::get_id() != g_thread)
            return;
        reached = g_reached;
    }
    // Called after the lock is released, so the callback may itself stop the watch.
    reached(what);
}
