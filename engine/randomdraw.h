#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// How the application random source (randomsource.h) is seeded and drawn from beyond its 15 bits.

// A seed that differs from one process to the next, even for two started within the same second:
// the system's entropy source mixed with a high-resolution clock and the process id.
uint32_t ProcessSeed();

// An index from 0 to count - 1 (count > 0), each equally likely, made of draws of 0 to 32767:
// as many draws as the count needs, combined, and drawn again when the combination falls into the
// uneven remainder at the top. One draw for a count up to 32768, two up to 2^30.
size_t DrawIndex(size_t count, const std::function<int()>& draw);
