// The bitmap writer on hand-made device-independent bitmap blocks, byte for byte.

#include "filesizelimit.h"
#include "tempdir.h"
#include "writedibasbmp.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes the low 16 bits little-endian, the byte order of bitmap headers.
std::string U16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Low half first, so U32(0x12345678) gives the bytes 78 56 34 12.
std::string U32(uint32_t v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}
// Each value is cut to its low byte, so 256 becomes 0 and 257 becomes 1, as in a 256-entry
// palette.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// The fields of an information header in their stored order. The defaults describe a 1x1
// uncompressed 24-bit block. Brace lists such as {3, 2, 1} set width, height and bit count, and
// later values set compression, image size, colours used and header size.
struct Info {
    int32_t width = 1;
    int32_t height = 1;
    uint32_t bits = 24;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
    uint32_t headerSize = 40;
};

// A bitmap information header; a larger header is padded with zeros.
std::string Header(const Info& info) {
    // Forty bytes: header size, width, height, one plane, bit count, compression, image size, two
    // fixed resolution values, colours used and a zero important-colour count.
    std::string header = U32(info.headerSize) + U32(static_cast<uint32_t>(info.width)) +
                         U32(static_cast<uint32_t>(info.height)) + U16(1) + U16(info.bits) +
                         U32(info.compression) + U32(info.imageSize) + U32(2835) + U32(2835) +
                         U32(info.coloursUsed) + U32(0);
    // A headerSize below 40 still yields 40 bytes; only a larger size pads the header.
    header.resize(std::max<size_t>(header.size(), info.headerSize), '\0');
    return header;
}

// The 14-byte file header: "BM", the total file size, two zero reserved words and the offset of
// the pixels.
std::string FileHeader(uint32_t fileSize, uint32_t pixelOffset) {
    return "BM" + U32(fileSize) + U32(0) + U32(pixelOffset);
}

// The expected file: file header, 40-byte header, colour table and pixels.
std::string File(Info info, const std::string& palette, const std::string& pixels) {
    // The written file always has a 40-byte header whose image size is the true pixel byte count,
    // whatever the input block stated.
    info.headerSize = 40;
    info.imageSize = static_cast<uint32_t>(pixels.size());
    // 14 file-header bytes plus 40 header bytes come to 54. A two-entry table adds 8, so the
    // pixels then start at 62.
    const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
    return FileHeader(offset + info.imageSize, offset) + Header(info) + palette + pixels;
}

std::string Palette(int entries) {
    std::string palette;
    // Entry i holds blue i, green i + 1, red i + 2 and a zero byte, so every entry differs from
    // the others.
    for (int i = 0; i < entries; ++i)
        palette += Bytes({i, i + 1, i + 2, 0});
    return palette;
}

// A block with header size 124 whose masks are inside the header.
std::string V5Header(Info info, uint32_t red, uint32_t green, uint32_t blue) {
    // Header pads the block to 124 bytes. The red, green and blue masks then overwrite bytes 40 to
    // 51, just after the basic 40 bytes.
    info.headerSize = 124;
    std::string header = Header(info);
    header.replace(40, 12, U32(red) + U32(green) + U32(blue));
    return header;
}

struct Case {
    const char* name;
    std::string dib;
    std::string expected;
};

