#pragma once

#include "image.h"

#include <cstddef>
#include <cstdint>

// Decodes the size bytes at data as a Windows bitmap file into a 24-bit top-down picture. Reads nothing
// outside those bytes, checks the declared size with Image::sizeAllowed before allocating, and
// returns false with image left empty when the bytes cannot be decoded.
bool DecodeBmp(const uint8_t* data, size_t size, Image& image);
