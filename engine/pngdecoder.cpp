#include "pngdecoder.h"

#include "pngreader.h"

#include <cstring>

bool DecodePng(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    PngReader reader(data, size);
    if (!reader.start())
        return false;
    Image pixels = Image::Unfilled(reader.width(), reader.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const uint8_t* row = reader.nextRow();
        if (!row)
            return false;
        std::memcpy(pixels.row(y), row, pixels.stride());
    }
    image = std::move(pixels);
    return true;
}
