/*
 * Tests the BMP, PNG, JPEG and GIF decoders and the row-by-row file opener against pictures built
 * by the tests themselves. A 3×2 reference picture in four colours is encoded many ways: MakeBmp
 * assembles bitmap bytes here, and the WritePng, WriteJpeg and WriteGif helpers write the other
 * formats. Each decode is then compared with Expected. Damaged files are made by cutting or
 * patching the bytes of a good one, and each must fail and leave an empty image. OpenImageFile's
 * rows, read one at a time, must equal what the whole-file decode gives.
 */
#include "imagefile.h"

#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// The reference picture of the decoder tests: three columns, two rows, four colours.
const uint32_t kColours[4] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000}; // black, red, green, blue
// Indices into kColours, top row first: red, green, blue over black, blue, green.
const int kIndices[2][3] = {{1, 2, 3}, {0, 3, 2}};
const int kBits[2][3] = {{1, 0, 1}, {0, 1, 1}}; // for two-colour variants: black and red

// Builds the reference picture, from kBits when twoColours is set. Byte 0 gets c >> 16, so pixels
// are stored blue, green, red: red 0x0000FF becomes bytes 0, 0, 255.
Image Expected(bool twoColours) {
    Image image(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint32_t c = kColours[twoColours ? kBits[y][x] : kIndices[y][x]];
            uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
        }
    }
    return image;
}

// Little-endian, the byte order of bitmap header fields.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8 & 255);
}
// Low half first, so 40 becomes bytes 40, 0, 0, 0.
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A bitmap file around the given pixel bytes (rows as stored, bottom-up unless height < 0).
struct BmpLayout {
    // 12 selects the core header, whose width, height, planes and depth fields are 16 bits; 40 and
    // larger select the info header.
    int headerSize = 40;
    int width = 3, height = 2, bitCount = 24;
    uint32_t compression = 0;
    // Written after the 40-byte fields: outside the stated header size when headerSize is 40,
    // inside it and padded when it is 124.
    std::vector<uint32_t> masks; // red, green, blue
    bool palette = false;
    std::string pixels;
};

