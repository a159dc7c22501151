// "orviascape trash" asking on a terminal: the answer decides, and nothing moves without a yes.

#include "covdatabase.h"
#include "qsettingsbackend.h"
#include "settingshelpers.h"
#include "tempdir.h"
#include "trashcommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Two pictures are seeded and the first is recorded as the last wallpaper. The trash command then
// runs once for each answer on its input.
TEST(TrashCommand, MovesThePictureOnlyWhenTheAnswerIsYes) {
    IsolatedHome home;
    setenv("ORVIASCAPE_DESKTOP", "file", 1);
    const fs::path picture = home.home() / "sea.bmp";
    const fs::path other = home.home() / "sky.bmp";
    // The length 58 is given explicitly because the literal contains NUL bytes, and the string
    // would otherwise end at the first one.
    for (const fs::path& path : {picture, other}) // two 1 x 1 bitmaps
        WriteFileBytes(
            path, std::string("BM:\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0"
                              "\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x10\x20\x30\0",
                              58));
    {
        // The block ends the database and settings objects after saving, before the command works
        // with the same files.
        COVDatabase database;
        ASSERT_TRUE(database.Initialize());
        ASSERT_TRUE(database.LoadCollection());
        ASSERT_TRUE(database.AddWallpaperPath(WPT_File, "Default", picture.string()));
        ASSERT_TRUE(database.AddWallpaperPath(WPT_File, "Default", other.string()));
        ASSERT_TRUE(database.SaveAll());
        QSettingsBackend settings;
        ASSERT_TRUE(WriteLastWallpaper(settings, {WPT_File, "Default", picture.string()}));
    }
    const struct {
        const char* answer;
        int exit;
        bool moved;
    } cases[] = {{"\n", 1, false}, {"n\n", 1, false}, {"", 1, false}, {"Yes\n", 0, true}};
    for (const auto& c : cases) {
        std::istringstream in(c.answer);
        std::ostringstream out, err;
        EXPECT_EQ(RunTrashCommand({"--size", "16x16"}, in, true, out, err), c.exit) << c.answer << err.str();
        EXPECT_EQ(err.str().substr(0, 5), "Move ") << c.answer;
        EXPECT_NE(err.str().find(picture.string() + " to the trash? [y/N] "), std::string::npos) << err.str();
        EXPECT_EQ(fs::exists(picture), !c.moved) << c.answer;
        // Only after a yes is the other picture's path printed on the output.
        EXPECT_EQ(out.str(), c.moved ? other.string() + "\n" : "") << c.answer;
    }
    // The picture lands in the trash under the isolated data home, not in the real user's trash.
    EXPECT_TRUE(fs::exists(home.dataHome() / "Trash" / "files" / "sea.bmp"));
    unsetenv("ORVIASCAPE_DESKTOP");
}

} // namespace
