// Inflates the image data of a PNG file with zlib alone, into a small buffer that is thrown away:
// the least any PNG decoder linked with the same zlib has to do. The file is read a piece at a
// time, as a decoder reads it. compose_bench.sh times this beside the composition of the same
// file. Prints the number of bytes inflated.
//
// Usage: orviascape_idatinflate FILE.png

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int Fail(const char* why, const char* path) {
    std::fprintf(stderr, "orviascape_idatinflate: %s: %s\n", why, path);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(argv[1], "rb"), std::fclose);
    unsigned char signature[8];
    if (!file || std::fread(signature, 1, 8, file.get()) != 8 ||
        std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) != 0)
        return Fail("not a PNG file", argv[1]);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 1;
    std::vector<unsigned char> in(64 * 1024), out(64 * 1024);
    unsigned long long inflated = 0;
    int status = Z_OK;
    // Chunk after chunk: length, type, data, checksum; only the IDAT data is fed to zlib.
    unsigned char header[8];
    while (status == Z_OK && std::fread(header, 1, 8, file.get()) == 8) {
        uint32_t length = BigEndian32(header);
        if (std::memcmp(header + 4, "IDAT", 4) != 0) {
            if (std::fseek(file.get(), long(length) + 4, SEEK_CUR) != 0)
                break;
            continue;
        }
        while (length > 0 && status == Z_OK) {
            const size_t piece = std::min<size_t>(length, in.size());
            if (std::fread(in.data(), 1, piece, file.get()) != piece)
                return Fail("truncated file", argv[1]);
            length -= static_cast<uint32_t>(piece);
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(piece);
            while (stream.avail_in > 0 && status == Z_OK) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += out.size() - stream.avail_out;
            }
        }
        std::fseek(file.get(), 4, SEEK_CUR); // the checksum
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return Fail("damaged image data", argv[1]);
    std::printf("%llu\n", inflated);
    return 0;
}
