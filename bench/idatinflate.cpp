// Inflates the image data of a PNG file with zlib alone, into a small buffer that is thrown away:
// the least any PNG decoder linked with the same zlib has to do. compose_bench.sh times it beside
// the composition of the same file. Prints the number of bytes inflated.
//
// Usage: orviascape_idatinflate FILE.png

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) {
        std::fprintf(stderr, "orviascape_idatinflate: not a PNG file: %s\n", argv[1]);
        return 1;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 1;
    std::vector<unsigned char> out(64 * 1024);
    unsigned long long inflated = 0;
    int status = Z_OK;
    // Chunk after chunk: length, type, data, checksum; only the IDAT data is fed to zlib.
    for (size_t at = 8; at + 12 <= bytes.size() && status == Z_OK;) {
        const uint32_t length = BigEndian32(data + at);
        if (length > bytes.size() - at - 12)
            break;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            stream.next_in = const_cast<unsigned char*>(data + at + 8);
            stream.avail_in = length;
            while (stream.avail_in > 0 && status == Z_OK) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += out.size() - stream.avail_out;
            }
        }
        at += size_t(length) + 12;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        std::fprintf(stderr, "orviascape_idatinflate: damaged image data: %s\n", argv[1]);
        return 1;
    }
    std::printf("%llu\n", inflated);
    return 0;
}
