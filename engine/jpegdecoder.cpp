#include "jpegdecoder.h"

#include "jpegreader.h"

#include <cstring>

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, const SizeNeeded& needed) {
    out = DecodedImage();
    JpegReader reader(data, size);
    if (!reader.start(needed))
        return false;
    Image pixels = Image::Unfilled(reader.width(), reader.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const uint8_t* row = reader.nextRow();
        if (!row)
            return false;
        std::memcpy(pixels.row(y), row, pixels.stride());
    }
    out.pixels = std::move(pixels);
    out.width = reader.declaredWidth();
    out.height = reader.declaredHeight();
    return true;
}
