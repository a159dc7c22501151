#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <cstdint>

namespace effects {
namespace {

void AddToPixel(Image& image, int x, int y, int amount) {
    uint8_t* p = image.pixel(x, y);
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(std::clamp(p[c] + amount, 0, 255));
}

} // namespace

// Every full 64 x 64 tile gets a bevel of four rings, lit along its top and left side and
// shaded along its bottom and right side, strength 16 at the outer ring down to 13.
void Tiles(Image& image) {
    for (int y0 = 0; y0 + 64 <= image.height(); y0 += 64) {
        for (int x0 = 0; x0 + 64 <= image.width(); x0 += 64) {
            const int x1 = x0 + 63;
            const int y1 = y0 + 63;
            for (int k = 0; k < 4; ++k) {
                const int strength = 16 - k;
                for (int x = x0 + k; x <= x1 - k; ++x) {
                    AddToPixel(image, x, y0 + k, strength);
                    AddToPixel(image, x, y1 - k, -strength);
                }
                for (int y = y0 + k + 1; y <= y1 - k - 1; ++y) {
                    AddToPixel(image, x0 + k, y, strength);
                    AddToPixel(image, x1 - k, y, -strength);
                }
            }
        }
    }
}

} // namespace effects
