#pragma once

#include <cstdint>
#include <mutex>

// The one random source of the application: integers 0 to 32767, seeded once.
// Safe to call from the user-interface thread and the change thread at the same time.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) : m_state(seed) {}

    void seed(uint32_t seed);
    int next();

private:
    std::mutex m_mutex;
    uint32_t m_state;
};
