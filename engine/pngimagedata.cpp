#include "pngimagedata.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

bool IsType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

} // namespace

PngImageData::PngImageData(PngInput& input, uint32_t length)
    : m_input(input), m_buffer(64 * 1024), m_left(length), m_crc(crc32(crc32(0, nullptr, 0), m_type, 4)) {
    m_streamReady = inflateInit(&m_stream) == Z_OK;
    m_failed = !m_streamReady;
}

PngImageData::~PngImageData() {
    if (m_streamReady)
        inflateEnd(&m_stream);
}

bool PngImageData::fail() {
    m_failed = true;
    return false;
}

bool PngImageData::inflate(uint8_t* out, size_t bytes) {
    if (m_failed || m_streamEnded)
        return fail();
    m_stream.next_out = out;
    m_stream.avail_out = static_cast<uInt>(bytes);
    while (m_stream.avail_out > 0) {
        if (m_stream.avail_in == 0 && !fill())
            return fail();
        const int status = ::inflate(&m_stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            m_streamEnded = true;
            return m_stream.avail_out == 0 || fail();
        }
        if (status != Z_OK)
            return fail();
    }
    return true;
}

bool PngImageData::finish() {
    if (m_failed)
        return false;
    // Whatever the stream holds past the last row is inflated only to check it, then dropped.
    uint8_t scratch[4096];
    while (!m_streamEnded) {
        if (m_stream.avail_in == 0 && !fill())
            return fail();
        m_stream.next_out = scratch;
        m_stream.avail_out = sizeof scratch;
        const int status = ::inflate(&m_stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            m_streamEnded = true;
        else if (status != Z_OK)
            return fail();
    }
    // The rest of the chunk the stream ended in, then every chunk after it up to the end.
    for (;;) {
        const bool end = IsType(m_type, "IEND");
        if (!skipChunk())
            return fail();
        if (end)
            return true;
        if (!readChunkHeader())
            return fail();
    }
}

// Gives the stream the next piece of pixel data, from the chunk being read or the IDAT chunks
// after it; false when the file is damaged or its pixel data has ended.
bool PngImageData::fill() {
    while (m_left == 0) {
        if (!endChunk() || !readChunkHeader() || !IsType(m_type, "IDAT"))
            return false;
    }
    const size_t piece = std::min<size_t>(m_left, m_buffer.size());
    if (!m_input.read(m_buffer.data(), piece))
        return false;
    m_crc = crc32(m_crc, m_buffer.data(), static_cast<uInt>(piece));
    m_left -= static_cast<uint32_t>(piece);
    m_stream.next_in = m_buffer.data();
    m_stream.avail_in = static_cast<uInt>(piece);
    return true;
}

// Reads the checksum of the chunk whose data has been read. A wrong one is damage in a critical
// chunk; an ancillary chunk with a wrong one is only dropped, and these are dropped anyway.
bool PngImageData::endChunk() {
    uint8_t stored[4];
    if (!m_input.read(stored, 4))
        return false;
    const bool critical = (m_type[0] & 0x20) == 0;
    return BigEndian32(stored) == (m_crc & 0xFFFFFFFF) || !critical;
}

bool PngImageData::readChunkHeader() {
    uint8_t header[8];
    if (!m_input.read(header, 8))
        return false;
    m_left = BigEndian32(header);
    std::memcpy(m_type, header + 4, 4);
    m_crc = crc32(crc32(0, nullptr, 0), m_type, 4);
    if (m_left > kMaxChunkLength || (m_left > kPngMaxChunkBytes && !IsType(m_type, "IDAT")))
        return false;
    return !IsType(m_type, "IHDR"); // a second header
}

// Reads what is left of the chunk being read and its checksum.
bool PngImageData::skipChunk() {
    while (m_left > 0) {
        const size_t piece = std::min<size_t>(m_left, m_buffer.size());
        if (!m_input.read(m_buffer.data(), piece))
            return false;
        m_crc = crc32(m_crc, m_buffer.data(), static_cast<uInt>(piece));
        m_left -= static_cast<uint32_t>(piece);
    }
    return endChunk();
}
