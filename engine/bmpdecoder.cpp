#include "bmpdecoder.h"

#include <array>
#include <cstring>

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// One colour channel of a bit-field pixel: where it sits and how to widen it to eight bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!mask)
            return;
        while (!((mask >> shift) & 1u))
            ++shift;
        max = mask >> shift;
    }
    uint8_t operator()(uint32_t pixel) const {
        if (!max)
            return 0;
        uint64_t value = (pixel & mask) >> shift;
        return static_cast<uint8_t>((value * 255 + max / 2) / max);
    }
};

using Palette = std::array<std::array<uint8_t, 3>, 256>; // blue, green, red

// Writes palette colour index at x of a top-down row; indices past the palette stay black.
inline void PutIndex(uint8_t* row, int64_t x, unsigned index, const Palette& palette) {
    std::memcpy(row + static_cast<size_t>(x) * 3, palette[index].data(), 3);
}

// Run-length encoded pixels (4 or 8 bits). Rows arrive bottom row first (or top row first when the
// file says top-down); pixels the stream skips stay black; pixels past the right edge are dropped.
bool DecodeRle(const uint8_t* p, const uint8_t* end, bool fourBit, bool topDown, const Palette& palette,
               Image& image) {
    const int width = image.width(), height = image.height();
    int64_t x = 0;
    int line = 0; // counts rows in file order
    auto put = [&](unsigned index) {
        if (x < width && line < height)
            PutIndex(image.row(topDown ? line : height - 1 - line), x, index, palette);
        ++x;
    };
    while (line < height) {
        if (end - p < 2)
            return false;
        unsigned count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < width; ++i)
                put(fourBit ? ((i & 1) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++line;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // move right and up (in file order)
            if (end - p < 2)
                return false;
            x += p[0];
            line += p[1];
            p += 2;
        } else { // a literal run of value pixels, padded to a 16-bit boundary
            size_t bytes = fourBit ? (value + 1) / 2 : value;
            size_t padded = (bytes + 1) & ~size_t(1);
            if (static_cast<size_t>(end - p) < padded)
                return false;
            for (unsigned i = 0; i < value; ++i)
                put(fourBit ? ((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
            p += padded;
        }
    }
    return true;
}

bool DecodeRows(const uint8_t* bits, int bitCount, bool topDown, const Palette& palette,
                const std::array<Channel, 3>& fields, size_t rowBytes, Image& image) {
    const int width = image.width(), height = image.height();
    for (int line = 0; line < height; ++line) {
        const uint8_t* src = bits + rowBytes * static_cast<size_t>(line);
        uint8_t* dst = image.row(topDown ? line : height - 1 - line);
        switch (bitCount) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / bitCount;
            const unsigned mask = (1u << bitCount) - 1;
            for (int x = 0; x < width; ++x) {
                int shift = 8 - bitCount * (x % perByte + 1);
                PutIndex(dst, x, (src[x / perByte] >> shift) & mask, palette);
            }
            break;
        }
        case 24:
            std::memcpy(dst, src, static_cast<size_t>(width) * 3);
            break;
        case 16:
        case 32:
            for (int x = 0; x < width; ++x) {
                uint32_t pixel =
                    bitCount == 16 ? ReadU16(src + x * 2) : ReadU32(src + static_cast<size_t>(x) * 4);
                dst[x * 3] = fields[2](pixel);
                dst[x * 3 + 1] = fields[1](pixel);
                dst[x * 3 + 2] = fields[0](pixel);
            }
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint32_t bitsOffset = ReadU32(data + 10);
    const uint32_t headerSize = ReadU32(data + 14);
    if (headerSize < 12 || headerSize > size - 14)
        return false;
    const uint8_t* info = data + 14;
    const bool core = headerSize == 12;
    if (!core && headerSize < 40)
        return false;

    int64_t width, height;
    unsigned bitCount;
    uint32_t compression = kRgb, colorsUsed = 0;
    if (core) {
        width = ReadU16(info + 4);
        height = static_cast<int16_t>(ReadU16(info + 6));
        bitCount = ReadU16(info + 10);
    } else {
        width = static_cast<int32_t>(ReadU32(info + 4));
        height = static_cast<int32_t>(ReadU32(info + 8));
        bitCount = ReadU16(info + 14);
        compression = ReadU32(info + 16);
        colorsUsed = ReadU32(info + 32);
    }
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (!Image::sizeAllowed(width, height))
        return false;

    // Colour masks follow a 40-byte header, or sit inside the longer ones.
    size_t tableOffset = 14 + headerSize;
    std::array<Channel, 3> fields; // red, green, blue
    if (compression == kBitFields || compression == kAlphaBitFields) {
        if (bitCount != 16 && bitCount != 32)
            return false;
        if (headerSize == 40) {
            size_t masks = compression == kAlphaBitFields ? 16 : 12;
            if (size - tableOffset < masks)
                return false;
            tableOffset += masks;
        } else if (headerSize < 52) {
            return false;
        }
        fields = {Channel(ReadU32(info + 40)), Channel(ReadU32(info + 44)), Channel(ReadU32(info + 48))};
    } else if (compression == kRgb && bitCount == 16) {
        fields = {Channel(0x7c00), Channel(0x03e0), Channel(0x001f)};
    } else if (compression == kRgb && bitCount == 32) {
        fields = {Channel(0xff0000), Channel(0x00ff00), Channel(0x0000ff)};
    } else if (compression == kRle8) {
        if (bitCount != 8)
            return false;
    } else if (compression == kRle4) {
        if (bitCount != 4)
            return false;
    } else if (compression != kRgb) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;

    Palette palette{};
    if (bitCount <= 8) {
        const size_t entrySize = core ? 3 : 4;
        size_t entries = colorsUsed ? colorsUsed : size_t(1) << bitCount;
        if (entries > 256)
            entries = 256;
        // Only as many entries as the file holds before the pixels; missing ones stay black.
        size_t tableEnd = bitsOffset > tableOffset ? bitsOffset : size;
        if (tableEnd > size)
            tableEnd = size;
        size_t available = tableEnd > tableOffset ? (tableEnd - tableOffset) / entrySize : 0;
        if (entries > available)
            entries = available;
        for (size_t i = 0; i < entries; ++i)
            std::memcpy(palette[i].data(), data + tableOffset + i * entrySize, 3);
    }

    if (bitsOffset < tableOffset || bitsOffset >= size)
        return false;
    const uint8_t* bits = data + bitsOffset;
    const size_t available = size - bitsOffset;

    const bool rle = compression == kRle8 || compression == kRle4;
    const size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    // The last row needs only its pixels, not its padding.
    const size_t lastRow = (static_cast<size_t>(width) * bitCount + 7) / 8;
    if (!rle && available < rowBytes * static_cast<size_t>(height - 1) + lastRow)
        return false;

    image = Image(static_cast<int>(width), static_cast<int>(height));
    bool ok = rle ? DecodeRle(bits, bits + available, compression == kRle4, topDown, palette, image)
                  : DecodeRows(bits, static_cast<int>(bitCount), topDown, palette, fields, rowBytes, image);
    if (!ok)
        image = Image();
    return ok;
}
