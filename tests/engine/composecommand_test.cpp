// Drives the real orviascape binary through "compose" and checks its exit codes and output.

#include "imagefile.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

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
