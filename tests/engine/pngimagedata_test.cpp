// The pixel data of a PNG as the decoder reads it: every filter of every row, the colour types
// whose rows are unfiltered on the thread that uses them, the data split over chunks, and what
// may follow the data before the end of the file.

#include "corelease.h"
#include "imagefile.h"
#include "pipelinedrows.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Samples per pixel for the colour types used here. Any type not listed, RGBA among them, counts
// as four.
int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// The same seed always gives the same bytes. Each 32-bit draw of mt19937 keeps only its low eight
// bits.
std::vector<uint8_t> RandomSamples(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> samples(count);
    for (uint8_t& sample : samples)
        sample = static_cast<uint8_t>(random());
    return samples;
}

// What an 8-bit PNG of these samples shows: blue, green and red, grey widened, alpha dropped.
Image Expected(const PngLayout& layout) {
    const int channels = Channels(layout.colorType);
    Image image(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x) {
            // Samples are packed row after row. For example, pixel (1, 0) of an RGB row starts at
            // index 3.
            const uint8_t* sample = layout.samples.data() + (size_t(y) * layout.width + x) * channels;
            uint8_t* pixel = image.pixel(x, y);
            // Grey and grey with alpha copy the grey sample into all three bytes. Any alpha sample
            // is never read.
            if (channels < 3) {
                std::fill_n(pixel, 3, sample[0]);
            } else {
                // Red, green and blue are stored in reverse, giving blue, green and red.
                pixel[0] = sample[2];
                pixel[1] = sample[1];
                pixel[2] = sample[0];
            }
        }
    return image;
}

// The PNG file at path decoded whole from memory.
bool DecodeWhole(const std::filesystem::path& path, Image& image) {
    DecodedImage decoded;
    const bool ok = LoadImageFile(path.string(), ImageFormat::Png, decoded);
    // The pixels are copied whether or not loading succeeded, so a test comparing a failure
    // against an empty Image depends on what LoadImageFile leaves in them.
    image = decoded.pixels;
    return ok;
}

// The PNG file at path read as a wallpaper is composed from it: row by row, decoded on a thread
// of its own ahead of this one through a ring of two bands of two rows.
bool DecodePipelined(const std::filesystem::path& path, Image& image) {
    // Cleared first, so an early return on a file that cannot be opened leaves an empty image.
    image = Image();
    OpenedImage opened;
    if (!OpenImageFile(path.string(), ImageFormat::Png, opened))
        return false;
    // The PNG has to come back as a row source decoded while it is read, or the ring below tests
    // nothing.
    EXPECT_TRUE(opened.decodedAsRead);
    PipelinedRows rows(*opened.rows, CoreLease::Take(), 2, 2);
    Image read;
    const bool ok = ReadAllRows(rows, read);
    // A failure gives an empty image, never the rows read before it.
    image = ok ? std::move(read) : Image();
    return ok;
}

