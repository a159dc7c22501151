// Drives the real orviascape binary through "compose" and checks its exit codes and output.

#include "imagefile.h"
#include "programrun.h"
#include "tempdir.h"
#include "testimages.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunBinary(const std::string& arguments) {
    const char* binary = std::getenv("ORVIASCAPE_BINARY");
    if (!binary) {
        ADD_FAILURE() << "ORVIASCAPE_BINARY names no program (run through ctest)";
        return -1;
    }
    const int status = std::system((Quote(binary) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Replaces the 16-bit big-endian number at offset of bytes.
void PutBigEndian16(std::string& bytes, size_t offset, int value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

TEST(ComposeCommand, SmallFilesDeclaringHugePicturesAreComposedOrRefusedByTheirSize) {
    IsolatedHome home;
    TempDir dir;
    // A 35-byte GIF: a 20000 x 20000 blue screen with one red pixel at (5, 5).
    const std::string gif = std::string("GIF89a\x20\x4E\x20\x4E\x80\x00\x00", 13) +
                            std::string("\x00\x00\xFF\xFF\x00\x00,\x05\x00\x05\x00\x01\x00\x01\x00\x00", 16) +
                            std::string("\x02\x02\x4C\x01\x00;", 6);
    // A 64-byte run-length encoded BMP of 20000 x 20000 whose stream ends at once.
    std::string bmp("BM\x40\0\0\0\0\0\0\0\x3E\0\0\0\x28\0\0\0\x20\x4E\0\0\x20\x4E\0\0\x01\0\x08\0\x01\0\0\0",
                    34);
    bmp += std::string(20, '\0') + std::string("\0\0\xFF\0\0\0\0\0\0\x01", 10);
    // An interlaced PNG of 20000 x 20000: its header, then the file ends.
    PngLayout layout{1, 1, PNG_COLOR_TYPE_RGB, 8, true, {0, 0, 0}, {}, {}};
    WritePng(dir / "small.png", layout);
    std::string png = ReadFileBytes(dir / "small.png");
    png = png.substr(0, png.find("IDAT") + 4); // up to the data's chunk header
    PutBigEndian16(png, 18, 20000);
    PutBigEndian16(png, 22, 20000);
    const uint32_t checksum = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(checksum >> (24 - 8 * i));
    // A progressive JPEG whose frame header says 18000 x 18000.
    WriteJpeg(dir / "small.jpg", SolidImage(16, 16, 1, 2, 3), 90, false, true);
    std::string jpeg = ReadFileBytes(dir / "small.jpg");
    PutBigEndian16(jpeg, jpeg.find("\xFF\xC2") + 5, 18000);
    PutBigEndian16(jpeg, jpeg.find("\xFF\xC2") + 7, 18000);

    struct Case {
        const char* file;
        const std::string& bytes;
        const char* position;
        int exitCode;
        const char* refusal; // part of the message, when refused
    };
    const Case cases[] = {
        {"screen.gif", gif, "tile", 0, nullptr},
        {"screen.gif", gif, "center", 0, nullptr},
        {"rle.bmp", bmp, "center", 1,
         "the picture is 20000 x 20000 pixels; decoding it would hold the whole run-length"},
        {"interlaced.png", png, "tile", 1,
         "the picture is 20000 x 20000 pixels; decoding it would hold the whole interlaced PNG"},
        {"progressive.jpg", jpeg, "bestfit", 1,
         "the picture is 18000 x 18000 pixels; decoding it would hold every coefficient"},
    };
    const std::string out = (dir / "out.bmp").string();
    for (const Case& c : cases) {
        WriteFileBytes(dir / c.file, c.bytes);
        fs::remove(out);
        const ProgramRun run = RunOrviascape(
            {"compose", (dir / c.file).string(), out, "--size", "64x48", "--position", c.position});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << " " << c.position << ": " << run.err;
        if (c.refusal) {
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("more than the 160 MiB allowed"), std::string::npos) << run.err;
            continue;
        }
        DecodedImage result;
        ASSERT_TRUE(LoadImageFile(out, ImageFormat::Bmp, result)) << c.file << " " << c.position;
        const bool tiled = std::string(c.position) == "tile";
        EXPECT_EQ(ColourAt(result.pixels, 0, 0), 0xFF0000u) << c.position; // blue
        EXPECT_EQ(ColourAt(result.pixels, 5, 5), tiled ? 0x0000FFu : 0xFF0000u)
            << c.position; // red only at the corner
    }
}

// Two runs started together (a hotkey pressed twice, a script) draw differently: each process
// seeds itself afresh, not from the clock's seconds that both share.
TEST(ComposeCommand, RunsStartedTogetherDrawDifferently) {
    IsolatedHome home;
    TempDir dir;
    WriteJpeg(dir / "in.jpg", SolidImage(64, 32, 10, 20, 30), 95);
    const std::string in = Quote((dir / "in.jpg").string());
    const auto compose = [&](const char* name) {
        return "\"$ORVIASCAPE_BINARY\" compose " + in + " " + Quote((dir / name).string()) +
               " --size 40x30 --background Random";
    };
    for (int pair = 0; pair < 3; ++pair) {
        const std::string both = compose("a.bmp") + " & " + compose("b.bmp") + " & wait";
        ASSERT_EQ(std::system(("sh -c " + Quote(both)).c_str()), 0);
        DecodedImage a, b;
        ASSERT_TRUE(LoadImageFile((dir / "a.bmp").string(), ImageFormat::Bmp, a));
        ASSERT_TRUE(LoadImageFile((dir / "b.bmp").string(), ImageFormat::Bmp, b));
        // The margin above the 40 x 20 picture has the random background colour.
        EXPECT_NE(ColourAt(a.pixels, 0, 0), ColourAt(b.pixels, 0, 0)) << "pair " << pair;
    }
}

TEST(ComposeCommand, ExitCodesAndOutput) {
    IsolatedHome home;
    TempDir dir;
    WriteJpeg(dir / "in.jpg", SolidImage(64, 32, 10, 20, 30), 95);
    const std::string in = Quote((dir / "in.jpg").string()), out = Quote((dir / "out.bmp").string());

    EXPECT_EQ(RunBinary("compose " + in + " " + out + " --size 40x30 --background 255 --seed 3"), 0);
    DecodedImage result;
    ASSERT_TRUE(LoadImageFile((dir / "out.bmp").string(), ImageFormat::Bmp, result));
    EXPECT_EQ(result.width, 40);
    EXPECT_EQ(result.height, 30);
    EXPECT_EQ(ColourAt(result.pixels, 0, 0), 0x0000FFu); // red margin above the 40 x 20 picture

    EXPECT_EQ(RunBinary("compose " + in + " " + out), 0);
    ASSERT_TRUE(LoadImageFile((dir / "out.bmp").string(), ImageFormat::Bmp, result));
    EXPECT_EQ(result.width, 1920);
    EXPECT_EQ(result.height, 1080);

    // A pipe is refused without waiting for a writer, a device without reading it.
    ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(RunBinary("compose " + Quote((dir / "pipe.jpg").string()) + " " + out), 1);
    fs::create_symlink("/dev/zero", dir / "zero.bmp");
    EXPECT_EQ(RunBinary("compose " + Quote((dir / "zero.bmp").string()) + " " + out), 1);
    WriteFileBytes(dir / "bad.png", "not a picture");
    EXPECT_EQ(RunBinary("compose " + Quote((dir / "bad.png").string()) + " " + out), 1);
    EXPECT_EQ(RunBinary("compose " + Quote((dir / "in.tif").string()) + " " + out), 1);
    EXPECT_EQ(RunBinary("compose " + in + " " + Quote((dir / "no" / "such" / "out.bmp").string())), 1);

    EXPECT_EQ(RunBinary("compose " + in), 2);
    EXPECT_EQ(RunBinary("compose " + in + " " + out + " --size 12"), 2);
    EXPECT_EQ(RunBinary("compose " + in + " " + out + " --position left"), 2);
    EXPECT_EQ(RunBinary("compose " + in + " " + out + " --quality"), 2);
    EXPECT_EQ(RunBinary("compose " + in + " " + out + " --frobnicate 1"), 2);
    EXPECT_EQ(RunBinary("compose --help"), 0);
}
