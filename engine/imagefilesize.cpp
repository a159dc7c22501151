#include "imagefilesize.h"

#include "blockingiowatch.h"
#include "imagefile.h"
#include "regularfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Headers are read through one window of this many bytes: most lie in a file's first block; a GIF's
// first image descriptor and a JPEG's frame header may follow large extensions or metadata
// segments, which are skipped by their lengths, up to this far into the file.
constexpr size_t kBlockBytes = 4096;
constexpr off_t kHeaderSearchLimit = 4 * 1024 * 1024;

uint16_t Be16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads up to size bytes at offset; the count read, or -1.
ssize_t ReadAt(int fd, uint8_t* buffer, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// A file read forward through one block-sized window: a header that lies in the window is looked
// at in place, and only one that does not moves the window, so stepping through many small
// blocks or fill bytes costs one read a block, not one a step.
class HeaderWindow {
public:
    explicit HeaderWindow(int fd) : m_fd(fd) {}

    // The count bytes at offset (count at most kBlockBytes); nullptr when the file ends before
    // them or cannot be read.
    const uint8_t* At(off_t offset, size_t count) {
        if (offset < m_start || offset + static_cast<off_t>(count) > m_start + static_cast<off_t>(m_size)) {
            const ssize_t got = ReadAt(m_fd, m_block, sizeof m_block, offset);
            m_start = offset;
            m_size = got < 0 ? 0 : static_cast<size_t>(got);
            if (count > m_size)
                return nullptr;
        }
        return m_block + (offset - m_start);
    }

private:
    int m_fd;
    uint8_t m_block[kBlockBytes];
    off_t m_start = 0;
    size_t m_size = 0;
};

bool Accept(int64_t w, int64_t h, int& width, int& height) {
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// p holds the first 24 bytes.
bool PngSize(const uint8_t* p, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    return Accept(Be32(p + 16), Be32(p + 20), width, height);
}

// p holds the first 26 bytes.
bool BmpSize(const uint8_t* p, int& width, int& height) {
    if (p[0] != 'B' || p[1] != 'M')
        return false;
    const uint32_t headerSize = Le32(p + 14);
    if (headerSize == 12) // the old OS/2 header: unsigned 16-bit sizes
        return Accept(Le16(p + 18), Le16(p + 20), width, height);
    const int32_t h = static_cast<int32_t>(Le32(p + 22));
    return headerSize >= 40 &&
           Accept(static_cast<int32_t>(Le32(p + 18)), std::llabs(static_cast<int64_t>(h)), width, height);
}

// The logical screen widened to the first frame, as the decoder shows it. The frame's descriptor
// follows any number of extensions (comments, application data), whose sub-blocks are skipped.
bool GifSize(HeaderWindow& file, int& width, int& height) {
    const uint8_t* p = file.At(0, 13);
    if (!p || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return false;
    const int64_t screenWidth = Le16(p + 6), screenHeight = Le16(p + 8);
    off_t at = 13;
    if (p[10] & 0x80)
        at += off_t(3) << ((p[10] & 7) + 1);
    while (at < kHeaderSearchLimit) {
        const uint8_t* block = file.At(at, 1);
        if (!block)
            return false;
        if (block[0] == 0x2c) { // image descriptor
            const uint8_t* d = file.At(at, 10);
            if (!d)
                return false;
            const int64_t right = int64_t(Le16(d + 1)) + Le16(d + 5);
            const int64_t bottom = int64_t(Le16(d + 3)) + Le16(d + 7);
            return Le16(d + 5) > 0 && Le16(d + 7) > 0 &&
                   Accept(std::max(screenWidth, right), std::max(screenHeight, bottom), width, height);
        }
        if (block[0] != 0x21) // only extensions may come before the first frame
            return false;
        at += 2;
        // The extension's data sub-blocks, up to the empty one that ends them.
        for (const uint8_t* size; (size = file.At(at, 1)) && size[0] != 0 && at < kHeaderSearchLimit;)
            at += off_t(size[0]) + 1;
        ++at;
    }
    return false;
}

bool IsFrameMarker(uint8_t marker) {
    // SOF0-SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments from the start of the file to the frame header.
bool JpegSize(HeaderWindow& file, int& width, int& height) {
    const uint8_t* start = file.At(0, 4);
    if (!start || start[0] != 0xff || start[1] != 0xd8)
        return false;
    off_t at = 2;
    while (at < kHeaderSearchLimit) {
        const uint8_t* p = file.At(at, 2);
        if (!p || p[0] != 0xff)
            return false;
        const uint8_t marker = p[1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end of image, or scan data before any frame
            return false;
        p = file.At(at, 4);
        if (!p)
            return false;
        const uint16_t length = Be16(p + 2);
        if (length < 2)
            return false;
        if (IsFrameMarker(marker)) {
            p = file.At(at, 9);
            return p && length >= 7 && Accept(Be16(p + 7), Be16(p + 5), width, height);
        }
        at += 2 + length;
    }
    return false;
}

} // namespace

bool ReadImageFileSize(const std::string& path, int& width, int& height) {
    ReportBlockingIo("picture header");
    const ImageFormat format = ImageFormatFromPath(path);
    if (format == ImageFormat::Unsupported)
        return false;
    off_t fileSize = 0;
    const int fd = OpenRegularFile(path, fileSize);
    if (fd < 0)
        return false;
    HeaderWindow file(fd);
    bool read = false;
    switch (format) {
    case ImageFormat::Png:
        if (const uint8_t* p = file.At(0, 24))
            read = PngSize(p, width, height);
        break;
    case ImageFormat::Bmp:
        if (const uint8_t* p = file.At(0, 26))
            read = BmpSize(p, width, height);
        break;
    case ImageFormat::Gif:
        read = GifSize(file, width, height);
        break;
    case ImageFormat::Jpeg:
        read = JpegSize(file, width, height);
        break;
    case ImageFormat::Unsupported:
        break;
    }
    close(fd);
    return read;
}