// A PNG file as its chunks: type and data; written back with lengths and checksums.
using Chunks = std::vector<std::pair<std::string, std::string>>;

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::string BigEndianBytes(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

Chunks ChunksOf(const std::string& file) {
    Chunks chunks;
    // Starts past the 8-byte signature. Each chunk takes 12 bytes of length, type and checksum
    // plus its data, and the loop stops when fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(file, at);
        chunks.emplace_back(file.substr(at + 4, 4), file.substr(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

std::string FileOf(const Chunks& chunks) {
    std::string file("\x89PNG\r\n\x1a\n", 8);
    for (const auto& [type, data] : chunks) {
        // The checksum covers the type and data but not the length, as PNG requires.
        const std::string typed = type + data;
        file += BigEndianBytes(static_cast<uint32_t>(data.size())) + typed +
                BigEndianBytes(static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    }
    return file;
}

std::string Deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string deflated(size, '\0');
    // compress2 at level 6 writes a zlib stream with its Adler-32 trailer, the form IDAT data
    // takes. compressBound is only the largest size, so the string is cut to the real one.
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                        reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 6),
              Z_OK);
    deflated.resize(size);
    return deflated;
}

} // namespace

// Four colour types, six filter choices and three widths make 72 files. Width 1 gives Sub, Average
// and Paeth no left neighbour, and seed++ gives each file its own samples.
TEST(PngImageData, UnfiltersEveryFilterOfEveryColourType) {
    TempDir dir;
    const int colorTypes[] = {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_GRAY,
                              PNG_COLOR_TYPE_GRAY_ALPHA};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    unsigned seed = 1;
    for (int colorType : colorTypes)
        for (int filter : filters)
            for (int width : {1, 2, 37}) {
                PngLayout layout{width, 9, colorType, 8, false, {}, {}, {}, filter};
                layout.samples = RandomSamples(size_t(width) * 9 * Channels(colorType), seed++);
                // Smooth runs too, where the filters' predictions are mostly right.
                for (size_t i = 0; i < layout.samples.size() / 2; ++i)
                    layout.samples[i] = static_cast<uint8_t>(i / 5);
                const auto path = dir / "a.png";
                WritePng(path, layout);
                const std::string name = "colour type " + std::to_string(colorType) + ", filters " +
                                         std::to_string(filter) + ", width " + std::to_string(width);
                Image whole, pipelined;
                ASSERT_TRUE(DecodeWhole(path, whole)) << name;
                ASSERT_TRUE(DecodePipelined(path, pipelined)) << name;
                // Both the whole decode and the pipelined one must give the same pixels as
                // Expected.
                EXPECT_EQ(whole, Expected(layout)) << name;
                EXPECT_EQ(pipelined, Expected(layout)) << name;
            }
}

TEST(PngImageData, ReadsDataSplitOverManyChunksEmptyOnesAmongThem) {
    TempDir dir;
    // The 1581 random samples barely compress. With at most 100 bytes of data an IDAT, the
    // assertion below can expect more than ten chunks.
    PngLayout layout{31, 17, PNG_COLOR_TYPE_RGB, 8, false, RandomSamples(31 * 17 * 3, 7), {}, {}};
    layout.idatBytes = 100;
    WritePng(dir / "small chunks.png", layout);
    Chunks chunks = ChunksOf(ReadFileBytes(dir / "small chunks.png"));
    ASSERT_GT(std::count_if(chunks.begin(), chunks.end(), [](const auto& c) { return c.first == "IDAT"; }),
              10);
    // Inserts an empty IDAT at every third index from the back, stopping above index 2. Working
    // from the back keeps each lower index pointing where it did.
    for (size_t i = chunks.size() - 2; i > 2; i -= 3)
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(i), {"IDAT", ""});
    WriteFileBytes(dir / "empty chunks too.png", FileOf(chunks));
    for (const char* name : {"small chunks.png", "empty chunks too.png"}) {
        Image whole, pipelined;
        ASSERT_TRUE(DecodeWhole(dir / name, whole)) << name;
        ASSERT_TRUE(DecodePipelined(dir / name, pipelined)) << name;
        EXPECT_EQ(whole, Expected(layout)) << name;
        EXPECT_EQ(pipelined, Expected(layout)) << name;
    }
}

