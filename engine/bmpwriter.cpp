#include "bmpwriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteBitmap(int fd, int width, int height, const BmpRowFiller& fill) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t paddedRow = (rowBytes + 3) & ~size_t(3);
    const uint64_t imageBytes = uint64_t(paddedRow) * static_cast<uint64_t>(height);
    if (imageBytes > 0xFFFFFFFFu - 54)
        return false;
    uint8_t header[54] = {'B', 'M'};
    PutU32(header + 2, static_cast<uint32_t>(54 + imageBytes)); // file size
    PutU32(header + 10, 54);                                    // offset of the pixels
    PutU32(header + 14, 40);                                    // BITMAPINFOHEADER
    PutU32(header + 18, static_cast<uint32_t>(width));
    PutU32(header + 22, static_cast<uint32_t>(height)); // positive: bottom-up
    PutU16(header + 26, 1);                             // planes
    PutU16(header + 28, 24);                            // bits a pixel
    PutU32(header + 34, static_cast<uint32_t>(imageBytes));
    PutU32(header + 38, 2835); // 72 dots an inch, as pixels a metre
    PutU32(header + 42, 2835);

    // Rows go out in batches of about a megabyte to keep system calls few.
    const int rowsPerBatch = static_cast<int>(std::max<size_t>(1, (1u << 20) / paddedRow));
    std::vector<uint8_t> buffer(sizeof header + paddedRow * static_cast<size_t>(rowsPerBatch));
    std::memcpy(buffer.data(), header, sizeof header);
    size_t used = sizeof header;
    for (int y = height - 1; y >= 0; --y) {
        fill(y, buffer.data() + used);
        std::memset(buffer.data() + used + rowBytes, 0, paddedRow - rowBytes);
        used += paddedRow;
        if (used + paddedRow > buffer.size() || y == 0) {
            if (!WriteAll(fd, buffer.data(), used))
                return false;
            used = 0;
        }
    }
    return true;
}

} // namespace

bool WriteBmpFile(const Image& image, const std::string& path) {
    if (image.empty())
        return false;
    return WriteBmpRows(
        image.width(), image.height(),
        [&image](int y, uint8_t* row) { std::memcpy(row, image.row(y), image.stride()); }, path);
}

bool WriteBmpRows(int width, int height, const BmpRowFiller& fill, const std::string& path) {
    if (width <= 0 || height <= 0)
        return false;
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file for the owner only; a wallpaper is an ordinary readable file.
    bool ok = fchmod(fd, 0644) == 0 && WriteBitmap(fd, width, height, fill);
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