std::string MakeBmp(const BmpLayout& layout) {
    std::string header, table;
    if (layout.headerSize == 12) {
        Put32(header, 12);
        Put16(header, layout.width);
        Put16(header, static_cast<uint16_t>(layout.height));
        Put16(header, 1);
        Put16(header, layout.bitCount);
    } else {
        Put32(header, layout.headerSize);
        Put32(header, static_cast<uint32_t>(layout.width));
        Put32(header, static_cast<uint32_t>(layout.height));
        Put16(header, 1);
        Put16(header, layout.bitCount);
        Put32(header, layout.compression);
        // The image-size field takes the real pixel byte count, whatever the width and height
        // claim.
        Put32(header, static_cast<uint32_t>(layout.pixels.size()));
        // Horizontal and vertical resolution fields.
        Put32(header, 2835);
        Put32(header, 2835);
        // Colours used: the four palette entries, or 0 when there is no palette.
        Put32(header, layout.palette ? 4 : 0);
        Put32(header, 0);
        for (uint32_t mask : layout.masks)
            Put32(header, mask);
        // A header of 40 keeps its length, trailing masks included; a longer header is zero-padded
        // up to headerSize.
        header.resize(layout.headerSize == 40 ? header.size() : layout.headerSize, '\0');
    }
    if (layout.palette) {
        // Palette entries go blue, green, red, with a fourth zero byte except after the 12-byte
        // core header.
        for (uint32_t c : kColours) {
            table += static_cast<char>(c >> 16);
            table += static_cast<char>(c >> 8 & 255);
            table += static_cast<char>(c & 255);
            if (layout.headerSize != 12)
                table += '\0';
        }
    }
    std::string file = "BM";
    // Pixel data starts after the 14-byte file header, the info header and the palette.
    const uint32_t offset = static_cast<uint32_t>(14 + header.size() + table.size());
    // File-size field: everything up to the end of the pixels.
    Put32(file, static_cast<uint32_t>(offset + layout.pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + header + table + layout.pixels;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Copies the pixels even when decoding fails, so the tests can check that a failure leaves an
// empty image.
bool Decode(const std::string& bytes, ImageFormat format, Image& image) {
    DecodedImage decoded;
    const bool ok =
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format, decoded);
    image = decoded.pixels;
    return ok;
}

// twoColours picks kBits as the expected picture instead of kIndices.
struct BmpCase {
    const char* name;
    BmpLayout layout;
    bool twoColours;
};

// Bottom-up rows: the file's first row is the picture's row 1 (black, blue, green / black, red, red).
const BmpCase kBmpCases[] = {
    {"1bit", {40, 3, 2, 1, 0, {}, true, Bytes({0x60, 0, 0, 0, 0xA0, 0, 0, 0})}, true},
    {"4bit", {40, 3, 2, 4, 0, {}, true, Bytes({0x03, 0x20, 0, 0, 0x12, 0x30, 0, 0})}, false},
    {"8bit", {40, 3, 2, 8, 0, {}, true, Bytes({0, 3, 2, 0, 1, 2, 3, 0})}, false},
    {"8bitCoreHeader", {12, 3, 2, 8, 0, {}, true, Bytes({0, 3, 2, 0, 1, 2, 3, 0})}, false},
    {"8bitTopDown", {40, 3, -2, 8, 0, {}, true, Bytes({1, 2, 3, 0, 0, 3, 2, 0})}, false},
    {"16bit555",
     {40,
      3,
      2,
      16,
      0,
      {},
      false,
      Bytes({0, 0, 0x1F, 0, 0xE0, 0x03, 0, 0, 0, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0})},
     false},
    {"16bit565",
     {40,
      3,
      2,
      16,
      3,
      {0xF800, 0x07E0, 0x001F},
      false,
      Bytes({0, 0, 0x1F, 0, 0xE0, 0x07, 0, 0, 0, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0})},
     false},
    {"24bit",
     {40, 3, 2, 24, 0, {}, false, Bytes({0, 0, 0,   255, 0,   0, 0,   255, 0, 0, 0, 0,
                                         0, 0, 255, 0,   255, 0, 255, 0,   0, 0, 0, 0})},
     false},
    {"32bit",
     {40, 3, 2, 32, 0, {}, false, Bytes({0, 0, 0,   0, 255, 0,   0, 0, 0,   255, 0, 0,
                                         0, 0, 255, 0, 0,   255, 0, 0, 255, 0,   0, 0})},
     false},
    {"32bitFieldsV5",
     {124, 3, 2, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, false, Bytes({0, 0, 0,   0, 0, 0,   0, 255,
                                                                            0, 0, 255, 0, 0, 255, 0, 0,
                                                                            0, 0, 255, 0, 0, 0,   0, 255})},
     false},
    {"rle8", {40, 3, 2, 8, 1, {}, true, Bytes({1, 0, 1, 3, 1, 2, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1})}, false},
    {"rle4", {40, 3, 2, 4, 2, {}, true, Bytes({1, 0x00, 2, 0x32, 0, 0, 0, 3, 0x12, 0x30, 0, 1})}, false},
};

} // namespace

TEST(ImageFormat, ComesFromTheLowerCasedTextAfterTheLastDot) {
    const struct {
        const char* path;
        ImageFormat format;
    } cases[] = {
        {"/p/a.bmp", ImageFormat::Bmp},
        {"/p/a.BMP", ImageFormat::Bmp},
        {"/p/a.jpg", ImageFormat::Jpeg},
        {"/p/photo.JPEG", ImageFormat::Jpeg},
        {"/p/a.Gif", ImageFormat::Gif},
        {"/p/a.png", ImageFormat::Png},
        {"/p/a.tif", ImageFormat::Unsupported},
        {"/p/noextension", ImageFormat::Unsupported},
        {"/p/a.png.txt", ImageFormat::Unsupported},
        {"/p.png/file", ImageFormat::Unsupported},
        {"/p/a.jpe", ImageFormat::Unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageFormatFromPath(c.path), c.format) << c.path;
}

// Every variant, from packed palette indices through masked 16- and 32-bit pixels to run-length
// data, must give exactly the reference picture.
TEST(BmpDecoder, DecodesEveryVariantPixelForPixel) {
    for (const BmpCase& c : kBmpCases) {
        Image image;
        ASSERT_TRUE(Decode(MakeBmp(c.layout), ImageFormat::Bmp, image)) << c.name;
        EXPECT_EQ(image, Expected(c.twoColours)) << c.name;
    }
}

TEST(BmpDecoder, RefusesDamagedAndLyingFiles) {
    // Each damaged case below starts from the 24-bit layout or from rle8 and changes one thing.
    const std::string good = MakeBmp(kBmpCases[7].layout); // 24-bit
    BmpLayout huge = kBmpCases[7].layout;
    // 20000 × 20000 × 3 bytes is 1.2 billion, far beyond the 24 bytes the file holds.
    huge.width = huge.height = 20000; // 1.2 GB of pixels announced, 24 bytes present
    BmpLayout tooWide = kBmpCases[7].layout;
    tooWide.width = 70000;
    BmpLayout negativeWidth = kBmpCases[7].layout;
    negativeWidth.width = -3;
    BmpLayout oddDepth = kBmpCases[7].layout;
    oddDepth.bitCount = 7;
    BmpLayout rleWithoutEnd = kBmpCases[10].layout;
    // The rle8 data stopped right after the start of the second row's absolute run, with neither
    // its pixels nor the end-of-bitmap code.
    rleWithoutEnd.pixels = Bytes({1, 0, 1, 3, 1, 2, 0, 0, 0, 3});
    const std::pair<const char*, std::string> cases[] = {
        {"truncated pixels", good.substr(0, good.size() - 4)},
        {"truncated header", good.substr(0, 30)},
        {"empty", ""},
        {"not a bitmap", "GIF89a" + good.substr(6)},
        {"huge", MakeBmp(huge)},
        {"too wide", MakeBmp(tooWide)},
        {"negative width", MakeBmp(negativeWidth)},
        {"odd depth", MakeBmp(oddDepth)},
        {"run-length data cut short", MakeBmp(rleWithoutEnd)},
    };
    // A 30-byte prefix holds the 14-byte file header and only 16 bytes of the info header; GIF89a
    // replaces the BM signature.
    for (const auto& [name, bytes] : cases) {
        Image image;
        EXPECT_FALSE(Decode(bytes, ImageFormat::Bmp, image)) << name;
        EXPECT_TRUE(image.empty()) << name;
    }
}

namespace {

// Samples in PNG order, row by row: red, green, blue, then alpha when asked. Colour byte 8 ×
// channel is used, so red, held in the low byte, comes first. Alpha is 0 only for blue.
std::vector<uint8_t> RgbSamples(bool sixteen, bool alpha) {
    std::vector<uint8_t> samples;
    for (const auto& row : kIndices) {
        for (int index : row) {
            const uint32_t c = kColours[index];
            for (int channel = 0; channel < (alpha ? 4 : 3); ++channel) {
                const uint8_t v =
                    channel == 3 ? (index == 3 ? 0 : 255) : static_cast<uint8_t>(c >> (8 * channel));
                samples.push_back(v);
                if (sixteen)
                    samples.push_back(v); // 0xFFFF and 0x0000 scale to 255 and 0
            }
        }
    }
    return samples;
}

// One index byte per pixel, top row first, for 8-bit palette data.
std::vector<uint8_t> PaletteSamples() {
    std::vector<uint8_t> samples;
    for (const auto& row : kIndices)
        samples.insert(samples.end(), {static_cast<uint8_t>(row[0]), static_cast<uint8_t>(row[1]),
                                       static_cast<uint8_t>(row[2])});
    return samples;
}

// Palette entries in red, green, blue order, as PNG and GIF palettes store them.
std::vector<uint8_t> PaletteColours() {
    std::vector<uint8_t> colours;
    for (uint32_t c : kColours)
        colours.insert(colours.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                       static_cast<uint8_t>(c >> 16)});
    return colours;
}

// Also checks that the pixels keep the file's full width, since no needed size is given.
Image DecodeFile(const std::filesystem::path& path, ImageFormat format) {
    DecodedImage decoded;
    EXPECT_TRUE(LoadImageFile(path.string(), format, decoded)) << path;
    EXPECT_EQ(decoded.width, decoded.pixels.width());
    return decoded.pixels;
}

} // namespace

TEST(PngDecoder, DecodesColourTypesDepthsAndInterlacingWithStoredColours) {
    TempDir dir;
    const struct {
        const char* name;
        PngLayout layout;
        Image expected;
    } cases[] = {
        {"rgb8", {3, 2, PNG_COLOR_TYPE_RGB, 8, false, RgbSamples(false, false), {}, {}}, Expected(false)},
        {"rgba8 (blue fully transparent)",
         {3, 2, PNG_COLOR_TYPE_RGBA, 8, false, RgbSamples(false, true), {}, {}},
         Expected(false)},
        {"rgb16", {3, 2, PNG_COLOR_TYPE_RGB, 16, false, RgbSamples(true, false), {}, {}}, Expected(false)},
        {"palette8 with transparency",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, false, PaletteSamples(), PaletteColours(), {255, 0, 128, 0}},
         Expected(false)},
        {"palette2",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 2, false, {0x6C, 0x38}, PaletteColours(), {}},
         Expected(false)},
        {"grey1", {3, 2, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0, 0x60}, {}, {}}, SolidImage(1, 1, 0, 0, 0)},
        {"grey16",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x80, 0x80, 0xFF, 0xFF}, {}, {}},
         SolidImage(1, 1, 0, 0, 0)},
        {"greyalpha8",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {77, 0, 200, 255}, {}, {}},
         SolidImage(1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto path = dir / (std::string(c.name) + ".png");
        WritePng(path, c.layout);
        Image image = DecodeFile(path, ImageFormat::Png);
        // The grey cases are checked here, pixel by pixel, instead of through their expected
        // field.
        if (std::string(c.name) == "grey1") {
            // White where the bit is set.
            Image expected(3, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    std::fill_n(expected.pixel(x, y), 3, kBits[y][x] ? 255 : 0);
            EXPECT_EQ(image, expected) << c.name;
        } else if (std::string(c.name) == "grey16") {
            // 16-bit grey keeps its high byte, so 0x8080 becomes 128.
            EXPECT_EQ(ColourAt(image, 0, 0), 0x808080u) << c.name; // 0x8080 scales to 128
            EXPECT_EQ(ColourAt(image, 1, 0), 0xFFFFFFu) << c.name;
        } else if (std::string(c.name) == "greyalpha8") {
            EXPECT_EQ(ColourAt(image, 0, 0), 0x4D4D4Du) << c.name; // grey 77 kept under alpha 0
            EXPECT_EQ(ColourAt(image, 1, 0), 0xC8C8C8u) << c.name;
        } else {
            EXPECT_EQ(image, c.expected) << c.name;
        }
    }
}

