#include "pngscanlines.h"

#include <cstdlib>

namespace {

// The neighbour Paeth's predictor picks: left, above or above-left, whichever is nearest
// left + above - above-left, ties going in that order.
inline int Paeth(int left, int above, int aboveLeft) {
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return left;
    return toAbove <= toAboveLeft ? above : aboveLeft;
}

// Unfilters the width pixels of bpp bytes at in into out, each byte being its filtered value plus
// predict(left, above, above-left) of its channel, above being the row above unfiltered; and
// writes their blue, green and red to row. The pixel to the left is kept at hand rather than read
// back from out, since each byte waits for it.
template <size_t bpp, class Predict>
void UnfilterRow(const uint8_t* in, const uint8_t* above, uint8_t* out, uint8_t* row, int width,
                 Predict predict) {
    uint8_t left[bpp] = {};
    uint8_t aboveLeft[bpp] = {};
    for (int x = 0; x < width; ++x, in += bpp, above += bpp, out += bpp, row += 3) {
        for (size_t c = 0; c < bpp; ++c) {
            out[c] = left[c] = static_cast<uint8_t>(in[c] + predict(left[c], above[c], aboveLeft[c]));
            aboveLeft[c] = above[c];
        }
        if constexpr (bpp < 3) {
            row[0] = row[1] = row[2] = out[0];
        } else {
            row[0] = out[2];
            row[1] = out[1];
            row[2] = out[0];
        }
    }
}

// False when filter is not one of PNG's five.
template <size_t bpp>
bool Unfilter(uint8_t filter, const uint8_t* in, const uint8_t* above, uint8_t* out, uint8_t* row,
              int width) {
    switch (filter) {
    case 0:
        UnfilterRow<bpp>(in, above, out, row, width, [](int, int, int) { return 0; });
        return true;
    case 1:
        UnfilterRow<bpp>(in, above, out, row, width, [](int left, int, int) { return left; });
        return true;
    case 2:
        UnfilterRow<bpp>(in, above, out, row, width, [](int, int up, int) { return up; });
        return true;
    case 3:
        UnfilterRow<bpp>(in, above, out, row, width, [](int left, int up, int) { return (left + up) >> 1; });
        return true;
    case 4:
        UnfilterRow<bpp>(in, above, out, row, width, Paeth);
        return true;
    default:
        return false;
    }
}

} // namespace

int PngScanlines::Channels(int colorType, int bitDepth) {
    if (bitDepth != 8)
        return 0;
    switch (colorType) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

PngScanlines::PngScanlines(int width, int channels)
    : m_width(width), m_channels(channels), m_rowBytes(static_cast<size_t>(width) * channels),
      m_current(m_rowBytes), m_previous(m_rowBytes), m_row(static_cast<size_t>(width) * 3) {}

const uint8_t* PngScanlines::next(const uint8_t* scanline) {
    if (m_failed)
        return nullptr;
    m_current.swap(m_previous);
    const uint8_t filter = scanline[0];
    const uint8_t* in = scanline + 1;
    const uint8_t* above = m_previous.data();
    uint8_t* out = m_current.data();
    bool unfiltered = false;
    switch (m_channels) {
    case 1:
        unfiltered = Unfilter<1>(filter, in, above, out, m_row.data(), m_width);
        break;
    case 2:
        unfiltered = Unfilter<2>(filter, in, above, out, m_row.data(), m_width);
        break;
    case 3:
        unfiltered = Unfilter<3>(filter, in, above, out, m_row.data(), m_width);
        break;
    default:
        unfiltered = Unfilter<4>(filter, in, above, out, m_row.data(), m_width);
        break;
    }
    if (!unfiltered) {
        m_failed = true;
        return nullptr;
    }
    return m_row.data();
}
