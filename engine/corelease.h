#pragma once

// One of the machine's cores, taken for a thread that composition work starts beside the thread
// that called it. The threads that compose several monitors at once and the threads that decode a
// picture ahead of its resampling share the cores this way: a thread is started only with a lease,
// and leases run out at one fewer than the machine's cores (the calling thread has the last one),
// so work started on a busy machine runs on the threads it already has instead of oversubscribing.
class CoreLease {
public:
    // A free core, or an empty lease when every core is taken.
    static CoreLease Take();

    CoreLease() = default;
    CoreLease(CoreLease&& other) noexcept : m_held(other.m_held) { other.m_held = false; }
    CoreLease& operator=(CoreLease&& other) noexcept;
    CoreLease(const CoreLease&) = delete;
    CoreLease& operator=(const CoreLease&) = delete;
    ~CoreLease() { release(); }

    explicit operator bool() const { return m_held; }
    // Hands the core back before the lease ends.
    void release();

private:
    bool m_held = false;
};
