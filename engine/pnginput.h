#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The most a chunk other than the compressed pixels may hold; a larger one is refused as damaged,
// before anything of its size is allocated.
constexpr uint32_t kPngMaxChunkBytes = 8 * 1024 * 1024;

// Where a PNG's bytes come from: a file, or bytes in memory read from position on.
struct PngInput {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    std::FILE* file = nullptr;
    // The length the last chunk header read declared.
    uint32_t chunkLength = 0;

    // Reads the next length bytes into out; false when the bytes end before them.
    bool read(uint8_t* out, size_t length) {
        if (file)
            return std::fread(out, 1, length, file) == length;
        if (length > size - position)
            return false;
        std::memcpy(out, data + position, length);
        position += length;
        return true;
    }
};
