/*
 * Checks WallpaperInstaller, which composes a source picture into a bitmap file and then tells a
 * DesktopWallpaper to show it. RecordingDesktop writes each desktop call into a shared journal and
 * remembers the bitmap's bytes at the moment it was told. Some tests pass a compose callback that
 * records its arguments; others use the built-in composition and compare the written files byte
 * for byte with ComposeWallpaper, ComposeWallpaperImage or a hand-built spanning image. For
 * several monitors, bitmapsWanted decides whether a spanning bitmap, per-monitor bitmaps or both
 * are written. The tests also check that stale monitor bitmaps beside the main one are deleted and
 * that other files stay.
 */
#include "wallpaperinstaller.h"

#include "bmpwriter.h"
#include "tempdir.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Records every call into one shared journal, and what the bitmap file held when the desktop was told.
class RecordingDesktop final : public DesktopWallpaper {
public:
    // Keeps a reference to the journal, so the journal must outlive the desktop.
    explicit RecordingDesktop(std::vector<std::string>& journal) : m_journal(journal) {}

    // Reads the file at call time, so the test sees whether composition replaced the old bytes
    // before the desktop was told.
    bool apply(const std::string& bitmapPath) override {
        m_journal.push_back("apply " + bitmapPath);
        shownBytes = ReadFileBytes(bitmapPath);
        return succeed;
    }
    // Each monitor is written as name@x,y=path. Monitor sizes are left out, so the journal checks
    // names, positions and file names only.
    bool applyLayout(const LayoutBitmaps& bitmaps) override {
        std::string line = "applyLayout " + bitmaps.spanningPath;
        for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors)
            line += " " + monitor.name + "@" + std::to_string(monitor.rect.x) + "," +
                    std::to_string(monitor.rect.y) + "=" + monitor.path;
        m_journal.push_back(line);
        return succeed;
    }
    // A bit set of SpanningBitmap and MonitorBitmaps that tells the installer which files to write
    // for a multi-monitor layout.
    int bitmapsWanted() const override { return wanted; }
    bool remove() override {
        m_journal.push_back("remove");
        return succeed;
    }
    // Empty while succeed is true, otherwise a fixed phrase that the tests look for inside the
    // installer's own error.
    std::string lastError() const override { return succeed ? "" : "desktop said no"; }
    std::string name() const override { return "recording"; }

    bool succeed = true;
    int wanted = SpanningBitmap;
    std::string shownBytes;

private:
    std::vector<std::string>& m_journal;
};

// One install scenario: whether composition and the desktop succeed, the expected result, and the
// bytes the desktop should find.
struct InstallCase {
    const char* name;
    bool composes;
    bool desktopAccepts;
    bool expected;
    const char* shownBytes; // what the desktop finds in the bitmap when it is told
};

