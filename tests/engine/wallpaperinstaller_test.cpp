#include "wallpaperinstaller.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Records every call into one shared journal, and what the bitmap file held when the desktop was told.
class RecordingDesktop final : public DesktopWallpaper {
public:
    explicit RecordingDesktop(std::vector<std::string>& journal) : m_journal(journal) {}

    bool apply(const std::string& bitmapPath) override {
        m_journal.push_back("apply " + bitmapPath);
        shownBytes = ReadFileBytes(bitmapPath);
        return succeed;
    }
    bool remove() override {
        m_journal.push_back("remove");
        return succeed;
    }
    std::string lastError() const override { return succeed ? "" : "desktop said no"; }
    std::string name() const override { return "recording"; }

    bool succeed = true;
    std::string shownBytes;

private:
    std::vector<std::string>& m_journal;
};

struct InstallCase {
    const char* name;
    bool composes;
    bool desktopAccepts;
    bool expected;
    const char* shownBytes; // what the desktop finds in the bitmap when it is told
};

void PrintTo(const InstallCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallWallpaperTest : public testing::TestWithParam<InstallCase> {};

TEST_P(InstallWallpaperTest, ComposesThenTellsTheDesktopWhateverTheCompositionGave) {
    const InstallCase& c = GetParam();
    IsolatedHome home;
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    desktop.succeed = c.desktopAccepts;
    RandomSource random(3);
    const std::string bitmap = WallpaperInstaller::DefaultBitmapPath();
    WriteFileBytes(bitmap, "previous picture");

    WallpaperSettings settings;
    settings.BackgroundColor = "255";
    const WallpaperSettings* seenSettings = nullptr;
    RandomSource* seenRandom = nullptr;
    WallpaperInstaller installer(desktop, random, bitmap,
                                 [&](const std::string& source, const std::string& target,
                                     const WallpaperSettings& given, int width, int height, RandomSource& r,
                                     std::string*) {
                                     journal.push_back("compose " + source + " " + target + " " +
                                                       std::to_string(width) + "x" + std::to_string(height));
                                     seenSettings = &given;
                                     seenRandom = &r;
                                     if (c.composes)
                                         WriteFileBytes(target, "new picture");
                                     return c.composes;
                                 });

    EXPECT_EQ(installer.InstallWallpaper("/pictures/a.jpg", settings, 1920, 1080), c.expected);
    EXPECT_EQ(journal, (std::vector<std::string>{"compose /pictures/a.jpg " + bitmap + " 1920x1080",
                                                 "apply " + bitmap}));
    EXPECT_EQ(seenSettings, &settings);
    EXPECT_EQ(seenRandom, &random);
    EXPECT_EQ(desktop.shownBytes, c.shownBytes);
    EXPECT_EQ(installer.lastError().empty(), c.expected);
    EXPECT_EQ(installer.lastError().find("/pictures/a.jpg") != std::string::npos, !c.composes)
        << installer.lastError();
    EXPECT_EQ(installer.lastError().find("desktop said no") != std::string::npos, !c.desktopAccepts)
        << installer.lastError();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallWallpaperTest,
    testing::Values(InstallCase{"BothSucceed", true, true, true, "new picture"},
                    InstallCase{"CompositionFails", false, true, false, "previous picture"},
                    InstallCase{"DesktopFails", true, false, false, "new picture"},
                    InstallCase{"BothFail", false, false, false, "previous picture"}),
    [](const testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

TEST(WallpaperInstaller, BitmapLivesInTheUsersBackgroundsFolder) {
    IsolatedHome home;
    EXPECT_EQ(WallpaperInstaller::DefaultBitmapPath(),
              (home.dataHome() / "backgrounds/Orviascape.bmp").string());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(WallpaperInstaller::DefaultBitmapPath(),
              (home.home() / ".local/share/backgrounds/Orviascape.bmp").string());
}

TEST(WallpaperInstaller, CreatesTheBackgroundsFolderBeforeComposing) {
    IsolatedHome home;
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    RandomSource random;
    bool folderExisted = false;
    WallpaperInstaller installer(desktop, random, WallpaperInstaller::DefaultBitmapPath(),
                                 [&](const std::string&, const std::string& target, const WallpaperSettings&,
                                     int, int, RandomSource&, std::string*) {
                                     folderExisted = std::filesystem::is_directory(
                                         std::filesystem::path(target).parent_path());
                                     return true;
                                 });
    EXPECT_TRUE(installer.InstallWallpaper("/a.png", {}, 8, 8));
    EXPECT_TRUE(folderExisted);
}

TEST(WallpaperInstaller, RemoveTellsTheDesktopAndReportsItsFailure) {
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    RandomSource random;
    TempDir dir;
    WallpaperInstaller installer(desktop, random, (dir / "Orviascape.bmp").string(),
                                 [&](const std::string&, const std::string&, const WallpaperSettings&, int,
                                     int, RandomSource&, std::string*) {
                                     journal.push_back("compose");
                                     return true;
                                 });
    EXPECT_TRUE(installer.RemoveWallpaper());
    EXPECT_EQ(installer.lastError(), "");
    desktop.succeed = false;
    EXPECT_FALSE(installer.RemoveWallpaper());
    EXPECT_EQ(installer.lastError(), "desktop said no");
    EXPECT_EQ(journal, (std::vector<std::string>{"remove", "remove"}));
}

} // namespace
