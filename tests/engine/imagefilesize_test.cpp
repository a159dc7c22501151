/*
 * Checks that reading only a picture file's header gives the same width and height as the full
 * decoder reports on opening it. The pictures are JPEG, BMP, PNG and GIF files written by test
 * helpers, some with large metadata or long runs of fill bytes inserted. The tests also expect
 * refusal of broken, mislabelled or missing files. One test counts the process's read system calls
 * on Linux to show that long stretches are read in blocks.
 */
#include "imagefilesize.h"

#include "bmpwriter.h"
#include "imagefile.h"
#include "monitorcandidates.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The size composing would see, for comparison: what the decoder declares on opening the file.
void ExpectSameAsDecoder(const std::filesystem::path& path, int width, int height) {
    OpenedImage opened;
    // The format is chosen from the file's extension, as composing would choose it.
    ASSERT_TRUE(OpenImageFile(path.string(), ImageFormatFromPath(path.string()), opened)) << path;
    ASSERT_EQ(opened.width, width) << path;
    ASSERT_EQ(opened.height, height) << path;
    int readWidth = 0, readHeight = 0;
    // The header reader is checked against the decoder's figures only after the decoder has
    // accepted the file.
    EXPECT_TRUE(ReadImageFileSize(path.string(), readWidth, readHeight)) << path;
    EXPECT_EQ(readWidth, width) << path;
    EXPECT_EQ(readHeight, height) << path;
}

TEST(ImageFileSize, ReadsTheSizeTheDecoderDeclaresForEveryFormat) {
    TempDir dir;
    WriteJpeg(dir / "landscape.jpg", CoordinateImage(40, 24), 90);
    WriteJpeg(dir / "portrait.jpeg", CoordinateImage(17, 33), 80, false, true);
    ASSERT_TRUE(WriteBmpFile(CoordinateImage(31, 9), (dir / "wide.bmp").string()));
    // Colour type 2 is PNG truecolour, three samples a pixel, so 5 × 12 × 3 samples fill the
    // picture.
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
    // The screen is 10 by 4, and the frame runs from row 1 through row 1 + 9 = 10. The expected 10
    // by 10 keeps the screen's width and grows the height to cover the frame.
    ExpectSameAsDecoder(dir / "frame.gif", 10, 10);
}

// Cameras put tens of kilobytes of metadata (and a thumbnail) before the frame header.
TEST(ImageFileSize, FindsAJpegFrameHeaderBehindLargeMetadata) {
    TempDir dir;
    WriteJpeg(dir / "plain.jpg", CoordinateImage(30, 50), 90);
    std::string bytes = ReadFileBytes(dir / "plain.jpg");
    const size_t payload = 60000;
    // Inserted after the two-byte start-of-image marker, an APP1 segment whose big-endian length
    // counts its own two bytes. 60000 + 2 = 60002 gives a high byte of 234 and a low byte of 98.
    std::string app1 = "\xff\xe1";
    app1 += static_cast<char>((payload + 2) >> 8);
    app1 += static_cast<char>((payload + 2) & 255);
    app1 += std::string(payload, 'x');
    bytes.insert(2, app1);
    WriteFileBytes(dir / "camera.jpg", bytes);
    ExpectSameAsDecoder(dir / "camera.jpg", 30, 50);
}

// Read system calls this process has made so far.
long ReadCalls() {
    std::ifstream io("/proc/self/io");
    for (std::string word; io >> word;) {
        long count = 0;
        if (word == "syscr:" && io >> count)
            return count;
    }
    // Gives -1 when the file cannot be opened or has no syscr field, which the fill-byte test
    // turns into a failure.
    return -1;
}