TEST(PngDecoder, DecodesAnInterlacedPicture) {
    TempDir dir;
    // 13 × 11 does not divide evenly into Adam7's 8 × 8 blocks, so passes with partial rows and
    // columns are exercised.
    const Image source = CoordinateImage(13, 11);
    PngLayout layout{13, 11, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
    // Channels are pushed from byte 2 down to byte 0, turning the blue-first pixel bytes into
    // PNG's red-first samples.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            for (int channel = 2; channel >= 0; --channel)
                layout.samples.push_back(source.pixel(x, y)[channel]);
    WritePng(dir / "adam7.png", layout);
    EXPECT_EQ(DecodeFile(dir / "adam7.png", ImageFormat::Png), source);
}

namespace {

// zlib's CRC-32 from a zero start, the checksum PNG puts after each chunk.
uint32_t Crc(const std::string& bytes, size_t from, size_t length) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + from), static_cast<uInt>(length)));
}

// PNG stores chunk lengths, sizes and CRCs most significant byte first.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

} // namespace

TEST(PngDecoder, RefusesTruncatedAndLyingFiles) {
    TempDir dir;
    PngLayout layout{3, 2, PNG_COLOR_TYPE_RGB, 8, false, RgbSamples(false, false), {}, {}};
    WritePng(dir / "a.png", layout);
    const std::string good = ReadFileBytes(dir / "a.png");
    // IHDR data starts at byte 16; its CRC covers the type and data (bytes 12 to 28).
    auto withSize = [&](uint32_t width, uint32_t height) {
        std::string bytes = good;
        PutBigEndian(bytes, 16, width);
        PutBigEndian(bytes, 20, height);
        PutBigEndian(bytes, 29, Crc(bytes, 12, 17));
        return bytes;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"without end", good.substr(0, good.size() - 12)},
        {"bad IHDR checksum",
         [&] {
             std::string b = good;
             // Flips a bit in the width without updating the CRC.
             b[17] ^= 1;
             return b;
         }()},
        {"lying small size", withSize(300, 200)},
        {"huge size", withSize(30000, 30000)},
        {"too wide", withSize(70000, 1)},
    };
    for (const auto& [name, bytes] : cases) {
        Image image;
        EXPECT_FALSE(Decode(bytes, ImageFormat::Png, image)) << name;
        EXPECT_TRUE(image.empty()) << name;
    }
}

