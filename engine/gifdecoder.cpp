/*
 * Decodes an in-memory GIF into image through a GifReader, leaving image empty whenever reading
 * fails.
 */
#include "gifdecoder.h"

#include "gifreader.h"

bool DecodeGif(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    GifReader reader(data, size);
    if (!reader.start())
        return false;
    Image pixels;
    if (!ReadAllRows(reader, pixels))
        return false;
    image = std::move(pixels);
    return true;
}
