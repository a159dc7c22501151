// The effects that change each pixel on its own or by its position alone.
#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace effects {
namespace {

// Maps each byte value to itself plus amount, clamped to 0..255; with -16, 10 becomes 0.
std::array<uint8_t, 256> ShiftTable(int amount) {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<uint8_t>(std::clamp(c + amount, 0, 255));
    return table;
}

} // namespace

void BlackAndWhite(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 3) {
            // The sum reaches 765 at most, and the division truncates: 10, 11 and 13 give 11.
            const auto grey = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
            p[0] = p[1] = p[2] = grey;
        }
    }
}

void ChessBoard(Image& image) {
    static const std::array<uint8_t, 256> lighter = ShiftTable(16);
    static const std::array<uint8_t, 256> darker = ShiftTable(-16);
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = image.row(y);
        for (int x0 = 0; x0 < image.width(); x0 += 32) {
            // Squares are numbered by column block plus row block; an even number, such as the
            // top-left 0 + 0, darkens.
            const int k = x0 / 32 + y / 32;
            const std::array<uint8_t, 256>& table = (k % 2 != 0) ? lighter : darker;
            // A width of 40 gives a row two squares, of 32 and 8 pixels.
            uint8_t* end = row + static_cast<size_t>(std::min(x0 + 32, image.width())) * 3;
            for (uint8_t* p = row + static_cast<size_t>(x0) * 3; p != end; ++p)
                *p = table[*p];
        }
    }
}

void Interlace(Image& image) {
    // The whole stride of rows 1, 3, 5 ... is zeroed; a one-row picture stays as it is.
    for (int y = 1; y < image.height(); y += 2)
        std::memset(image.row(y), 0, image.stride());
}

void Mirror(Image& image) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = image.row(y);
        // Swaps pixel x with pixel width - 1 - x over the left half; an odd width leaves its
        // middle pixel.
        for (int x = 0; x < width / 2; ++x)
            std::swap_ranges(row + x * 3, row + x * 3 + 3, row + (width - 1 - x) * 3);
    }
}

void Negative(Image& image) {
    for (uint8_t& value : image.bytes())
        value = static_cast<uint8_t>(255 - value);
}

// Bytes are blue, green, red.
void RotateRgb1(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 3) {
            // All three are read before any write, because each new channel takes another's old
            // value.
            const uint8_t blue = p[0], green = p[1], red = p[2];
            p[2] = blue;
            p[1] = red;
            p[0] = green;
        }
    }
}

void RotateRgb2(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 3) {
            const uint8_t blue = p[0], green = p[1], red = p[2];
            p[2] = green;
            p[1] = blue;
            p[0] = red;
        }
    }
}

void Saturation(Image& image) {
    // Halving then adding 128 puts every value in 128..255: 0 gives 128, 255 gives 255.
    for (uint8_t& value : image.bytes())
        value = static_cast<uint8_t>(128 + value / 2);
}

} // namespace effects