// Text, colour profiles and unknown chunks are skipped, however much they hold or would inflate
// to; a chunk declaring more than 8 MiB is refused like any damaged file, before anything of that
// size is allocated.
TEST(PngDecoder, SkipsChunksItHasNoUseForAndRefusesOneOverTheBound) {
    TempDir dir;
    PngLayout layout{3, 2, PNG_COLOR_TYPE_RGB, 8, false, RgbSamples(false, false), {}, {}};
    WritePng(dir / "a.png", layout);
    const std::string good = ReadFileBytes(dir / "a.png");
    // good with a chunk placed before its pixels, or with a chunk header declaring length bytes
    // followed by data only.
    auto withChunk = [&](const char* name, const std::string& data, uint32_t length) {
        // Length field first; the CRC covers the name and the data actually present, not the
        // declared length.
        std::string chunk(4, '\0');
        PutBigEndian(chunk, 0, length);
        chunk += name + data + std::string(4, '\0');
        PutBigEndian(chunk, chunk.size() - 4, Crc(chunk, 4, 4 + data.size()));
        std::string bytes = good;
        // Inserted before IDAT's 4-byte length field, so the extra chunk precedes the pixels.
        return bytes.insert(bytes.find("IDAT") - 4, chunk);
    };
    auto whole = [&](const char* name, const std::string& data) {
        return withChunk(name, data, static_cast<uint32_t>(data.size()));
    };
    // 64 MiB of zeros shrinks to a small deflated stream, which lets a small chunk claim a large
    // inflated size.
    std::string inflating(64 << 20, '\0');
    uLongf deflatedSize = compressBound(inflating.size());
    std::string deflated(deflatedSize, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(deflated.data()), &deflatedSize,
                        reinterpret_cast<const Bytef*>(inflating.data()), inflating.size(), 9),
              Z_OK);
    deflated.resize(deflatedSize);
    // Releases the 64 MiB once the deflated copy exists.
    inflating = std::string();
    // Keyword, its zero terminator, then a zero that zTXt reads as the compression method and tEXt
    // as text.
    const std::string keyword("Comment\0\0", 9);
    const struct {
        const char* name;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"1 MiB of text", whole("tEXt", keyword + std::string(1 << 20, 'x')), true},
        {"text inflating to 64 MiB", whole("zTXt", keyword + deflated), true},
        {"profile inflating to 64 MiB", whole("iCCP", std::string("icc\0\0", 5) + deflated), true},
        {"unknown chunk of 8 MiB", whole("quIt", std::string(8 << 20, 'q')), true},
        {"unknown chunk of 8 MiB and a byte", whole("quIt", std::string((8 << 20) + 1, 'q')), false},
        {"text declaring 1.7 GB", withChunk("tEXt", keyword, 1707368229), false},
    };
    for (const auto& c : cases) {
        Image image;
        EXPECT_EQ(Decode(c.bytes, ImageFormat::Png, image), c.decodes) << c.name;
        // A failed decode must leave an empty image, not a partial picture.
        EXPECT_EQ(image, c.decodes ? Expected(false) : Image()) << c.name;
    }
}

