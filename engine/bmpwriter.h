#pragma once

#include "image.h"

#include <cstdint>
#include <functional>
#include <string>

// Writes image as a 24-bit Windows bitmap (BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom-up, each
// padded to four bytes) at path. The bytes go to a temporary file in the same folder that is then
// renamed over path, so path holds either its old content or the whole new bitmap, never a part.
// False when the image is empty or the file cannot be written (path then keeps its old content).
bool WriteBmpFile(const Image& image, const std::string& path);

// Fills the pixels of row y (counted from the top), width x 3 bytes in the order blue, green, red.
using BmpRowFiller = std::function<void(int y, uint8_t* row)>;

// WriteBmpFile for a picture that is never held whole: each row is asked of fill as it is written.
bool WriteBmpRows(int width, int height, const BmpRowFiller& fill, const std::string& path);