// gtest uses this to print a parameter as its name in failure output.
void PrintTo(const InstallCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallWallpaperTest : public testing::TestWithParam<InstallCase> {};

// Composition is always followed by apply, even after a failed composition, so the desktop then
// finds the previous bytes. The callback gets the caller's settings object and the installer's
// RandomSource by reference, which the address checks prove. The error is empty only when both
// steps succeed. It names the source when composition fails and carries the desktop's text when
// the desktop refuses.
TEST_P(InstallWallpaperTest, ComposesThenTellsTheDesktopWhateverTheCompositionGave) {
    const InstallCase& c = GetParam();
    IsolatedHome home;
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    desktop.succeed = c.desktopAccepts;
    RandomSource random(3);
    const std::string bitmap = WallpaperInstaller::DefaultBitmapPath();
    // Gives the bitmap known old content, so a composition that writes nothing can be told apart
    // from one that does.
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

// With XDG_DATA_HOME unset, the path falls back to .local/share under the home folder, as the XDG
// base directory rules lay down.
TEST(WallpaperInstaller, BitmapLivesInTheUsersBackgroundsFolder) {
    IsolatedHome home;
    EXPECT_EQ(WallpaperInstaller::DefaultBitmapPath(),
              (home.dataHome() / "backgrounds/Orviascape.bmp").string());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(WallpaperInstaller::DefaultBitmapPath(),
              (home.home() / ".local/share/backgrounds/Orviascape.bmp").string());
}

// The callback checks that the target's parent folder already exists when it is called.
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

// Removal never composes. The installer's error mirrors the desktop's lastError and is cleared
// again on success.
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

// The second name holds a slash, which becomes an underscore in its bitmap's file name. Together
// the monitors span x 0 to 110 and y 0 to 50.
ScreenLayout TwoMonitors() {
    return ScreenLayout{{{"HDMI-1", {0, 0, 64, 48}}, {"DP/2", {80, 10, 30, 40}}}};
}

// The random colour and effects consume random numbers, so the reference uses the same seed, 11,
// to match byte for byte. With one monitor only apply is called, even though the desktop also
// wants monitor bitmaps. The stale monitor bitmap named after the main one is deleted, while
// Other.bmp is left alone.
TEST(WallpaperInstaller, OneMonitorWritesTheVeryBytesOfTheOneBitmapAndDropsMonitorBitmaps) {
    TempDir dir;
    const std::string source = (dir / "source.bmp").string();
    ASSERT_TRUE(WriteBmpFile(CoordinateImage(90, 70), source));
    WallpaperSettings settings;
    settings.ResizePosition = RP_BestFit;
    settings.BackgroundColor = "Random";
    settings.Effects = {{"Negative", "", 50}, {"Mirror", "", 50}, {"Black & White", "", 50}};
    RandomSource alone(11);
    ASSERT_TRUE(ComposeWallpaper(source, (dir / "alone.bmp").string(), settings, 64, 48, alone));

    const std::string bitmap = (dir / "backgrounds/Orviascape.bmp").string();
    WriteFileBytes(dir / "backgrounds/Orviascape-HDMI-1.bmp", "a monitor gone");
    WriteFileBytes(dir / "backgrounds/Other.bmp", "not ours");
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    desktop.wanted = DesktopWallpaper::SpanningBitmap | DesktopWallpaper::MonitorBitmaps;
    RandomSource random(11);
    WallpaperInstaller installer(desktop, random, bitmap);
    // Named and away from the origin: one monitor is composed at its size and centred as ever.
    ASSERT_TRUE(
        installer.InstallWallpaper({{source, settings}}, ScreenLayout{{{"DP-3", {500, 40, 64, 48}}}}));
    EXPECT_EQ(journal, std::vector<std::string>{"apply " + bitmap});
    EXPECT_EQ(ReadFileBytes(bitmap), ReadFileBytes(dir / "alone.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "backgrounds/Orviascape-HDMI-1.bmp"));
    EXPECT_EQ(ReadFileBytes(dir / "backgrounds/Other.bmp"), "not ours");
}

// One desktop kind: its wanted flags and whether the spanning and monitor bitmaps should exist
// afterwards.
struct LayoutCase {
    const char* name;
    int wanted;
    bool spanning;
    bool monitors;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class InstallLayoutTest : public testing::TestWithParam<LayoutCase> {};

// The journal line is the same in every case and lists both monitor paths even when those files
// are not written. Stale monitor bitmaps are deleted, and HDMI-1's old file is replaced or
// removed. Stretch with colour 0 takes no random numbers, so a differently seeded RandomSource
// still reproduces the installer's pictures.
TEST_P(InstallLayoutTest, WritesTheBitmapsTheDesktopWantsAndRemovesTheRest) {
    const LayoutCase& c = GetParam();
    TempDir dir;
    const std::string source = (dir / "source.bmp").string();
    ASSERT_TRUE(WriteBmpFile(CoordinateImage(90, 70), source));
    const std::filesystem::path folder = dir / "backgrounds";
    const std::string bitmap = (folder / "Orviascape.bmp").string();
    WriteFileBytes(folder / "Orviascape-gone.bmp", "a monitor unplugged");
    WriteFileBytes(folder / "Orviascape-HDMI-1.bmp", "the last change");
    WriteFileBytes(folder / "Other.bmp", "not ours");
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    desktop.wanted = c.wanted;
    RandomSource random(3);
    WallpaperInstaller installer(desktop, random, bitmap);
    WallpaperSettings settings;
    settings.ResizePosition = RP_Stretch;
    settings.BackgroundColor = "0";
    ASSERT_TRUE(installer.InstallWallpaper({{source, settings}}, TwoMonitors())) << installer.lastError();

    const std::string first = (folder / "Orviascape-HDMI-1.bmp").string();
    const std::string second = (folder / "Orviascape-DP_2.bmp").string();
    EXPECT_EQ(journal, std::vector<std::string>{"applyLayout " + bitmap + " HDMI-1@0,0=" + first +
                                                " DP/2@80,10=" + second});
    EXPECT_FALSE(std::filesystem::exists(folder / "Orviascape-gone.bmp"));
    EXPECT_EQ(ReadFileBytes(folder / "Other.bmp"), "not ours");
    EXPECT_EQ(std::filesystem::exists(first), c.monitors);
    EXPECT_EQ(std::filesystem::exists(second), c.monitors);
    EXPECT_EQ(std::filesystem::exists(bitmap), c.spanning);

    RandomSource unused;
    Image own[2];
    ASSERT_TRUE(ComposeWallpaperImage(source, settings, 64, 48, unused, own[0]));
    ASSERT_TRUE(ComposeWallpaperImage(source, settings, 30, 40, unused, own[1]));
    if (c.monitors) {
        ASSERT_TRUE(WriteBmpFile(own[0], (dir / "first.bmp").string()));
        ASSERT_TRUE(WriteBmpFile(own[1], (dir / "second.bmp").string()));
        EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(dir / "first.bmp"));
        EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(dir / "second.bmp"));
    }
    if (c.spanning) {
        // The monitors' pictures in their rectangles of the 110 x 50 bounding box, black between.
        Image spanning(110, 50);
        for (int y = 0; y < 48; ++y)
            std::memcpy(spanning.pixel(0, y), own[0].row(y), own[0].stride());
        for (int y = 0; y < 40; ++y)
            std::memcpy(spanning.pixel(80, 10 + y), own[1].row(y), own[1].stride());
        ASSERT_TRUE(WriteBmpFile(spanning, (dir / "spanning.bmp").string()));
        EXPECT_EQ(ReadFileBytes(bitmap), ReadFileBytes(dir / "spanning.bmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, InstallLayoutTest,
    testing::Values(LayoutCase{"Spanning", DesktopWallpaper::SpanningBitmap, true, false},
                    LayoutCase{"Monitors", DesktopWallpaper::MonitorBitmaps, false, true},
                    LayoutCase{"Both", DesktopWallpaper::SpanningBitmap | DesktopWallpaper::MonitorBitmaps,
                               true, true}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A missing source fails and the error names it and says the previous picture is kept. The desktop
// is still told once, through applyLayout, and both earlier bitmaps keep their bytes.
TEST(WallpaperInstaller, SeveralMonitorsThatCannotBeComposedKeepTheirBitmapsAndTheDesktopIsToldAnyway) {
    TempDir dir;
    const std::filesystem::path folder = dir / "backgrounds";
    WriteFileBytes(folder / "Orviascape.bmp", "previous spanning");
    WriteFileBytes(folder / "Orviascape-HDMI-1.bmp", "previous first");
    std::vector<std::string> journal;
    RecordingDesktop desktop(journal);
    desktop.wanted = DesktopWallpaper::SpanningBitmap | DesktopWallpaper::MonitorBitmaps;
    RandomSource random(3);
    WallpaperInstaller installer(desktop, random, (folder / "Orviascape.bmp").string());
    const std::string missing = (dir / "missing.jpg").string();
    EXPECT_FALSE(installer.InstallWallpaper({{missing, {}}}, TwoMonitors()));
    EXPECT_NE(installer.lastError().find(missing), std::string::npos) << installer.lastError();
    EXPECT_NE(installer.lastError().find("keeps the previous picture"), std::string::npos);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].rfind("applyLayout ", 0), 0u);
    EXPECT_EQ(ReadFileBytes(folder / "Orviascape.bmp"), "previous spanning");
    EXPECT_EQ(ReadFileBytes(folder / "Orviascape-HDMI-1.bmp"), "previous first");
}

} // namespace
