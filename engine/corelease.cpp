/*
 * Counts the taken leases in one atomic that all threads share. Take raises it by compare-and-swap
 * only while it is below the spare count, and release lowers it, so held leases never exceed that
 * count.
 */
#include "corelease.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

std::atomic<unsigned> g_leased = 0;

unsigned SpareCores() {
    // A reported 0 becomes 1, so the count is then 0 instead of wrapping.
    static const unsigned spare = std::max(1u, std::thread::hardware_concurrency()) - 1;
    return spare;
}

} // namespace

CoreLease CoreLease::Take() {
    CoreLease lease;
    unsigned leased = g_leased.load();
    while (leased < SpareCores()) {
        if (g_leased.compare_exchange_weak(leased, leased + 1)) {
            lease.m_held = true;
            break;
        }
    }
    return lease;
}

CoreLease& CoreLease::operator=(CoreLease&& other) noexcept {
    if (this != &other) {
        release();
        m_held = other.m_held;
        other.m_held = false;
    }
    return *this;
}

void CoreLease::release() {
    if (m_held)
        g_leased.fetch_sub(1);
    m_held = false;
}
