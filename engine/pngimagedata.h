#pragma once

#include "pnginput.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixel data of a PNG, one zlib stream split over the file's IDAT chunks, inflated a piece at
// a time as it is asked for, each chunk's checksum checked as its data is read; then the rest of
// the file up to its end. What follows the pixel data is taken or refused as libpng reading the
// whole file would: chunks after it are skipped, but a critical one with a bad checksum, a second
// header or a missing end is damage; data past the stream's end or the picture's last row is
// ignored.
class PngImageData {
public:
    // Reads from input, which stands just after the header of the first IDAT chunk, declaring
    // length bytes.
    PngImageData(PngInput& input, uint32_t length);
    ~PngImageData();
    PngImageData(const PngImageData&) = delete;
    PngImageData& operator=(const PngImageData&) = delete;

    // Inflates the next bytes bytes of pixel data into out; false when the data is damaged or
    // ends before them.
    bool inflate(uint8_t* out, size_t bytes);
    // Reads and checks the rest of the file: the end of the stream and every chunk up to IEND.
    bool finish();

private:
    bool fail();
    bool fill();
    bool endChunk();
    bool readChunkHeader();
    bool skipChunk();

    PngInput& m_input;
    z_stream m_stream{};
    bool m_streamReady = false;
    std::vector<uint8_t> m_buffer;
    // The chunk being read: its type, the bytes of its data not yet read, and the checksum of
    // what has been read.
    uint8_t m_type[4] = {'I', 'D', 'A', 'T'};
    uint32_t m_left = 0;
    uLong m_crc = 0;
    bool m_streamEnded = false;
    bool m_failed = false;
};
