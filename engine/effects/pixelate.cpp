#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace effects {

// Blocks of 8 x 8 take their mean colour. The partial blocks at the right and bottom edge
// (when a side is not a multiple of 8) take the mean of the pixels they hold.
void Pixelate(Image& image) {
    const int width = image.width();
    const int height = image.height();
    const int blockColumns = (width + 7) / 8;
    std::vector<uint32_t> sums(static_cast<size_t>(blockColumns) * 3);
    std::vector<uint8_t> colours(sums.size());
    for (int y0 = 0; y0 < height; y0 += 8) {
        const int y1 = std::min(y0 + 8, height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                uint32_t* sum = &sums[static_cast<size_t>(x / 8) * 3];
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
            }
        }
        for (int b = 0; b < blockColumns; ++b) {
            const uint32_t count = static_cast<uint32_t>((std::min(8 * b + 8, width) - 8 * b) * (y1 - y0));
            for (int c = 0; c < 3; ++c)
                colours[3 * b + c] = static_cast<uint8_t>(sums[3 * b + c] / count);
        }
        for (int y = y0; y < y1; ++y) {
            uint8_t* p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                const uint8_t* colour = &colours[static_cast<size_t>(x / 8) * 3];
                p[0] = colour[0];
                p[1] = colour[1];
                p[2] = colour[2];
            }
        }
    }
}

} // namespace effects