TEST(JpegDecoder, DecodesColourAndGreyWithinTolerance) {
    TempDir dir;
    const Image colour = SolidImage(16, 16, 50, 100, 200);
    WriteJpeg(dir / "colour.jpg", colour, 95);
    // The last argument writes a greyscale JPEG of the same picture.
    WriteJpeg(dir / "grey.jpg", colour, 95, true);
    const Image decodedColour = DecodeFile(dir / "colour.jpg", ImageFormat::Jpeg);
    const Image decodedGrey = DecodeFile(dir / "grey.jpg", ImageFormat::Jpeg);
    ASSERT_EQ(decodedColour.width(), 16);
    ASSERT_EQ(decodedGrey.height(), 16);
    for (size_t i = 0; i < colour.bytes().size(); ++i) {
        EXPECT_NEAR(decodedColour.bytes()[i], colour.bytes()[i], 3) << i;
        EXPECT_NEAR(decodedGrey.bytes()[i], 100, 2) << i; // grey is the green channel everywhere
    }
}

// The needed size comes from the SizeNeeded callback, which receives the file's full 64 × 48. The
// result is the smallest eighth of that size that still covers the need: 17 wide fails at 2/8 (16)
// and takes 3/8 (24 × 18), 1 × 1 gives 1/8 (8 × 6), and a need above the full size never enlarges.
TEST(JpegDecoder, ShrinksWhileDecodingButNeverBelowTheNeededSize) {
    TempDir dir;
    WriteJpeg(dir / "a.jpg", SolidImage(64, 48, 10, 20, 30), 90);
    const struct {
        int neededWidth, neededHeight, width, height;
    } cases[] = {{16, 12, 16, 12}, {17, 12, 24, 18}, {1, 1, 8, 6}, {64, 48, 64, 48}, {100, 100, 64, 48}};
    for (const auto& c : cases) {
        DecodedImage decoded;
        SizeNeeded needed{[&](int w, int h, int& nw, int& nh) {
            EXPECT_EQ(w, 64);
            EXPECT_EQ(h, 48);
            nw = c.neededWidth;
            nh = c.neededHeight;
        }};
        ASSERT_TRUE(LoadImageFile((dir / "a.jpg").string(), ImageFormat::Jpeg, decoded, needed));
        // width and height keep the file's full size even when the pixels are shrunk.
        EXPECT_EQ(decoded.width, 64);
        EXPECT_EQ(decoded.height, 48);
        EXPECT_EQ(decoded.pixels.width(), c.width) << c.neededWidth;
        EXPECT_EQ(decoded.pixels.height(), c.height) << c.neededWidth;
        // Byte 2 of the centre pixel stays within 3 of the solid colour at every scale.
        EXPECT_NEAR(decoded.pixels.pixel(c.width / 2, c.height / 2)[2], 30, 3);
    }
}

