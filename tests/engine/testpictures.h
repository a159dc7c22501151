#pragma once

#include "image.h"

#include <cstdint>

// Small pictures for the tests, built in memory.

// A picture whose every pixel is (blue, green, red).
Image SolidImage(int width, int height, uint8_t blue, uint8_t green, uint8_t red);
// A picture whose pixel (x, y) is (x % 256, y % 256, (x / 256 + y / 256 * 16) % 256): every pixel
// tells where it came from.
Image CoordinateImage(int width, int height);
// Pixels (x + y) even black, odd white.
Image CheckerImage(int width, int height);

// Pixel (x, y) as a colour value: red in the low byte, green in the second, blue in the third.
uint32_t ColourAt(const Image& image, int x, int y);
