/*
 * Decodes a whole PNG from memory into image, which is left empty whenever the header or any row
 * fails.
 */
#include "pngdecoder.h"

#include "pngreader.h"

bool DecodePng(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    PngReader reader(data, size);
    if (!reader.start())
        return false;
    Image pixels;
    if (!ReadAllRows(reader, pixels))
        return false;
    image = std::move(pixels);
    return true;
}