TEST(JpegDecoder, RefusesTruncatedAndLyingFiles) {
    TempDir dir;
    WriteJpeg(dir / "a.jpg", CoordinateImage(64, 64), 90);
    const std::string good = ReadFileBytes(dir / "a.jpg");
    // The baseline frame header (FFC0): length, precision, then height and width.
    const size_t sof = good.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    auto withSize = [&](int width, int height) {
        std::string bytes = good;
        // Height at offset 5 after the marker and width at 7, both most significant byte first.
        bytes[sof + 5] = static_cast<char>(height >> 8);
        bytes[sof + 6] = static_cast<char>(height & 255);
        bytes[sof + 7] = static_cast<char>(width >> 8);
        bytes[sof + 8] = static_cast<char>(width & 255);
        return bytes;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, sof + 20)},
        {"lying larger size", withSize(640, 640)},
        {"huge size", withSize(65000, 65000)},
        {"not a jpeg", "\xFF\xD8garbage"},
    };
    for (const auto& [name, bytes] : cases) {
        Image image;
        EXPECT_FALSE(Decode(bytes, ImageFormat::Jpeg, image)) << name;
        EXPECT_TRUE(image.empty()) << name;
    }
}

TEST(GifDecoder, DecodesTheFirstFrameWithPaletteColoursEvenWhereTransparent) {
    TempDir dir;
    std::vector<uint8_t> indices;
    for (const auto& row : kIndices)
        indices.insert(indices.end(), {static_cast<uint8_t>(row[0]), static_cast<uint8_t>(row[1]),
                                       static_cast<uint8_t>(row[2])});
    // The frame fills the 3 × 2 screen from the origin, so the decode must equal the reference
    // exactly.
    WriteGif(dir / "a.gif", {3, 2, 0, 0, 3, 2, 0, 2, false, PaletteColours(), indices});
    EXPECT_EQ(DecodeFile(dir / "a.gif", ImageFormat::Gif), Expected(false));

    // A frame smaller than the screen: the rest shows the background colour (index 3, blue).
    WriteGif(dir / "b.gif", {5, 4, 1, 1, 3, 2, 3, -1, false, PaletteColours(), indices});
    const Image screen = DecodeFile(dir / "b.gif", ImageFormat::Gif);
    ASSERT_EQ(screen.width(), 5);
    ASSERT_EQ(screen.height(), 4);
    // The frame sits at (1, 1), so screen (1, 1) is frame (0, 0), red, and screen (3, 2) is frame
    // (2, 1), green.
    EXPECT_EQ(ColourAt(screen, 0, 0), kColours[3]);
    EXPECT_EQ(ColourAt(screen, 4, 3), kColours[3]);
    EXPECT_EQ(ColourAt(screen, 1, 1), kColours[1]);
    EXPECT_EQ(ColourAt(screen, 3, 2), kColours[2]);
}

