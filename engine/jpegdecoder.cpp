/*
 * Decodes in-memory JPEG bytes row by row through a JpegReader into out.
 */
#include "jpegdecoder.h"

#include "jpegreader.h"

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, const SizeNeeded& needed) {
    out = DecodedImage();
    JpegReader reader(data, size);
    if (!reader.start(needed))
        return false;
    Image pixels;
    if (!ReadAllRows(reader, pixels))
        return false;
    out.pixels = std::move(pixels);
    // The declared size, not the scaled size that was decoded.
    out.width = reader.declaredWidth();
    out.height = reader.declaredHeight();
    return true;
}
