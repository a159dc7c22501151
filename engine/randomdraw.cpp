#include "randomdraw.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <random>

uint32_t ProcessSeed() {
    uint32_t entropy = 0;
    try {
        entropy = std::random_device()();
    } catch (const std::exception&) {
        // No entropy source: the clock and the process id still differ from run to run.
    }
    const auto ticks =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq mixed{entropy, static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32),
                        static_cast<uint32_t>(getpid())};
    uint32_t seed = 0;
    mixed.generate(&seed, &seed + 1);
    return seed;
}

size_t DrawIndex(size_t count, const std::function<int()>& draw) {
    // A draw is 0 to 32767.
    constexpr uint64_t kDrawRange = 32768;
    uint64_t range = kDrawRange;
    int draws = 1;
    while (range < count) {
        range *= kDrawRange;
        ++draws;
    }
    // Values from limit up would favour the first (range % count) indexes.
    const uint64_t limit = range - range % count;
    for (;;) {
        uint64_t value = 0;
        for (int i = 0; i < draws; ++i)
            value = value * kDrawRange + static_cast<uint64_t>(draw());
        if (value < limit)
            return static_cast<size_t>(value % count);
    }
}
