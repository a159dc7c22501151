#include "randomsource.h"

void RandomSource::seed(uint32_t seed) {
    std::lock_guard lock(m_mutex);
    m_state = seed;
}

int RandomSource::next() {
    // The classic C library linear congruential generator: 15 bits from the middle of the state.
    std::lock_guard lock(m_mutex);
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7fff);
}
