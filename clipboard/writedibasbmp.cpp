/*
 * Turns a clipboard bitmap block into the bytes of a .bmp file and writes them. ReadDib checks the
 * header against the block's size and fills a Dib, with one Channel for each colour mask.
 * DibToBmpFile then puts a 14-byte file header in front and rewrites the information header as 40
 * bytes. It copies the colour table and rows as they are, or converts each 16- or 32-bit pixel to
 * three bytes. WriteDibAsBmp passes the result to WriteFileAtomically.
 */
#include "writedibasbmp.h"

#include "atomicfile.h"

#include <QtEndian>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// A header this large carries the colour masks itself (BITMAPV2INFOHEADER and later).
constexpr uint32_t kHeaderWithMasks = 52;

enum Compression : uint32_t { kRgb = 0, kBitFields = 3 };

uint16_t GetU16(const uint8_t* p) {
    return qFromLittleEndian<quint16>(p);
}
uint32_t GetU32(const uint8_t* p) {
    return qFromLittleEndian<quint32>(p);
}
void PutU16(uint8_t* p, uint32_t v) {
    qToLittleEndian(static_cast<quint16>(v), p);
}
void PutU32(uint8_t* p, uint32_t v) {
    qToLittleEndian(static_cast<quint32>(v), p);
}

// Rows are padded to whole 32-bit words: 24 bits at width 5 is 15 bytes, rounded up to 16.
uint64_t RowBytes(uint64_t bitCount, uint64_t width) {
    return (bitCount * width + 31) / 32 * 4;
}

