#include "bmpwriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

void PutU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
    PutU16(p, v);
    PutU16(p + 2, v >> 16);
}

// Writes every byte the count parts point to, in order, in as few system calls as it can.
bool WriteAllParts(int fd, iovec* parts, size_t count) {
    while (count > 0) {
        const ssize_t written = ::writev(fd, parts, static_cast<int>(std::min<size_t>(count, IOV_MAX)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        size_t left = static_cast<size_t>(written);
        for (; count > 0 && left >= parts->iov_len; ++parts, --count)
            left -= parts->iov_len;
        if (count > 0) {
            parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

constexpr size_t kHeaderBytes = 54;

size_t PaddedRowBytes(int width) {
    return (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
}

// The file and info headers of a width x height bitmap; false when its pixels would not fit the
// 32-bit sizes of the format.
bool MakeHeader(int width, int height, uint8_t (&header)[kHeaderBytes]) {
    const uint64_t imageBytes = uint64_t(PaddedRowBytes(width)) * static_cast<uint64_t>(height);
    if (imageBytes > 0xFFFFFFFFu - kHeaderBytes)
        return false;
    std::fill_n(header, kHeaderBytes, 0);
    header[0] = 'B';
    header[1] = 'M';
    PutU32(header + 2, static_cast<uint32_t>(kHeaderBytes + imageBytes)); // file size
    PutU32(header + 10, kHeaderBytes);                                    // offset of the pixels
    PutU32(header + 14, 40);                                              // BITMAPINFOHEADER
    PutU32(header + 18, static_cast<uint32_t>(width));
    PutU32(header + 22, static_cast<uint32_t>(height)); // positive: bottom-up
    PutU16(header + 26, 1);                             // planes
    PutU16(header + 28, 24);                            // bits a pixel
    PutU32(header + 34, static_cast<uint32_t>(imageBytes));
    PutU32(header + 38, 2835); // 72 dots an inch, as pixels a metre
    PutU32(header + 42, 2835);
    return true;
}

// The rows of a picture in memory go out straight from it, the padding from a few zero bytes.
bool WriteImage(int fd, const Image& image) {
    uint8_t header[kHeaderBytes];
    if (!MakeHeader(image.width(), image.height(), header))
        return false;
    static const uint8_t kPadding[3] = {};
    const size_t rowBytes = image.stride(), padding = PaddedRowBytes(image.width()) - rowBytes;
    std::vector<iovec> parts;
    parts.reserve(1 + static_cast<size_t>(image.height()) * 2);
    parts.push_back({header, kHeaderBytes});
    for (int y = image.height() - 1; y >= 0; --y) {
        parts.push_back({const_cast<uint8_t*>(image.row(y)), rowBytes});
        if (padding)
            parts.push_back({const_cast<uint8_t*>(kPadding), padding});
    }
    return WriteAllParts(fd, parts.data(), parts.size());
}

bool WriteFilledRows(int fd, int width, int height, const BmpRowFiller& fill) {
    uint8_t header[kHeaderBytes];
    if (!MakeHeader(width, height, header))
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 3, paddedRow = PaddedRowBytes(width);
    // Rows go out in batches of about a megabyte to keep system calls few.
    const size_t rowsPerBatch = std::clamp<size_t>((1u << 20) / paddedRow, 1, static_cast<size_t>(height));
    const size_t bufferBytes = kHeaderBytes + paddedRow * rowsPerBatch;
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(bufferBytes);
    std::memcpy(buffer.get(), header, kHeaderBytes);
    size_t used = kHeaderBytes;
    for (int y = height - 1; y >= 0; --y) {
        fill(y, buffer.get() + used);
        std::memset(buffer.get() + used + rowBytes, 0, paddedRow - rowBytes);
        used += paddedRow;
        if (used + paddedRow > bufferBytes || y == 0) {
            iovec batch{buffer.get(), used};
            if (!WriteAllParts(fd, &batch, 1))
                return false;
            used = 0;
        }
    }
    return true;
}

// Writes through write into a new temporary file beside path, then renames it over path.
template <class Write> bool WriteThroughTemporary(const std::string& path, Write write) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file for the owner only; a wallpaper is an ordinary readable file.
    bool ok = fchmod(fd, 0644) == 0 && write(fd);
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

bool WriteBmpFile(const Image& image, const std::string& path) {
    if (image.empty())
        return false;
    return WriteThroughTemporary(path, [&](int fd) { return WriteImage(fd, image); });
}

bool WriteBmpRows(int width, int height, const BmpRowFiller& fill, const std::string& path) {
    if (width <= 0 || height <= 0)
        return false;
    return WriteThroughTemporary(path, [&](int fd) { return WriteFilledRows(fd, width, height, fill); });
}
