#include "bmpwriter.h"

#include "filesizelimit.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

} // namespace

TEST(BmpWriter, WritesHeadersAndBottomUpPaddedRowsByteForByte) {
    TempDir dir;
    Image image(3, 2);
    for (size_t i = 0; i < image.bytes().size(); ++i)
        image.bytes()[i] = static_cast<uint8_t>(i + 1);
    ASSERT_TRUE(WriteBmpFile(image, (dir / "a.bmp").string()));
    const std::string expected = Bytes(
        {'B', 'M', 78, 0,  0,  0,  0,  0,  0,    0,    54, 0, 0,    0, // file header: size 78, pixels at 54
         40,  0,   0,  0,  3,  0,  0,  0,  2,    0,    0,  0, 1,    0,
         24,  0, // info header: 3 x 2, 1 plane, 24 bits
         0,   0,   0,  0,  24, 0,  0,  0,  0x13, 0x0B, 0,  0, 0x13, 0x0B,
         0,   0,                                              // no compression, 24 bytes, 2835 dpm
         0,   0,   0,  0,  0,  0,  0,  0,                     // no palette
         10,  11,  12, 13, 14, 15, 16, 17, 18,   0,    0,  0, // bottom row first, padded to 12
         1,   2,   3,  4,  5,  6,  7,  8,  9,    0,    0,  0});
    EXPECT_EQ(ReadFileBytes(dir / "a.bmp"), expected);
}

// A picture in memory is written straight from its rows, many rows to a system call; one asked
// of a row filler goes out through a buffer. Both give the same bytes, also past the most parts a
// system call takes and with padded rows.
TEST(BmpWriter, APictureInMemoryAndOneFilledRowByRowGiveTheSameBytes) {
    TempDir dir;
    for (const auto& [width, height] : {std::pair{5, 2500}, std::pair{4, 3}, std::pair{1500, 700}}) {
        Image image(width, height);
        for (size_t i = 0; i < image.bytes().size(); ++i)
            image.bytes()[i] = static_cast<uint8_t>(i * 7 + i / 1000);
        ASSERT_TRUE(WriteBmpFile(image, (dir / "whole.bmp").string()));
        ASSERT_TRUE(WriteBmpRows(
            width, height, [&](int y, uint8_t* row) { std::memcpy(row, image.row(y), image.stride()); },
            (dir / "rows.bmp").string()));
        const std::string whole = ReadFileBytes(dir / "whole.bmp");
        EXPECT_EQ(whole.size(), 54 + ((width * 3 + 3) & ~3) * size_t(height)) << width;
        EXPECT_EQ(whole, ReadFileBytes(dir / "rows.bmp")) << width;
    }
}

TEST(BmpWriter, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    WriteFileBytes(dir / "a.bmp", "old");
    ASSERT_TRUE(WriteBmpFile(SolidImage(4, 4, 1, 2, 3), (dir / "a.bmp").string()));
    EXPECT_EQ(ReadFileBytes(dir / "a.bmp").size(), 54u + 4 * 12);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(BmpWriter, AFailedWriteLeavesTheOldTargetUntouched) {
    TempDir dir;
    WriteFileBytes(dir / "a.bmp", "old content");
    // A file-size limit makes the write fail half way (as a full disk would).
    bool written = true;
    {
        const FileSizeLimit limit(1000);
        written = WriteBmpFile(SolidImage(100, 100, 1, 2, 3), (dir / "a.bmp").string());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(dir / "a.bmp"), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    EXPECT_FALSE(WriteBmpFile(SolidImage(1, 1, 0, 0, 0), (dir / "missing" / "a.bmp").string()));
    EXPECT_FALSE(WriteBmpFile(Image(), (dir / "a.bmp").string()));
    EXPECT_EQ(ReadFileBytes(dir / "a.bmp"), "old content");
}