// One colour channel of a 16- or 32-bit pixel, scaled to eight bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t max = 0;

    // False for a mask whose bits are not next to each other.
    bool Set(uint32_t channelMask) {
        // max is the mask shifted down to bit 0, and it is all ones only when the mask's bits are
        // next to each other. So 0x03E0 gives 31 and passes, while 0x5 gives 5 and fails. A zero
        // mask passes and makes that channel always 0.
        mask = channelMask;
        if (mask == 0)
            return true;
        shift = std::countr_zero(mask);
        max = mask >> shift;
        return (max & (max + 1)) == 0;
    }
    uint8_t Of(uint32_t pixel) const {
        if (max == 0)
            return 0;
        // Scales with rounding to 0..255: a 5-bit value of 16 gives (16 * 255 + 15) / 31 = 132.
        return static_cast<uint8_t>((((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

struct Dib {
    uint32_t headerSize;
    int64_t width;
    int64_t height;
    uint32_t bitCount;
    uint32_t compression;
    uint64_t paletteEntries;
    uint64_t pixelOffset; // from the start of the block
    uint64_t rowBytes;
    uint64_t rows;
    Channel red, green, blue;
};

// Reads and checks the header; false for anything the writer does not take.
bool ReadDib(const uint8_t* dib, size_t size, Dib& d) {
    if (size < kInfoHeaderSize)
        return false;
    d.headerSize = GetU32(dib);
    d.width = static_cast<int32_t>(GetU32(dib + 4));
    // A negative height marks top-down rows; the sign is kept because the header is copied as it
    // stands.
    d.height = static_cast<int32_t>(GetU32(dib + 8));
    d.bitCount = GetU16(dib + 14);
    d.compression = GetU32(dib + 16);
    const uint32_t coloursUsed = GetU32(dib + 32);
    if (d.headerSize < kInfoHeaderSize || d.headerSize > size)
        return false;
    if (d.width <= 0 || d.height == 0)
        return false;
    switch (d.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 24:
        if (d.compression != kRgb)
            return false;
        break;
    case 16:
    case 32:
        if (d.compression != kRgb && d.compression != kBitFields)
            return false;
        break;
    default:
        return false;
    }

    uint64_t offset = d.headerSize;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F}; // 16 bits without masks: 5-5-5
    if (d.compression == kBitFields) {
        const uint8_t* at = dib + kInfoHeaderSize;
        // The masks are read at byte 40 in both cases. When the header is shorter than 52 bytes
        // they lie after it, so the pixel offset moves past them.
        if (d.headerSize < kHeaderWithMasks) {
            if (offset + 12 > size)
                return false;
            offset += 12;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = GetU32(at + 4 * i);
    }
    if (!d.red.Set(masks[0]) || !d.green.Set(masks[1]) || !d.blue.Set(masks[2]))
        return false;

    d.paletteEntries = coloursUsed;
    // Without a count, a palette image has the full 2^bitCount entries; a count on a 16- or 32-bit
    // image still skips that many entries.
    if (coloursUsed == 0 && d.bitCount <= 8)
        d.paletteEntries = uint64_t(1) << d.bitCount;
    offset += d.paletteEntries * 4;
    d.pixelOffset = offset;
    d.rowBytes = RowBytes(d.bitCount, static_cast<uint64_t>(d.width));
    // rowBytes is never zero, as width and bitCount are both positive, so the division below is
    // defined.
    d.rows = static_cast<uint64_t>(std::llabs(d.height));
    // Divided rather than multiplied, so that no product of hostile numbers can wrap around.
    return offset <= size && d.rows <= (size - offset) / d.rowBytes;
}

} // namespace

bool DibToBmpFile(const uint8_t* dib, size_t size, std::string& file) {
    file.clear();
    Dib d;
    if (!ReadDib(dib, size, d))
        return false;

    const bool toTwentyFour = d.bitCount == 16 || d.bitCount == 32;
    const uint64_t paletteBytes = d.bitCount <= 8 ? d.paletteEntries * 4 : 0;
    const uint64_t outRow = toTwentyFour ? RowBytes(24, static_cast<uint64_t>(d.width)) : d.rowBytes;
    const uint64_t imageSize = outRow * d.rows;
    const uint64_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
    const uint64_t fileSize = pixelOffset + imageSize;
    if (fileSize > 0xFFFFFFFFu)
        return false;

    file.assign(static_cast<size_t>(fileSize), '\0');
    auto* out = reinterpret_cast<uint8_t*>(file.data());
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out + 2, static_cast<uint32_t>(fileSize));
    PutU32(out + 10, static_cast<uint32_t>(pixelOffset));

    uint8_t* info = out + kFileHeaderSize;
    // Keeps the block's width, height, planes, bit count, compression, resolution and colour
    // counts. The size fields are replaced, and a longer header's extra fields are dropped.
    std::memcpy(info, dib, kInfoHeaderSize);
    PutU32(info, kInfoHeaderSize);
    PutU32(info + 20, static_cast<uint32_t>(imageSize));
    if (d.bitCount > 8) {
        // No colour table is written, so none may be announced.
        PutU32(info + 32, 0);
        PutU32(info + 36, 0);
    }
    if (toTwentyFour) {
        PutU16(info + 14, 24);
        PutU32(info + 16, kRgb);
    }

    uint8_t* pixels = out + pixelOffset;
    const uint8_t* source = dib + d.pixelOffset;
    if (!toTwentyFour) {
        // For palette images the table ends where the pixels start, so this reads it right after
        // the header.
        std::memcpy(out + kFileHeaderSize + kInfoHeaderSize, dib + d.pixelOffset - paletteBytes,
                    paletteBytes);
        std::memcpy(pixels, source, imageSize);
        return true;
    }
    // Uncompressed 32-bit pixels are already blue, green, red and one unused byte, so their first
    // three bytes are copied as they are.
    const bool copyBytes = d.bitCount == 32 && d.compression == kRgb;
    const uint64_t pixelBytes = d.bitCount / 8;
    for (uint64_t y = 0; y < d.rows; ++y) {
        const uint8_t* in = source + y * d.rowBytes;
        uint8_t* row = pixels + y * outRow;
        for (int64_t x = 0; x < d.width; ++x, in += pixelBytes, row += 3) {
            if (copyBytes) {
                std::memcpy(row, in, 3);
                continue;
            }
            const uint32_t pixel = d.bitCount == 16 ? GetU16(in) : GetU32(in);
            row[0] = d.blue.Of(pixel);
            row[1] = d.green.Of(pixel);
            row[2] = d.red.Of(pixel);
        }
    }
    return true;
}

bool WriteDibAsBmp(const uint8_t* dib, size_t size, const std::string& path, int& error) {
    error = 0;
    std::string file;
    if (!DibToBmpFile(dib, size, file))
        return false;
    if (!WriteFileAtomically(path, file)) {
        // errno is taken right after the failed write.
        error = errno;
        return false;
    }
    return true;
}
