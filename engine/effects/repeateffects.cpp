// The two effects that shrink the picture to a quarter and repeat it.
#include "image.h"
#include "imageeffects.h"

#include <cstdint>
#include <cstring>

namespace effects {
namespace {

// Pixel (x, y) of the top-left quarter becomes the mean of the 2 x 2 pixels at (2x, 2y). Every
// pixel read lies at or after the pixel written, so the in-place pass only ever reads the picture
// as it was before the effect.
void ShrinkToTopLeftQuarter(Image& image) {
    const int halfWidth = image.width() / 2;
    for (int y = 0; y < image.height() / 2; ++y) {
        uint8_t* target = image.row(y);
        const uint8_t* upper = image.row(2 * y);
        const uint8_t* lower = image.row(2 * y + 1);
        for (int x = 0; x < halfWidth; ++x)
            for (int c = 0; c < 3; ++c)
                target[3 * x + c] = static_cast<uint8_t>(
                    (upper[6 * x + c] + upper[6 * x + 3 + c] + lower[6 * x + c] + lower[6 * x + 3 + c]) / 4);
    }
}

} // namespace

void RepeatTile(Image& image) {
    ShrinkToTopLeftQuarter(image);
    const int halfWidth = image.width() / 2;
    const int halfHeight = image.height() / 2;
    const size_t bytes = static_cast<size_t>(halfWidth) * 3;
    for (int y = 0; y < halfHeight; ++y) {
        uint8_t* source = image.row(y);
        std::memcpy(source + bytes, source, bytes);
        std::memcpy(image.row(halfHeight + y), source, 2 * bytes);
    }
}

void RepeatSeamless(Image& image) {
    ShrinkToTopLeftQuarter(image);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* source = image.row(y);
        uint8_t* mirrored = image.row(height - 1 - y);
        for (int x = 0; x < width / 2; ++x) {
            const uint8_t* p = source + 3 * x;
            uint8_t* right = source + 3 * (width - 1 - x);
            std::memcpy(right, p, 3);
            std::memcpy(mirrored + 3 * x, p, 3);
            std::memcpy(mirrored + 3 * (width - 1 - x), p, 3);
        }
    }
}

} // namespace effects