// What may follow the pixel data: what libpng reading the whole file takes or refuses, the
// decoder takes or refuses too, and a refused file fails no later than at its last row.
TEST(PngImageData, TakesAndRefusesWhatFollowsThePixelDataAsLibpngDoes) {
    TempDir dir;
    const int width = 5, height = 3;
    PngLayout layout{width, height, PNG_COLOR_TYPE_RGB, 8, false, RandomSamples(width * height * 3, 3),
                     {},    {}};
    std::string scanlines;
    // Each row is filter byte 0 (none) followed by its 15 samples. Deflated by hand, the stream
    // can then be cut, extended or corrupted case by case.
    for (int y = 0; y < height; ++y)
        scanlines += '\0' + std::string(reinterpret_cast<const char*>(layout.samples.data()) + y * width * 3,
                                        width * 3);
    const std::string deflated = Deflated(scanlines);
    // The IHDR data of a file WritePng makes from the same layout, reused as the header of every
    // case.
    const std::string header = ChunksOf([&] {
                                   WritePng(dir / "a.png", layout);
                                   return ReadFileBytes(dir / "a.png");
                               }())
                                   .front()
                                   .second;
    // A file of the header, the given pixel data and the given chunks after it, then the end.
    auto file = [&](const std::string& data, Chunks after = {}) {
        Chunks chunks{{"IHDR", header}, {"IDAT", data}};
        chunks.insert(chunks.end(), after.begin(), after.end());
        chunks.emplace_back("IEND", "");
        return FileOf(chunks);
    };
    auto badChecksum = [](std::string bytes, size_t fromEnd) {
        // Flips the low bit of the byte fromEnd from the end. In a file ending with the 12-byte
        // IEND chunk, 13 hits the last checksum byte of the chunk before IEND, and 1 hits IEND's
        // own checksum.
        bytes[bytes.size() - fromEnd] ^= 1;
        return bytes;
    };
    const std::string badAdler = [&] {
        std::string data = deflated;
        // The last byte of a zlib stream belongs to its Adler-32 trailer.
        data.back() ^= 1;
        return file(data);
    }();
    // Nine bytes: the keyword, its zero separator and a one-letter text.
    const std::string withText = file(deflated, {{"tEXt", std::string("Comment\0x", 9)}});
    // Among the refused cases, dropping 6 bytes of the stream removes its 4-byte trailer and 2
    // bytes more. Dropping the last 12 bytes of the file removes the whole IEND chunk. The private
    // chunk is one byte longer than 8 MiB.
    const struct {
        const char* name;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"plain", file(deflated), true},
        {"text after the data", withText, true},
        {"text after the data with a bad checksum", badChecksum(withText, 13), true},
        {"an empty IDAT after the data", file(deflated, {{"IDAT", ""}}), true},
        {"more data after the stream's end", file(deflated, {{"IDAT", Deflated("more")}}), true},
        {"the stream going on past the last row", file(Deflated(scanlines + std::string(16, '\0'))), true},
        {"an unknown critical chunk after the data", file(deflated, {{"QUIT", "q"}}), true},
        {"a palette after the data", file(deflated, {{"PLTE", std::string(3, '\0')}}), true},
        {"a bad stream checksum", badAdler, false},
        {"an unknown critical chunk with a bad checksum after the data",
         badChecksum(file(deflated, {{"QUIT", "q"}}), 13), false},
        {"an empty IDAT with a bad checksum after the data", badChecksum(file(deflated, {{"IDAT", ""}}), 13),
         false},
        {"a row with an unknown filter", file(Deflated([&] {
             std::string bad = scanlines;
             // Rows are 16 bytes each, so index 16 is the filter byte of row 1. Filter types run
             // from 0 to 4, so 5 is unknown.
             bad[1 + width * 3] = 5;
             return bad;
         }())),
         false},
        {"the stream ending before the last row", file(Deflated(scanlines.substr(0, scanlines.size() - 1))),
         false},
        {"the stream cut short", file(deflated.substr(0, deflated.size() - 6)), false},
        {"a second header after the data", file(deflated, {{"IHDR", header}}), false},
        {"an end with a bad checksum", badChecksum(file(deflated), 1), false},
        {"no end", file(deflated).substr(0, file(deflated).size() - 12), false},
        {"a chunk of 8 MiB and a byte after the data",
         file(deflated, {{"quIt", std::string((8 << 20) + 1, 'q')}}), false},
    };
    // Every case goes through both decoders over the same file name. A refused file must leave
    // both images empty.
    for (const auto& c : cases) {
        WriteFileBytes(dir / "b.png", c.bytes);
        Image whole, pipelined;
        EXPECT_EQ(DecodeWhole(dir / "b.png", whole), c.decodes) << c.name;
        EXPECT_EQ(DecodePipelined(dir / "b.png", pipelined), c.decodes) << c.name;
        EXPECT_EQ(whole, c.decodes ? Expected(layout) : Image()) << c.name;
        EXPECT_EQ(pipelined, c.decodes ? Expected(layout) : Image()) << c.name;
    }
}