std::vector<Case> WrittenCases() {
    // Two rows of two pixels: 6 pixel bytes each, plus 2 zero bytes that pad each row to a
    // multiple of four.
    const std::string rgbPixels = Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
    // The fourth byte of each 32-bit pixel, 99 here, is dropped. The 9 remaining bytes are padded
    // with 3 zeros to a 12-byte row.
    const std::string thirtyTwo = Bytes({1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99});
    const std::string thirtyTwoOut = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0});
    // Masks matching the layout of an ordinary 32-bit pixel, with blue in the first byte and red
    // in the third, so bit fields give the same output as no compression.
    const std::string standardMasks = U32(0xFF0000) + U32(0xFF00) + U32(0xFF);
    // Cases that keep their bit count copy the table and pixels unchanged. A height of -2 stays
    // top-down, and a table of 2 colours on 24 bits is dropped. 32- and 16-bit inputs come out as
    // 24-bit files. Five-bit values are widened by repeating their top bits: blue 16 becomes 128 |
    // 4 = 132 and 31 becomes 255. The six-bit green 1 becomes 4. Red-first masks turn the bytes
    // 10, 20, 30 into 30, 20, 10.
    return {
        {"1 bit, two-entry table by default",
         Header({3, 2, 1}) + Palette(2) + Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         File({3, 2, 1}, Palette(2), Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0}))},
        {"2 bits, four-entry table", Header({5, 1, 2}) + Palette(4) + Bytes({0x1B, 0xC0, 0, 0}),
         File({5, 1, 2}, Palette(4), Bytes({0x1B, 0xC0, 0, 0}))},
        {"4 bits, three colours used", Header({3, 1, 4, 0, 0, 3}) + Palette(3) + Bytes({0x12, 0x20, 0, 0}),
         File({3, 1, 4, 0, 0, 3}, Palette(3), Bytes({0x12, 0x20, 0, 0}))},
        {"8 bits, 256-entry table when none is counted",
         Header({1, 1, 8}) + Palette(256) + Bytes({7, 0, 0, 0}),
         File({1, 1, 8}, Palette(256), Bytes({7, 0, 0, 0}))},
        {"24 bits as they stand", Header({2, 2, 24}) + rgbPixels, File({2, 2, 24}, "", rgbPixels)},
        {"24 bits, a colour table in the block is skipped",
         Header({2, 2, 24, 0, 0, 2}) + Palette(2) + rgbPixels, File({2, 2, 24}, "", rgbPixels)},
        {"24 bits top-down keep their order", Header({2, -2, 24}) + rgbPixels,
         File({2, -2, 24}, "", rgbPixels)},
        {"32 bits, width 3: rows of 9 pixel bytes and 3 zero bytes", Header({3, 1, 32}) + thirtyTwo,
         File({3, 1, 24}, "", thirtyTwoOut)},
        {"32 bits, bit fields after the header", Header({3, 1, 32, 3}) + standardMasks + thirtyTwo,
         File({3, 1, 24}, "", thirtyTwoOut)},
        {"32 bits, bit fields of red-first pixels",
         Header({1, 1, 32, 3}) + U32(0xFF) + U32(0xFF00) + U32(0xFF0000) + Bytes({10, 20, 30, 0}),
         File({1, 1, 24}, "", Bytes({30, 20, 10, 0}))},
        {"16 bits 5-5-5 without masks", Header({3, 1, 16}) + U16(0x7FFF) + U16(0x7C00) + U16(0x0010) + U16(0),
         File({3, 1, 24}, "", Bytes({255, 255, 255, 0, 0, 255, 132, 0, 0, 0, 0, 0}))},
        {"16 bits 5-6-5 with masks",
         Header({3, 1, 16, 3}) + U32(0xF800) + U32(0x07E0) + U32(0x001F) + U16(0xF800) + U16(0x07E0) +
             U16(0x0020) + U16(0),
         File({3, 1, 24}, "", Bytes({0, 0, 255, 0, 255, 0, 0, 4, 0, 0, 0, 0}))},
        {"124-byte header written as 40 bytes", Header({2, 2, 24, 0, 0, 0, 124}) + rgbPixels,
         File({2, 2, 24}, "", rgbPixels)},
        {"124-byte header with its own 5-6-5 masks",
         V5Header({1, 1, 16, 3}, 0xF800, 0x07E0, 0x001F) + U16(0x001F) + U16(0),
         File({1, 1, 24}, "", Bytes({255, 0, 0, 0}))},
    };
}

