#include "imagefilesize.h"

#include "bmpwriter.h"
#include "imagefile.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The size composing would see, for comparison: what the decoder declares on opening the file.
void ExpectSameAsDecoder(const std::filesystem::path& path, int width, int height) {
    OpenedImage opened;
    ASSERT_TRUE(OpenImageFile(path.string(), ImageFormatFromPath(path.string()), opened)) << path;
    ASSERT_EQ(opened.width, width) << path;
    ASSERT_EQ(opened.height, height) << path;
    int readWidth = 0, readHeight = 0;
    EXPECT_TRUE(ReadImageFileSize(path.string(), readWidth, readHeight)) << path;
    EXPECT_EQ(readWidth, width) << path;
    EXPECT_EQ(readHeight, height) << path;
}

TEST(ImageFileSize, ReadsTheSizeTheDecoderDeclaresForEveryFormat) {
    TempDir dir;
    WriteJpeg(dir / "landscape.jpg", CoordinateImage(40, 24), 90);
    WriteJpeg(dir / "portrait.jpeg", CoordinateImage(17, 33), 80, false, true);
    ASSERT_TRUE(WriteBmpFile(CoordinateImage(31, 9), (dir / "wide.bmp").string()));
    PngLayout png{.width = 5, .height = 12, .colorType = 2, .bitDepth = 8};
    png.samples.assign(5 * 12 * 3, 200);
    WritePng(dir / "tall.png", png);
    // A frame reaching past the logical screen widens the picture.
    GifLayout gif{.screenWidth = 10, .screenHeight = 4, .left = 2, .top = 1, .width = 6, .height = 9};
    gif.colours = {0, 0, 0, 255, 255, 255};
    gif.indices.assign(6 * 9, 1);
    WriteGif(dir / "frame.gif", gif);

    ExpectSameAsDecoder(dir / "landscape.jpg", 40, 24);
    ExpectSameAsDecoder(dir / "portrait.jpeg", 17, 33);
    ExpectSameAsDecoder(dir / "wide.bmp", 31, 9);
    ExpectSameAsDecoder(dir / "tall.png", 5, 12);
    ExpectSameAsDecoder(dir / "frame.gif", 10, 10);
}

// Cameras put tens of kilobytes of metadata (and a thumbnail) before the frame header.
TEST(ImageFileSize, FindsAJpegFrameHeaderBehindLargeMetadata) {
    TempDir dir;
    WriteJpeg(dir / "plain.jpg", CoordinateImage(30, 50), 90);
    std::string bytes = ReadFileBytes(dir / "plain.jpg");
    const size_t payload = 60000;
    std::string app1 = "\xff\xe1";
    app1 += static_cast<char>((payload + 2) >> 8);
    app1 += static_cast<char>((payload + 2) & 255);
    app1 += std::string(payload, 'x');
    bytes.insert(2, app1);
    WriteFileBytes(dir / "camera.jpg", bytes);
    ExpectSameAsDecoder(dir / "camera.jpg", 30, 50);
}

TEST(ImageFileSize, RefusesWhatIsNotAReadablePicture) {
    TempDir dir;
    WriteJpeg(dir / "whole.jpg", CoordinateImage(30, 50), 90);
    const std::string jpeg = ReadFileBytes(dir / "whole.jpg");
    PngLayout png{.width = 3, .height = 3, .colorType = 0, .bitDepth = 8};
    png.samples.assign(9, 0);
    WritePng(dir / "whole.png", png);
    std::string zeroWidthPng = ReadFileBytes(dir / "whole.png");
    zeroWidthPng.replace(16, 4, std::string(4, '\0'));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"cut.jpg", jpeg.substr(0, 20)},
        {"text.gif", "GIF89a but not really"},
        {"notbmp.bmp", std::string(64, 'B')},
        {"zero.png", zeroWidthPng},
        {"png-named.jpg", ReadFileBytes(dir / "whole.png")},
        {"picture.txt", jpeg},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / c.name, c.bytes);
        int width = -1, height = -1;
        EXPECT_FALSE(ReadImageFileSize((dir / c.name).string(), width, height)) << c.name;
    }
    std::filesystem::create_directory(dir / "folder.png");
    int width = 0, height = 0;
    EXPECT_FALSE(ReadImageFileSize((dir / "folder.png").string(), width, height));
    EXPECT_FALSE(ReadImageFileSize((dir / "missing.png").string(), width, height));
}

} // namespace
