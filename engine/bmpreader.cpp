/*
 * Decodes Windows bitmap files, either from bytes in memory or from an open file read at fixed
 * offsets with pread. start takes the file's first bytes and parseHeaders checks them, setting the
 * palette, channel masks and row sizes. Run-length files are then decoded whole into m_whole,
 * within the decode budget. nextRow gives the rows top row first as blue, green, red bytes, taken
 * from m_whole or read as one file row and converted into m_row. A read that fails sets m_failed,
 * which ends the rows.
 */
#include "bmpreader.h"

#include "decodebudget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// The headers and colour table of any real bitmap fit in this many bytes from the file's start.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

// Bytes are assembled little-endian whatever the host's byte order.
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Writes palette colour index at x of a top-down row; indices past the palette stay black.
inline void PutIndex(uint8_t* row, int64_t x, unsigned index, const BmpReader::Palette& palette) {
    std::memcpy(row + static_cast<size_t>(x) * 3, palette[index].data(), 3);
}

// Run-length encoded pixels (4 or 8 bits). Rows arrive bottom row first (or top row first when the
// file says top-down); pixels the stream skips stay black; pixels past the right edge are dropped.
bool DecodeRle(const uint8_t* p, const uint8_t* end, bool fourBit, bool topDown,
               const BmpReader::Palette& palette, Image& image) {
    const int width = image.width(), height = image.height();
    int64_t x = 0;
    int line = 0; // counts rows in file order
    // Pixels outside the picture are not written but still move x on, so a run that crosses the
    // right edge loses its tail.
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
            // Stops once x reaches the width. In 4-bit runs the two indices in value alternate,
            // high nibble first: count 3 with 0x12 gives 1, 2, 1.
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
            // A delta may carry line to or past height, which ends the loop.
            line += p[1];
            p += 2;
        } else { // a literal run of value pixels, padded to a 16-bit boundary
            size_t bytes = fourBit ? (value + 1) / 2 : value;
            // Literal runs are padded to an even byte count: five 4-bit pixels take 3 bytes and
            // are read as 4.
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

// One row of uncompressed pixels as blue, green, red.
void DecodeRow(const uint8_t* src, int width, unsigned bitCount, const BmpReader::Palette& palette,
               const std::array<BmpReader::Channel, 3>& fields, uint8_t* dst) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8: {
        // Pixels are packed from the high bits: at 4 bits x = 0 uses shift 4 and x = 1 uses shift
        // 0; at 1 bit x = 0 uses shift 7.
        const int perByte = 8 / static_cast<int>(bitCount);
        const unsigned mask = (1u << bitCount) - 1;
        for (int x = 0; x < width; ++x) {
            int shift = 8 - static_cast<int>(bitCount) * (x % perByte + 1);
            PutIndex(dst, x, (src[x / perByte] >> shift) & mask, palette);
        }
        break;
    }
    case 24:
        // File rows of 24 bits already hold blue, green, red.
        std::memcpy(dst, src, static_cast<size_t>(width) * 3);
        break;
    default: // 16 and 32
        for (int x = 0; x < width; ++x) {
            uint32_t pixel =
                bitCount == 16 ? ReadU16(src + x * 2) : ReadU32(src + static_cast<size_t>(x) * 4);
            // fields holds red, green, blue, so it is read in reverse for the output.
            dst[x * 3] = fields[2](pixel);
            dst[x * 3 + 1] = fields[1](pixel);
            dst[x * 3 + 2] = fields[0](pixel);
        }
    }
}

} // namespace

BmpReader::Channel::Channel(uint32_t m) : mask(m) {
    if (!mask)
        return;
    // Stops at the mask's lowest set bit, which exists because the mask is not zero.
    while (!((mask >> shift) & 1u))
        ++shift;
    max = mask >> shift;
}