TEST(GifDecoder, DecodesAnInterlacedFrame) {
    TempDir dir;
    // 11 rows reach all four interlace passes: rows 0 and 8, then 4, then 2, 6 and 10, then the
    // odd rows.
    const int width = 3, height = 11;
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices.push_back(static_cast<uint8_t>((x + y) % 4));
    WriteGif(dir / "i.gif", {width, height, 0, 0, width, height, 0, -1, true, PaletteColours(), indices});
    const Image image = DecodeFile(dir / "i.gif", ImageFormat::Gif);
    ASSERT_EQ(image.height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(ColourAt(image, x, y), kColours[(x + y) % 4]) << x << "," << y;
}

TEST(GifDecoder, RefusesTruncatedFiles) {
    TempDir dir;
    std::vector<uint8_t> indices(64 * 64);
    // Indices cycle by 7 so the compressed data is not trivially short, and half the file cuts
    // into it.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i * 7 % 4);
    WriteGif(dir / "a.gif", {64, 64, 0, 0, 64, 64, 0, -1, false, PaletteColours(), indices});
    const std::string good = ReadFileBytes(dir / "a.gif");
    // 0 bytes is empty, 10 bytes stops inside the header, and half stops inside the image data.
    for (size_t length : {size_t(0), size_t(10), good.size() / 2}) {
        Image image;
        EXPECT_FALSE(Decode(good.substr(0, length), ImageFormat::Gif, image)) << length;
    }
}

TEST(ImageFile, MissingFileOrUnsupportedFormatFails) {
    TempDir dir;
    DecodedImage decoded;
    EXPECT_FALSE(LoadImageFile((dir / "missing.png").string(), ImageFormat::Png, decoded));
    // With ImageFormat::Unsupported the call fails whatever the file holds.
    WriteFileBytes(dir / "a.tif", "II*\0");
    EXPECT_FALSE(LoadImageFile((dir / "a.tif").string(), ImageFormat::Unsupported, decoded));
    // The TempDir path is a folder, not a file.
    EXPECT_FALSE(LoadImageFile(dir.str(), ImageFormat::Png, decoded)); // a folder
}

TEST(ImageFile, OpenedRowsAreTheDecodedPicture) {
    TempDir dir;
    const Image source = CoordinateImage(13, 11);
    for (bool interlaced : {false, true}) {
        PngLayout layout{13, 11, PNG_COLOR_TYPE_RGB, 8, interlaced, {}, {}, {}};
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 13; ++x)
                for (int channel = 2; channel >= 0; --channel)
                    layout.samples.push_back(source.pixel(x, y)[channel]);
        WritePng(dir / "a.png", layout);
        OpenedImage opened;
        ASSERT_TRUE(OpenImageFile((dir / "a.png").string(), ImageFormat::Png, opened)) << interlaced;
        ASSERT_EQ(opened.width, 13);
        ASSERT_EQ(opened.height, 11);
        Image rows(13, 11);
        // nextRow hands out one row of stride bytes at a time, top to bottom, for interlaced files
        // too.
        for (int y = 0; y < 11; ++y) {
            const uint8_t* row = opened.rows->nextRow();
            ASSERT_TRUE(row) << interlaced << " row " << y;
            std::copy_n(row, rows.stride(), rows.row(y));
        }
        // After the last row, nextRow returns null.
        EXPECT_EQ(opened.rows->nextRow(), nullptr) << interlaced;
        EXPECT_EQ(rows, source) << interlaced;
    }
}

