/*
 * Starts a BmpReader on the bytes and gathers its rows with ReadAllRows; image is set only when
 * both succeed.
 */
#include "bmpdecoder.h"

#include "bmpreader.h"

bool DecodeBmp(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    BmpReader reader(data, size);
    if (!reader.start())
        return false;
    Image pixels;
    if (!ReadAllRows(reader, pixels))
        return false;
    image = std::move(pixels);
    return true;
}