uint8_t BmpReader::Channel::operator()(uint32_t pixel) const {
    if (!max)
        return 0;
    uint64_t value = (pixel & mask) >> shift;
    // Scales with rounding to 0..255. An 8-bit channel maps each value to itself, as (v * 255 +
    // 127) / 255 = v.
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

BmpReader::BmpReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

BmpReader::BmpReader(std::FILE* file) : m_file(file) {
    struct stat info {};
    // The size taken here bounds every later read of the file.
    if (::fstat(fileno(file), &info) == 0 && info.st_size > 0)
        m_size = static_cast<size_t>(info.st_size);
}

bool BmpReader::readAt(uint64_t offset, size_t length, uint8_t* out) const {
    // Written as a subtraction so that offset plus length cannot wrap around.
    if (offset > m_size || length > m_size - offset)
        return false;
    if (!m_file) {
        std::memcpy(out, m_data + offset, length);
        return true;
    }
    const int fd = fileno(m_file);
    size_t done = 0;
    // pread may return fewer bytes than asked, so it is repeated. A result of 0 or an error, such
    // as at the end of a file that has shrunk, fails the read.
    while (done < length) {
        const ssize_t got = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool BmpReader::start() {
    // start goes on only while m_failed is set and clears it on success, so a second start is
    // refused.
    if (!m_failed) // started already
        return false;
    std::vector<uint8_t> prefix;
    const uint8_t* header = m_data;
    size_t headerBytes = m_size;
    if (m_file) {
        // From a file only the first kMaxHeaderBytes are read; bytes in memory are used whole.
        headerBytes = std::min(m_size, kMaxHeaderBytes);
        prefix.resize(headerBytes);
        if (!readAt(0, headerBytes, prefix.data()))
            return false;
        header = prefix.data();
    }
    if (!parseHeaders(header, headerBytes) ||
        ((m_compression == kRle8 || m_compression == kRle4) && !decodeRunLengths())) {
        // A failed start leaves no size and no decoded picture behind.
        m_width = m_height = 0;
        m_whole = Image();
        return false;
    }
    m_row.resize(static_cast<size_t>(m_width) * 3);
    m_fileRow.resize(m_rowBytes);
    m_failed = false;
    return true;
}

// header holds the file's first headerBytes bytes (all of them, or enough for any real bitmap).
bool BmpReader::parseHeaders(const uint8_t* data, size_t headerBytes) {
    const size_t size = m_size;
    // Needs the 14-byte file header and the smallest information header, which is 12 bytes.
    if (size < 14 + 12 || headerBytes < 14 + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint32_t bitsOffset = ReadU32(data + 10);
    const uint32_t headerSize = ReadU32(data + 14);
    // size is at least 26 here, so size - 14 cannot wrap.
    if (headerSize < 12 || headerSize > size - 14)
        return false;
    // When only the file's start was read, the header and the masks after it must lie in it.
    if (headerBytes < size && 14 + size_t(headerSize) + 16 > headerBytes)
        return false;
    const uint8_t* info = data + 14;
    const bool core = headerSize == 12;
    if (!core && headerSize < 40)
        return false;

    int64_t width, height;
    unsigned bitCount;
    uint32_t compression = kRgb, colorsUsed = 0;
    if (core) {
        // The 12-byte core header holds a 16-bit unsigned width and a signed 16-bit height.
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
    // The flip is done in 64 bits, so even the most negative 32-bit height becomes positive
    // without overflow.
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
        // After a 40-byte header the masks follow it, with a fourth, alpha mask for
        // kAlphaBitFields. In either layout they are read at info + 40.
        if (headerSize == 40) {
            size_t masks = compression == kAlphaBitFields ? 16 : 12;
            if (size - tableOffset < masks)
                return false;
            tableOffset += masks;
        } else if (headerSize < 52) {
            // A longer header must be at least 52 bytes to hold the three masks itself.
            return false;
        }
        fields = {Channel(ReadU32(info + 40)), Channel(ReadU32(info + 44)), Channel(ReadU32(info + 48))};
    } else if (compression == kRgb && bitCount == 16) {
        // Uncompressed 16-bit pixels default to 5 bits each for red, green and blue; 32-bit ones
        // default to 8 bits each with the top byte unused.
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

    if (bitCount <= 8) {
        const size_t entrySize = core ? 3 : 4;
        // Without a count the table has 2^bitCount entries, and it never has more than 256.
        size_t entries = colorsUsed ? colorsUsed : size_t(1) << bitCount;
        if (entries > 256)
            entries = 256;
        // Only as many entries as the file holds before the pixels; missing ones stay black.
        size_t tableEnd = bitsOffset > tableOffset ? bitsOffset : size;
        if (tableEnd > headerBytes)
            tableEnd = headerBytes;
        // The table ends at the pixels when they come after it, else at the file's end, and never
        // past the bytes read. An 8-bit file with its table at 54 and its pixels at 1078 gets
        // (1078 - 54) / 4 = 256 entries.
        size_t available = tableEnd > tableOffset ? (tableEnd - tableOffset) / entrySize : 0;
        if (entries > available)
            entries = available;
        for (size_t i = 0; i < entries; ++i)
            std::memcpy(m_palette[i].data(), data + tableOffset + i * entrySize, 3);
    }

    // The pixels must not start before the table, and they must start inside the file.
    if (bitsOffset < tableOffset || bitsOffset >= size)
        return false;
    const size_t available = size - bitsOffset;
    const bool rle = compression == kRle8 || compression == kRle4;
    // Width 3 at 24 bits gives 12 padded bytes a row, and 9 bytes for the last row.
    m_rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    // The last row needs only its pixels, not its padding.
    m_lastRowBytes = (static_cast<size_t>(width) * bitCount + 7) / 8;
    // For run-length files the stream's length is checked while decoding instead. Width 3 at 24
    // bits over two rows needs 12 + 9 = 21 bytes.
    if (!rle && available < m_rowBytes * static_cast<size_t>(height - 1) + m_lastRowBytes)
        return false;

    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_topDown = topDown;
    m_bitCount = bitCount;
    m_compression = compression;
    m_bitsOffset = bitsOffset;
    m_fields = fields;
    return true;
}

// A run-length encoded picture is decoded whole at once: its rows come bottom row first.
bool BmpReader::decodeRunLengths() {
    const size_t stream = m_size - m_bitsOffset;
    // The budget counts the decoded picture at three bytes a pixel, plus the copy of the stream
    // that a file needs.
    const int64_t bytes = int64_t(m_width) * m_height * 3 + static_cast<int64_t>(m_file ? stream : 0);
    if (!WithinDecodeBudget(bytes)) {
        // The refusal text is kept in m_refusal.
        m_refusal = DecodeBudgetRefusal(m_width, m_height, "the whole run-length encoded bitmap", bytes);
        return false;
    }
    std::vector<uint8_t> copy;
    // From memory the stream is read in place; from a file it is first copied whole.
    const uint8_t* bits = m_data ? m_data + m_bitsOffset : nullptr;
    if (m_file) {
        copy.resize(stream);
        if (!readAt(m_bitsOffset, stream, copy.data()))
            return false;
        bits = copy.data();
    }
    m_whole = Image(m_width, m_height);
    return DecodeRle(bits, bits + stream, m_compression == kRle4, m_topDown, m_palette, m_whole);
}

const uint8_t* BmpReader::nextRow() {
    if (m_failed || m_rowsRead >= m_height)
        return nullptr;
    const int y = m_rowsRead++;
    // m_whole already holds its rows top row first, so y indexes it directly.
    if (!m_whole.empty())
        return m_whole.row(y);
    // A bottom-up file stores the top row last, so y = 0 reads line m_height - 1.
    const int line = m_topDown ? y : m_height - 1 - y; // in file order
    // Only the last line in the file may lack its padding, as parseHeaders allowed.
    const size_t length = line == m_height - 1 ? m_lastRowBytes : m_rowBytes;
    if (!readAt(m_bitsOffset + m_rowBytes * static_cast<uint64_t>(line), length, m_fileRow.data())) {
        m_failed = true;
        return nullptr;
    }
    // m_row is reused, so the returned row is valid only until the next call.
    DecodeRow(m_fileRow.data(), m_width, m_bitCount, m_palette, m_fields, m_row.data());
    return m_row.data();
}
