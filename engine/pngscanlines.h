#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Makes rows of blue, green and red from a PNG's scanlines of 8-bit samples, one after the other
// from the top: each scanline is its filter type and the filtered samples of grey, grey and alpha,
// red, green and blue, or red, green, blue and alpha (channels 1 to 4). Alpha is dropped and grey
// widened, as the rest of the decoder delivers them.
class PngScanlines {
public:
    PngScanlines(int width, int channels);

    // The channels of a PNG's colour type and bit depth as the file stores them (0 grey, 2 red,
    // green and blue, 4 grey and alpha, 6 red, green, blue and alpha), or 0 when this does not
    // make its rows.
    static int Channels(int colorType, int bitDepth);
    size_t scanlineBytes() const { return 1 + m_rowBytes; }
    // The row of the next scanline (valid until the next call), or null when its filter type is
    // not one of PNG's; after that, every row is null.
    const uint8_t* next(const uint8_t* scanline);

private:
    const int m_width, m_channels;
    const size_t m_rowBytes;
    // The samples of this scanline and the one above it, unfiltered.
    std::vector<uint8_t> m_current, m_previous;
    std::vector<uint8_t> m_row;
    bool m_failed = false;
};