// Every row of a file opened for reading row by row; empty when the file does not open or a row fails.
Image OpenedRows(const std::filesystem::path& path, ImageFormat format) {
    OpenedImage opened;
    if (!OpenImageFile(path.string(), format, opened))
        return {};
    Image rows(opened.width, opened.height);
    for (int y = 0; y < opened.height; ++y) {
        const uint8_t* row = opened.rows->nextRow();
        if (!row)
            return {};
        std::copy_n(row, rows.stride(), rows.row(y));
    }
    // A row beyond the stated height also counts as a failure.
    return opened.rows->nextRow() ? Image() : rows;
}

TEST(ImageFile, BitmapsAndGifsReadRowByRowFromTheFileAreTheDecodedPicture) {
    TempDir dir;
    // Bottom-up bitmaps must still come out top row first.
    for (const BmpCase& c : kBmpCases) {
        WriteFileBytes(dir / "a.bmp", MakeBmp(c.layout));
        EXPECT_EQ(OpenedRows(dir / "a.bmp", ImageFormat::Bmp), Expected(c.twoColours)) << c.name;
    }
    std::vector<uint8_t> indices;
    for (int i = 0; i < 7 * 9; ++i)
        indices.push_back(static_cast<uint8_t>(i % 4));
    for (bool interlaced : {false, true}) {
        // The frame inside a larger screen, so that rows above, beside and below it are background.
        WriteGif(dir / "a.gif", {11, 15, 2, 3, 7, 9, 3, -1, interlaced, PaletteColours(), indices});
        EXPECT_EQ(OpenedRows(dir / "a.gif", ImageFormat::Gif), DecodeFile(dir / "a.gif", ImageFormat::Gif))
            << interlaced;
        const Image screen = OpenedRows(dir / "a.gif", ImageFormat::Gif);
        ASSERT_EQ(screen.width(), 11);
        EXPECT_EQ(ColourAt(screen, 0, 0), kColours[3]);
        EXPECT_EQ(ColourAt(screen, 10, 14), kColours[3]);
        // Screen (2, 3) is frame (0, 0), index 0, black; screen (3, 3) is index 1, red.
        EXPECT_EQ(ColourAt(screen, 2, 3), kColours[0]);
        EXPECT_EQ(ColourAt(screen, 3, 3), kColours[1]);
        EXPECT_EQ(ColourAt(screen, 2, 4), kColours[3]); // index 7 % 4
    }
}

TEST(ImageFile, ADamagedPngFailsNoLaterThanItsLastRow) {
    TempDir dir;
    PngLayout layout{3, 2, PNG_COLOR_TYPE_RGB, 8, false, RgbSamples(false, false), {}, {}};
    WritePng(dir / "a.png", layout);
    const std::string good = ReadFileBytes(dir / "a.png");
    const std::string idatChecksum = [&] {
        std::string b = good;
        // Changing the first compressed byte breaks both the IDAT CRC and the data, while the
        // header still opens.
        b[good.find("IDAT") + 4] ^= 1; // the first byte of the compressed data
        return b;
    }();
    for (const auto& [name, bytes] : {std::pair{"without end", good.substr(0, good.size() - 12)},
                                      std::pair{"bad IDAT checksum", idatChecksum}}) {
        WriteFileBytes(dir / "b.png", bytes);
        OpenedImage opened;
        // Opening succeeds because the damage lies after the header.
        ASSERT_TRUE(OpenImageFile((dir / "b.png").string(), ImageFormat::Png, opened)) << name;
        int rowsRead = 0;
        // Stops at the first null row, so rowsRead counts the rows delivered before the failure.
        while (rowsRead < opened.height && opened.rows->nextRow())
            ++rowsRead;
        EXPECT_LT(rowsRead, opened.height) << name;
    }
}
