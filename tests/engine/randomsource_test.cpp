/*
 * Checks RandomSource. Equal seeds give equal draws, all from 0 to 32767, with more than 900
 * distinct values in 1000, and different seeds then differ. Two threads drawing from one source
 * together take exactly the first 10000 values of that seed's sequence.
 */
#include "randomsource.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(RandomSource, SameSeedGivesSameSequenceInRange) {
    RandomSource a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int value = a.next();
        EXPECT_EQ(value, b.next());
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 900u);
    a.seed(7);
    b.seed(8);
    EXPECT_NE(a.next(), b.next());
}

TEST(RandomSource, DrawsFromTwoThreadsAreNeitherLostNorRepeated) {
    // Each draw advances the one shared state exactly once, whichever thread takes it.
    RandomSource shared(5), reference(5);
    std::vector<int> first, second;
    std::thread t1([&] {
        for (int i = 0; i < 5000; ++i)
            first.push_back(shared.next());
    });
    std::thread t2([&] {
        for (int i = 0; i < 5000; ++i)
            second.push_back(shared.next());
    });
    t1.join();
    t2.join();
    // Compared as multisets, the threads' interleaving does not matter, only that no value was
    // lost or drawn twice. Each vector is filled by one thread only.
    std::multiset<int> drawn(first.begin(), first.end());
    drawn.insert(second.begin(), second.end());
    std::multiset<int> expected;
    for (int i = 0; i < 10000; ++i)
        expected.insert(reference.next());
    EXPECT_EQ(drawn, expected);
}