// Every block here is refused: run-length, JPEG and PNG compression, bit fields on 24 bits, and
// bit counts 0 and 7. Also refused are a 12-byte core header, a header or colour table larger than
// the block, and a zero or negative width or a zero height. So are too few pixel bytes (1000x1000
// at 24 bits needs 3,000,000), sizes of 0x7FFFFFFF, masks cut off, and masks with gaps such as
// 0xF00F.
std::vector<Case> RefusedCases() {
    // 64 zero bytes are more than a 1x1 row needs at any of these bit counts, so a short block is
    // caused only where a case says so.
    const std::string pixels(64, '\0');
    return {
        {"run-length 8 bits", Header({1, 1, 8, 1}) + Palette(256) + pixels, ""},
        {"run-length 4 bits", Header({1, 1, 4, 2}) + Palette(16) + pixels, ""},
        {"JPEG inside", Header({1, 1, 24, 4}) + pixels, ""},
        {"PNG inside", Header({1, 1, 24, 5}) + pixels, ""},
        {"bit fields on 24 bits", Header({1, 1, 24, 3}) + U32(0xFF0000) + U32(0xFF00) + U32(0xFF) + pixels,
         ""},
        {"bit count 0", Header({1, 1, 0}) + pixels, ""},
        {"bit count 7", Header({1, 1, 7}) + pixels, ""},
        {"core header of 12 bytes", U32(12) + U16(1) + U16(1) + U16(1) + U16(24) + pixels, ""},
        {"header size beyond the block", Header({1, 1, 24, 0, 0, 0, 40}).replace(0, 4, U32(5000)) + pixels,
         ""},
        {"shorter than a header", Header({1, 1, 24}).substr(0, 39), ""},
        {"width 0", Header({0, 1, 24}) + pixels, ""},
        {"negative width", Header({-4, 1, 24}) + pixels, ""},
        {"height 0", Header({1, 0, 24}) + pixels, ""},
        {"rows promised but missing", Header({1000, 1000, 24}) + pixels, ""},
        {"one byte short", Header({2, 2, 24}) + std::string(15, '\0'), ""},
        {"colour table promised but missing", Header({1, 1, 8, 0, 0, 0xFFFFFFFF}) + pixels, ""},
        {"huge width and height", Header({0x7FFFFFFF, 0x7FFFFFFF, 32}) + pixels, ""},
        {"lowest height", Header({1, INT32_MIN, 24}) + pixels, ""},
        {"masks cut off", Header({1, 1, 16, 3}) + U32(0xF800), ""},
        {"masks with gaps", Header({1, 1, 16, 3}) + U32(0xF00F) + U32(0x07E0) + U32(0x001F) + pixels, ""},
    };
}

// Converts in memory, leaving the whole bitmap file in file on success.
bool Convert(const std::string& dib, std::string& file) {
    return DibToBmpFile(reinterpret_cast<const uint8_t*>(dib.data()), dib.size(), file);
}

} // namespace

TEST(WriteDibAsBmp, WritesEachBitCountByteForByte) {
    for (const Case& c : WrittenCases()) {
        // SCOPED_TRACE adds the case name to any failure reported in this iteration.
        SCOPED_TRACE(c.name);
        std::string file;
        ASSERT_TRUE(Convert(c.dib, file));
        EXPECT_EQ(file, c.expected);
    }
}

TEST(WriteDibAsBmp, RefusesCompressedOddAndLyingBlocks) {
    for (const Case& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        // Copied into a block of exactly its own length, so that a read past it is caught by ASan.
        const std::vector<uint8_t> block(c.dib.begin(), c.dib.end());
        // A non-empty starting value shows that a refusal clears the output rather than leaving it
        // as it was.
        std::string file = "left over";
        EXPECT_FALSE(DibToBmpFile(block.data(), block.size(), file));
        EXPECT_TRUE(file.empty());
    }
}

TEST(WriteDibAsBmp, WritesTheFileWhole) {
    TempDir dir;
    // Case 4 is the plain 2x2 24-bit block: 54 header bytes and 16 pixel bytes make a 70-byte
    // file.
    const std::string dib = WrittenCases()[4].dib;
    const auto path = dir / "Orviascape - 00001.bmp";
    int error = -1;
    ASSERT_TRUE(
        WriteDibAsBmp(reinterpret_cast<const uint8_t*>(dib.data()), dib.size(), path.string(), error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadFileBytes(path), WrittenCases()[4].expected);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteDibAsBmp, LeavesNoFileWhenRefusedOrUnwritable) {
    TempDir dir;
    const std::string refused = RefusedCases()[0].dib;
    int error = -1;
    // A refused block reports error 0, because no file operation failed.
    EXPECT_FALSE(WriteDibAsBmp(reinterpret_cast<const uint8_t*>(refused.data()), refused.size(),
                               (dir / "a.bmp").string(), error));
    EXPECT_EQ(error, 0);
    const std::string good = WrittenCases()[4].dib;
    // A missing parent folder makes the write fail with ENOENT.
    EXPECT_FALSE(WriteDibAsBmp(reinterpret_cast<const uint8_t*>(good.data()), good.size(),
                               (dir / "missing" / "b.bmp").string(), error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A write cut short (here by the file size limit) leaves neither the file nor a part of it.
    {
        // The braces end the limit's lifetime before the checks that follow.
        const FileSizeLimit limit(60); // the file takes 70 bytes
        EXPECT_FALSE(WriteDibAsBmp(reinterpret_cast<const uint8_t*>(good.data()), good.size(),
                                   (dir / "c.bmp").string(), error));
    }
    // EFBIG reports the write that was cut short at the size limit.
    EXPECT_EQ(error, EFBIG);
    // An empty folder means neither the named file nor any partial file was left behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
