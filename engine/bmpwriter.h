#pragma once

#include "image.h"

#include <string>

// Writes image as a 24-bit Windows bitmap (BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom-up, each
// padded to four bytes) at path. The bytes go to a temporary file in the same folder that is then
// renamed over path, so path holds either its old content or the whole new bitmap, never a part.
// False when the image is empty or the file cannot be written (path then keeps its old content).
bool WriteBmpFile(const Image& image, const std::string& path);