// Painting programs and cameras put comments and application data before a GIF's first image, far
// past its first block: a tall picture is still seen as tall.
TEST(ImageFileSize, FindsAGifImageBehindLongExtensions) {
    TempDir dir;
    const std::string xmp(20000, 'x');
    // Each extension is a GIF label (0xfe comment, 0xff application) with its data, written before
    // the image descriptor.
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> extensions;
    } cases[] = {
        {"plain.gif", {}},
        {"comment.gif", {{0xfe, std::string(9000, 'c')}}},
        {"application.gif", {{0xff, "NETSCAPE2.0\x01\x00\x00"}, {0xff, "XMP DataXMP" + xmp}}},
        {"both.gif", {{0xfe, "short"}, {0xff, "XMP DataXMP" + xmp}, {0xfe, std::string(5000, 'd')}}},
    };
    const ScreenRect portraitMonitor{0, 0, 1080, 1920};
    for (const auto& c : cases) {
        GifLayout gif;
        gif.screenWidth = gif.width = 12;
        gif.screenHeight = gif.height = 30;
        gif.colours = {0, 0, 0, 255, 255, 255};
        gif.indices.assign(12 * 30, 1);
        WriteGif(dir / c.name, gif, c.extensions);
        ExpectSameAsDecoder(dir / c.name, 12, 30);
        // A 12 by 30 picture must still count as portrait on a 1080 by 1920 monitor once it is
        // found behind the extensions.
        EXPECT_TRUE(ShapedLikeMonitor((dir / c.name).string(), portraitMonitor)) << c.name;
    }
}

// Any number of 0xff fill bytes may stand before a JPEG marker; megabytes of them are read a block
// at a time.
TEST(ImageFileSize, ReadsJpegFillBytesInBlocks) {
    TempDir dir;
    WriteJpeg(dir / "plain.jpg", CoordinateImage(21, 34), 90);
    std::string bytes = ReadFileBytes(dir / "plain.jpg");
    const size_t fill = 3 * 1024 * 1024;
    bytes.insert(2, std::string(fill, '\xff'));
    WriteFileBytes(dir / "filled.jpg", bytes);
    // Counting starts just before the single header read, so the decoder's reads on the following
    // lines are not counted.
    const long before = ReadCalls();
    ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
    int width = 0, height = 0;
    ASSERT_TRUE(ReadImageFileSize((dir / "filled.jpg").string(), width, height));
    const long reads = ReadCalls() - before;
    EXPECT_EQ(width, 21);
    EXPECT_EQ(height, 34);
    // 3 MiB / 4096 = 768 reads, plus 16 for the rest of the file. Reading one byte per call would
    // take about three million.
    EXPECT_LE(reads, long(fill / 4096 + 16));
    ExpectSameAsDecoder(dir / "filled.jpg", 21, 34);
}

TEST(ImageFileSize, RefusesWhatIsNotAReadablePicture) {
    TempDir dir;
    WriteJpeg(dir / "whole.jpg", CoordinateImage(30, 50), 90);
    const std::string jpeg = ReadFileBytes(dir / "whole.jpg");
    PngLayout png{.width = 3, .height = 3, .colorType = 0, .bitDepth = 8};
    png.samples.assign(9, 0);
    WritePng(dir / "whole.png", png);
    std::string zeroWidthPng = ReadFileBytes(dir / "whole.png");
    // Bytes 16 to 19 hold the IHDR width, after the 8-byte signature and the chunk's length and
    // type. Zeroing them leaves a header that gives no usable size.
    zeroWidthPng.replace(16, 4, std::string(4, '\0'));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"cut.jpg", jpeg.substr(0, 20)},
        {"text.gif", "GIF89a but not really"},
        {"no-image.gif", std::string("GIF89a\x0c\x00\x1e\x00\x00\x00\x00\x21\xfe\x05hello\x00", 22)},
        {"cut-extension.gif",
         std::string("GIF89a\x0c\x00\x1e\x00\x00\x00\x00\x21\xfe\xff", 16) + std::string(100, 'c')},
        {"notbmp.bmp", std::string(64, 'B')},
        {"zero.png", zeroWidthPng},
        {"png-named.jpg", ReadFileBytes(dir / "whole.png")},
        {"picture.txt", jpeg},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / c.name, c.bytes);
        // Only the result is checked; the outputs may be left as they were.
        int width = -1, height = -1;
        EXPECT_FALSE(ReadImageFileSize((dir / c.name).string(), width, height)) << c.name;
    }
    // A directory with a picture extension must be refused like a missing file.
    std::filesystem::create_directory(dir / "folder.png");
    int width = 0, height = 0;
    EXPECT_FALSE(ReadImageFileSize((dir / "folder.png").string(), width, height));
    EXPECT_FALSE(ReadImageFileSize((dir / "missing.png").string(), width, height));
}

} // namespace
