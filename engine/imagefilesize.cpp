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

// Every header we read lies in the first block of a file, except a JPEG frame header, which may
// follow large metadata segments; those are skipped by their lengths, up to this far into the file.
constexpr size_t kBlockBytes = 4096;
constexpr off_t kJpegSearchLimit = 4 * 1024 * 1024;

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

bool Accept(int64_t w, int64_t h, int& width, int& height) {
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngSize(const uint8_t* p, size_t n, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    return Accept(Be32(p + 16), Be32(p + 20), width, height);
}

bool BmpSize(const uint8_t* p, size_t n, int& width, int& height) {
    if (n < 26 || p[0] != 'B' || p[1] != 'M')
        return false;
    const uint32_t headerSize = Le32(p + 14);
    if (headerSize == 12) // the old OS/2 header: unsigned 16-bit sizes
        return Accept(Le16(p + 18), Le16(p + 20), width, height);
    const int32_t h = static_cast<int32_t>(Le32(p + 22));
    return headerSize >= 40 &&
           Accept(static_cast<int32_t>(Le32(p + 18)), std::llabs(static_cast<int64_t>(h)), width, height);
}

// The logical screen widened to the first frame, as the decoder shows it.
bool GifSize(const uint8_t* p, size_t n, int& width, int& height) {
    if (n < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return false;
    int64_t screenWidth = Le16(p + 6), screenHeight = Le16(p + 8);
    size_t at = 13;
    if (p[10] & 0x80)
        at += size_t(3) << ((p[10] & 7) + 1);
    while (at < n) {
        if (p[at] == 0x2c) { // image descriptor
            if (n - at < 10)
                return false;
            const int64_t right = int64_t(Le16(p + at + 1)) + Le16(p + at + 5);
            const int64_t bottom = int64_t(Le16(p + at + 3)) + Le16(p + at + 7);
            return Le16(p + at + 5) > 0 && Le16(p + at + 7) > 0 &&
                   Accept(std::max(screenWidth, right), std::max(screenHeight, bottom), width, height);
        }
        if (p[at] != 0x21 || n - at < 2) // only extensions may come before the first frame
            return false;
        at += 2;
        while (at < n && p[at] != 0) // the extension's data sub-blocks
            at += size_t(p[at]) + 1;
        ++at;
    }
    return false;
}

bool IsFrameMarker(uint8_t marker) {
    // SOF0-SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments from the start of the file to the frame header.
bool JpegSize(int fd, const uint8_t* first, size_t n, int& width, int& height) {
    if (n < 4 || first[0] != 0xff || first[1] != 0xd8)
        return false;
    off_t at = 2;
    uint8_t segment[9];
    while (at < kJpegSearchLimit) {
        const uint8_t* p;
        if (at + 9 <= static_cast<off_t>(n)) {
            p = first + at;
        } else {
            const ssize_t got = ReadAt(fd, segment, sizeof segment, at);
            if (got < 4)
                return false;
            std::memset(segment + got, 0, sizeof segment - static_cast<size_t>(got));
            p = segment;
        }
        if (p[0] != 0xff)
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
        const uint16_t length = Be16(p + 2);
        if (length < 2)
            return false;
        if (IsFrameMarker(marker))
            return length >= 7 && Accept(Be16(p + 7), Be16(p + 5), width, height);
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
    uint8_t block[kBlockBytes];
    const ssize_t got = ReadAt(fd, block, sizeof block, 0);
    bool read = false;
    if (got > 0) {
        const size_t n = static_cast<size_t>(got);
        switch (format) {
        case ImageFormat::Png:
            read = PngSize(block, n, width, height);
            break;
        case ImageFormat::Bmp:
            read = BmpSize(block, n, width, height);
            break;
        case ImageFormat::Gif:
            read = GifSize(block, n, width, height);
            break;
        case ImageFormat::Jpeg:
            read = JpegSize(fd, block, n, width, height);
            break;
        case ImageFormat::Unsupported:
            break;
        }
    }
    close(fd);
    return read;
}
