/*
 * Builds small blue-green-red test images: one of a solid colour, one whose bytes encode each
 * pixel's coordinates, and a one-pixel black and white checkerboard. ColourAt packs one pixel into
 * a single number for comparisons.
 */
#include "testpictures.h"

Image SolidImage(int width, int height, uint8_t blue, uint8_t green, uint8_t red) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
    return image;
}

// Blue is x mod 256, green is y mod 256, and red numbers the 256-pixel block: (300, 10) gives blue
// 44, green 10, red 1.
Image CoordinateImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<uint8_t>(x % 256);
            p[1] = static_cast<uint8_t>(y % 256);
            p[2] = static_cast<uint8_t>((x / 256 + y / 256 * 16) % 256);
        }
    }
    return image;
}

Image CheckerImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t v = (x + y) % 2 ? 255 : 0;
            uint8_t* p = image.pixel(x, y);
            p[0] = p[1] = p[2] = v;
        }
    }
    return image;
}

uint32_t ColourAt(const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return p[2] | p[1] << 8 | p[0] << 16;
}
