#pragma once

#include "imagefile.h"

// Decodes the size bytes at data as a JPEG file into a 24-bit top-down picture. When needed asks for
// less than the declared size, decodes at the smallest DCT scale (n/8) that still gives at least the
// needed size. Reads nothing outside those bytes, checks the sizes with Image::sizeAllowed before
// allocating, and returns false with out left empty when the bytes cannot be decoded.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, const SizeNeeded& needed);
