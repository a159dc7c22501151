// Drives the real program's change, refresh, candidates and apply commands in an isolated HOME,
// with the "file" desktop backend so that no real desktop is touched.

#include "bmpwriter.h"
#include "childprocess.h"
#include "covdatabase.h"
#include "imagefile.h"
#include "programrun.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test gets its own home folder holding three 40 x 30 bitmaps, a.bmp, b.bmp and sub/c.bmp,
// with the desktop backend set to "file".
class ChangeCommandsTest : public testing::Test {
protected:
    ChangeCommandsTest() {
        setenv("ORVIASCAPE_DESKTOP", "file", 1);
        m_pictures = m_home.home() / "Pictures";
        for (const char* name : {"b.bmp", "a.bmp", "sub/c.bmp"})
            WriteSolid(m_pictures / name, 40, 30);
    }
    // The backend variable is removed again, including after a test that set it to another value,
    // so later tests in the same process do not inherit it.
    ~ChangeCommandsTest() override { unsetenv("ORVIASCAPE_DESKTOP"); }

    // Makes the parent folders, then writes a bitmap whose every byte is the level. The ASSERT
    // returns only from this helper, so a failed write shows up as a test failure.
    static void WriteSolid(const fs::path& path, int width, int height, uint8_t level = 200) {
        fs::create_directories(path.parent_path());
        Image image(width, height);
        std::fill(image.bytes().begin(), image.bytes().end(), level);
        ASSERT_TRUE(WriteBmpFile(image, path.string()));
    }
    // Files the pictures folder under a category of the Default profile.
    void FileThePictures() {
        COVDatabase database;
        ASSERT_TRUE(database.Initialize());
        ASSERT_TRUE(database.LoadCollection());
        ASSERT_TRUE(database.AddCategory("Nature"));
        ASSERT_TRUE(database.AddWallpaperPath(WPT_Folder, "Nature", m_pictures.string()));
        ASSERT_TRUE(database.SaveAll());
    }
    // Replaces the whole settings file, including anything earlier runs stored there.
    void StoreSetting(const std::string& text) {
        WriteFileBytes(m_home.configHome() / "Tellbrook" / "Orviascape.conf", text);
    }
    std::string Settings() const {
        return ReadFileBytes(m_home.configHome() / "Tellbrook" / "Orviascape.conf");
    }
    // With several monitors, the per-monitor bitmaps are written beside this one as
    // Orviascape-1.bmp, Orviascape-2.bmp and so on.
    fs::path Bitmap() const { return m_home.dataHome() / "backgrounds" / "Orviascape.bmp"; }
    std::string Picture(const char* name) const { return (m_pictures / name).string(); }

    // Declared before m_pictures and set up before the constructor body runs, so home() is already
    // usable there.
    IsolatedHome m_home;
    fs::path m_pictures;
};

TEST_F(ChangeCommandsTest, AnEmptyListSaysSo) {
    // With nothing filed, change exits 1 with the message and writes no bitmap.
    const ProgramRun run = RunOrviascape({"change", "--size", "64x48"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orviascape change: Your wallpaper list is empty.\nSelect the menu 'Tools | Manage "
                       "Wallpapers' to start building your list.\n");
    EXPECT_FALSE(fs::exists(Bitmap()));
}

TEST_F(ChangeCommandsTest, ChangesInSequenceAndRefreshesTheCurrentWallpaper) {
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=2\n");

    ProgramRun run = RunOrviascape({"candidates"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Nature\t" + Picture("a.bmp") + "\nNature\t" + Picture("b.bmp") + "\nNature\t" +
                           Picture("sub/c.bmp") + "\n");

    // The changes follow the candidate order and wrap: a, b, sub/c, then a again. Each is a
    // separate run, so the position has to survive in the settings between runs.
    for (const char* expected : {"a.bmp", "b.bmp", "sub/c.bmp", "a.bmp"}) {
        run = RunOrviascape({"change", "--size", "64x48"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, Picture(expected) + "\n");
    }
    // The fourth change showed a.bmp, and the settings record its path, its category and a change
    // time.
    EXPECT_NE(Settings().find("LastWallpaperPathFile=" + Picture("a.bmp")), std::string::npos) << Settings();
    EXPECT_NE(Settings().find("LastWallpaperPathCategory=Nature"), std::string::npos);
    EXPECT_NE(Settings().find("LastWallpaperChangeTime="), std::string::npos);

    DecodedImage bitmap;
    ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
    EXPECT_EQ(bitmap.width, 64);
    EXPECT_EQ(bitmap.height, 48);

    // The bitmap is removed first, so loading it again proves refresh rewrote it. Refresh shows
    // the same picture at the new size, without moving on.
    fs::remove(Bitmap());
    run = RunOrviascape({"refresh", "--size", "32x20"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Picture("a.bmp") + "\n");
    ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
    EXPECT_EQ(bitmap.width, 32);
}

TEST_F(ChangeCommandsTest, PreviousGoesBackAndCurrentPrintsTheWallpaperShown) {
    // Before any change, current prints nothing and exits 1.
    ProgramRun run = RunOrviascape({"current"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no wallpaper has been shown yet"), std::string::npos) << run.err;
    run = RunOrviascape({"previous", "--size", "16x16"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orviascape previous: There is no previous wallpaper.\n");

    // A name that needs escaping: the output stays one line.
    WriteSolid(m_pictures / "d\tab.bmp", 40, 30);
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=2\n");
    // The four candidates sort as a, b, d<tab>ab, sub/c, so the third change shows the picture
    // with a tab in its name.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RunOrviascape({"change", "--size", "16x16"}).exitCode, 0);
    run = RunOrviascape({"current"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The tab is printed as backslash-t, so category, tab and path stay on one line.
    EXPECT_EQ(run.out, "Nature\t" + m_pictures.string() + "/d\\tab.bmp\n");
    run = RunOrviascape({"refresh", "--size", "16x16"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, m_pictures.string() + "/d\\tab.bmp\n");

    // Each step back shows the picture before it, first b and then a, composes it again at 24
    // wide, and becomes what current prints.
    for (const char* expected : {"b.bmp", "a.bmp"}) {
        run = RunOrviascape({"previous", "--size", "24x16"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, Picture(expected) + "\n");
        EXPECT_EQ(RunOrviascape({"current"}).out, "Nature\t" + Picture(expected) + "\n");
        DecodedImage bitmap;
        ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
        EXPECT_EQ(bitmap.width, 24);
        fs::remove(Bitmap());
    }
    // a was the first wallpaper shown, so there is nothing earlier to go back to.
    run = RunOrviascape({"previous", "--size", "24x16"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orviascape previous: There is no previous wallpaper.\n");
    // The change after it goes on from the wallpaper gone back to.
    run = RunOrviascape({"change", "--size", "16x16"});
    // After going back to a, the next change continues with b.
    EXPECT_EQ(run.out, Picture("b.bmp") + "\n");
    // A bad option or an extra argument exits 2.
    EXPECT_EQ(RunOrviascape({"previous", "--bogus"}).exitCode, 2);
    EXPECT_EQ(RunOrviascape({"current", "extra"}).exitCode, 2);
}

TEST_F(ChangeCommandsTest, ShuffledChangesShowEachPictureOnceARound) {
    for (const char* name : {"d.bmp", "e.bmp", "f.bmp", "g.bmp"})
        WriteSolid(m_pictures / name, 40, 30);
    FileThePictures();
    // Three pictures plus four make seven, so the 14 changes are two full rounds. Each round must
    // show seven different pictures.
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=4\n");
    std::vector<std::string> shown;
    for (int i = 0; i < 14; ++i) {
        const ProgramRun run = RunOrviascape({"change", "--size", "16x16"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        shown.push_back(run.out);
    }
    for (size_t start : {0u, 7u}) {
        std::vector<std::string> round(shown.begin() + start, shown.begin() + start + 7);
        std::sort(round.begin(), round.end());
        EXPECT_EQ(std::unique(round.begin(), round.end()) - round.begin(), 7) << "round from " << start;
    }
    // The second round does not start with the picture that ended the first.
    EXPECT_NE(shown[6], shown[7]);
    EXPECT_TRUE(fs::exists(m_home.dataHome() / "Tellbrook/Orviascape/Profiles/Default/ShuffleDeck.txt"));
}

TEST_F(ChangeCommandsTest, SeveralMonitorsGetBitmapsOfTheirOwnUntilOneIsLeft) {
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=2\n[Desktop]\nMonitorMode=1\n");
    // The second monitor is 32 x 20 at x 64, y -10. The whole desktop therefore runs from x 0 to
    // 96 and from y -10 to 48, which gives the 96 x 58 combined bitmap checked below.
    ProgramRun run = RunOrviascape({"change", "--monitors", "64x48+0+0,32x20+64-10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Picture("a.bmp") + "\n");
    EXPECT_NE(Settings().find("LastWallpaperPathFile=" + Picture("a.bmp")), std::string::npos) << Settings();
    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& expected : {Size{"Orviascape.bmp", 96, 58}, Size{"Orviascape-1.bmp", 64, 48},
                                 Size{"Orviascape-2.bmp", 32, 20}}) {
        DecodedImage bitmap;
        ASSERT_TRUE(
            LoadImageFile((Bitmap().parent_path() / expected.name).string(), ImageFormat::Bmp, bitmap))
            << expected.name;
        EXPECT_EQ(bitmap.width, expected.width) << expected.name;
        EXPECT_EQ(bitmap.height, expected.height) << expected.name;
    }

    // A change for a single screen removes the per-monitor bitmaps left by the earlier run.
    run = RunOrviascape({"change", "--size", "16x16"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Picture("b.bmp") + "\n");
    EXPECT_FALSE(fs::exists(Bitmap().parent_path() / "Orviascape-1.bmp"));
    EXPECT_FALSE(fs::exists(Bitmap().parent_path() / "Orviascape-2.bmp"));

    // A layout lacking its y, one with a trailing comma, and apply given both --size and
    // --monitors each exit 2 and point to the command's help.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"change", "--monitors", "64x48+0"},
          std::vector<std::string>{"refresh", "--monitors", "64x48+0+0,"},
          std::vector<std::string>{"apply", Picture("a.bmp"), "--size", "8x8", "--monitors", "8x8+0+0"}}) {
        run = RunOrviascape(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong[0];
        EXPECT_NE(run.err.find("Try 'orviascape " + wrong[0] + " --help'"), std::string::npos) << run.err;
    }
}

// Each monitor's pictures as the settings ask: a category of its own, and pictures of its shape.
TEST_F(ChangeCommandsTest, MonitorsGetTheirCategoryAndPicturesOfTheirShape) {
    FileThePictures(); // a, b and sub/c: landscape, grey 200
    const fs::path tall = m_home.home() / "Tall";
    for (const char* name : {"p.bmp", "q.bmp"}) {
        fs::create_directories(tall);
        Image image(20, 40);
        std::fill(image.bytes().begin(), image.bytes().end(), uint8_t{30});
        ASSERT_TRUE(WriteBmpFile(image, (tall / name).string()));
    }
    {
        COVDatabase database;
        ASSERT_TRUE(database.Initialize());
        ASSERT_TRUE(database.LoadCollection());
        ASSERT_TRUE(database.AddCategory("Tall"));
        ASSERT_TRUE(database.AddWallpaperPath(WPT_Folder, "Tall", tall.string()));
        ASSERT_TRUE(database.SaveAll());
    }
    // The first byte of the middle pixel, or -1 when the bitmap could not be loaded.
    const auto centre = [&](const char* name) {
        DecodedImage bitmap;
        EXPECT_TRUE(LoadImageFile((Bitmap().parent_path() / name).string(), ImageFormat::Bmp, bitmap))
            << name;
        return bitmap.pixels.empty() ? -1 : int(bitmap.pixels.pixel(bitmap.width / 2, bitmap.height / 2)[0]);
    };

    // A landscape monitor and a portrait one, each preferring its shape, over ten random changes.
    StoreSetting("[Desktop]\nMonitorMode=1\nMatchOrientation=1\n");
    // The landscape monitor always gets a grey-200 landscape picture and the portrait one a
    // grey-30 Tall picture. The printed path never lies in Tall, because the output names the
    // first monitor's picture.
    for (int change = 0; change < 10; ++change) {
        const ProgramRun run = RunOrviascape({"change", "--monitors", "64x48+0+0,30x60+64+0"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find(tall.string()), std::string::npos) << run.out;
        EXPECT_EQ(centre("Orviascape-1.bmp"), 200);
        EXPECT_EQ(centre("Orviascape-2.bmp"), 30);
    }

    // The first monitor draws only from Tall: the value older versions kept for the whole program
    // is taken over as the profile's.
    StoreSetting("[Desktop]\nMonitorMode=1\nMonitorCategory-1=Tall\n");
    // With MonitorCategory-1=Tall, the first monitor's picture, and so the printed path, comes
    // from Tall.
    for (int change = 0; change < 5; ++change) {
        const ProgramRun run = RunOrviascape({"change", "--monitors", "64x48+0+0,30x60+64+0"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.rfind(tall.string(), 0), 0u) << run.out;
        EXPECT_EQ(centre("Orviascape-1.bmp"), 30);
    }
    // After the runs, the key is gone from the settings file.
    EXPECT_EQ(Settings().find("MonitorCategory-"), std::string::npos) << Settings();
}

TEST_F(ChangeCommandsTest, ARefreshInAnotherRunShowsEachMonitorsOwnWallpaper) {
    // Grey levels of their own, so that each monitor's bitmap tells which picture it shows.
    WriteSolid(m_pictures / "a.bmp", 40, 30, 40);
    WriteSolid(m_pictures / "b.bmp", 40, 30, 120);
    WriteSolid(m_pictures / "sub/c.bmp", 40, 30, 220);
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=2\n[Desktop]\nMonitorMode=1\n");
    // Three 32 x 20 monitors side by side; in sequence mode they take a, b and sub/c in turn.
    const std::vector<std::string> layout = {"--monitors", "32x20+0+0,32x20+32+0,32x20+64+0"};
    const auto level = [&](const char* bitmap) {
        DecodedImage image;
        EXPECT_TRUE(LoadImageFile((Bitmap().parent_path() / bitmap).string(), ImageFormat::Bmp, image))
            << bitmap;
        // (16, 10) is the centre of a 32 x 20 bitmap.
        return image.width > 0 ? int(image.pixels.pixel(16, 10)[0]) : -1;
    };
    std::vector<std::string> args = {"change"};
    args.insert(args.end(), layout.begin(), layout.end());
    ProgramRun run = RunOrviascape(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<int> changed = {level("Orviascape-1.bmp"), level("Orviascape-2.bmp"),
                                      level("Orviascape-3.bmp")};
    EXPECT_EQ(changed, (std::vector<int>{40, 120, 220}));
    // Each monitor's picture is stored under a key numbered for that monitor.
    EXPECT_NE(Settings().find("LastWallpaperPathFile-3=" + Picture("sub/c.bmp")), std::string::npos)
        << Settings();

    for (const char* bitmap : {"Orviascape-1.bmp", "Orviascape-2.bmp", "Orviascape-3.bmp"})
        fs::remove(Bitmap().parent_path() / bitmap);
    // A refresh in a new run rebuilds every monitor's bitmap with the same picture as before.
    args[0] = "refresh";
    run = RunOrviascape(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        (std::vector<int>{level("Orviascape-1.bmp"), level("Orviascape-2.bmp"), level("Orviascape-3.bmp")}),
        changed);
}

TEST_F(ChangeCommandsTest, AlphabeticalChangesWalkEveryFileNameWhateverItsBytes) {
    // Not UTF-8, a tab, a line feed and a backslash: each is a legal Linux file name.
    for (const char* name : {"caf\xE9.bmp", "\xFF.bmp", "tab\there.bmp", "line\nfeed.bmp", "back\\slash.bmp"})
        WriteSolid(m_pictures / name, 40, 30);
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=2\n");
    // The three pictures plus the five odd names give 8 candidates. The line feed name still takes
    // one line, so names are printed escaped.
    ProgramRun run = RunOrviascape({"candidates"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> order;
    for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        order.push_back(run.out.substr(start + 7, end - start - 7)); // after "Nature\t"
    ASSERT_EQ(order.size(), 8u) << run.out;
    // After all eight, the walk wraps to the first, and change prints each name in the same
    // escaped form that candidates did.
    order.push_back(order.front());
    for (const std::string& expected : order) {
        run = RunOrviascape({"change", "--size", "16x16"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected + "\n");
    }
}

TEST_F(ChangeCommandsTest, ASettingsFileThatCannotBeWrittenFailsTheChange) {
    FileThePictures();
    // A folder where the settings file belongs: nothing can be stored, whoever runs the test.
    fs::create_directories(m_home.configHome() / "Tellbrook" / "Orviascape.conf" / "x");
    // The wallpaper is still composed and printed and the bitmap written, but the run exits 1,
    // naming the settings file.
    const ProgramRun run = RunOrviascape({"change", "--size", "16x16"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.find(m_pictures.string()), 0u) << run.out;
    EXPECT_NE(run.err.find((m_home.configHome() / "Tellbrook" / "Orviascape.conf").string()),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(Bitmap()));
}

TEST_F(ChangeCommandsTest, TheMessageOfAStoreThatFailedNamesItsCommand) {
    FileThePictures();
    // Two changes give a history, so previous has somewhere to go back to.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(RunOrviascape({"change", "--size", "16x16"}).exitCode, 0);
    // A folder where the settings file belongs: nothing can be stored, whoever runs the test.
    const fs::path settings = m_home.configHome() / "Tellbrook" / "Orviascape.conf";
    fs::remove(settings);
    fs::create_directories(settings / "x");
    // Both commands report the same failure, each with its own name first.
    for (const char* command : {"previous", "change"}) {
        const ProgramRun run = RunOrviascape({command, "--size", "16x16"});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.err, "orviascape " + std::string(command) +
                               ": the wallpaper is shown, but the settings file could not be written, so the "
                               "next change will not follow on from it: " +
                               settings.string() + "\n");
    }
}

// The profile's shuffle deck and history, each made unwritable by a folder of the file's name in
// the way, or by a read-only profile folder (which a program started as root is held by too): the
// wallpaper is shown, but the change, or going back (which writes the history it reads), fails
// naming the file and why.
TEST_F(ChangeCommandsTest, AProfileFileThatCannotBeWrittenFailsTheChange) {
    struct Case {
        const char* command;
        const char* file;
        bool readOnlyFolder;
        const char* reason;
    };
    const Case cases[] = {{"change", "ShuffleDeck.txt", false, "(Is a directory)"},
                          {"change", "WallpaperHistory.txt", false, "(Is a directory)"},
                          {"change", "ShuffleDeck.txt", true, "(Permission denied)"},
                          {"previous", "WallpaperHistory.txt", true, "(Permission denied)"}};
    FileThePictures();
    StoreSetting("[IntScheduleSequences]\nWallpaperSequence=4\n");
    const fs::path profile = m_home.dataHome() / "Tellbrook/Orviascape/Profiles/Default";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ", " + c.file + (c.readOnlyFolder ? ", read-only folder" : ""));
        const fs::path file = profile / c.file;
        // previous needs two history entries to move between.
        if (std::string(c.command) == "previous") {
            // Two wallpapers in the history to go back between.
            for (int i = 0; i < 2; ++i)
                ASSERT_EQ(RunOrviascape({"change", "--size", "16x16"}).exitCode, 0);
        } else {
            // The deck from an earlier case is removed, so the change has to write it anew.
            fs::remove_all(file); // a change writes a new deck whole
        }
        // Either the profile folder loses its owner write permission, or a folder takes the file's
        // place.
        if (c.readOnlyFolder)
            fs::permissions(profile, fs::perms::owner_write, fs::perm_options::remove);
        else
            fs::create_directories(file / "x");
        const ProgramRun run = RunOrviascapeHeldByFilePermissions({c.command, "--size", "16x16"});
        // Write permission is given back and the file removed before the checks, so each case
        // starts from a writable profile.
        fs::permissions(profile, fs::perms::owner_write, fs::perm_options::add);
        fs::remove_all(file);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out.find(m_pictures.string()), 0u) << run.out;
        EXPECT_NE(run.err.find("orviascape " + std::string(c.command) + ": Cannot write " + file.string() +
                               " " + c.reason),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(ChangeCommandsTest, AFailedCompositionIsReportedAndStillStored) {
    COVDatabase database;
    ASSERT_TRUE(database.Initialize());
    ASSERT_TRUE(database.LoadCollection());
    ASSERT_TRUE(database.AddWallpaperPath(WPT_File, "Default", Picture("missing.png")));
    ASSERT_TRUE(database.SaveAll());

    // The filed picture does not exist. The change exits 1, naming it, yet the settings still
    // record it as the last wallpaper.
    const ProgramRun run = RunOrviascape({"change", "--size", "64x48"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Cannot compose " + Picture("missing.png")), std::string::npos) << run.err;
    EXPECT_NE(Settings().find("LastWallpaperPathFile=" + Picture("missing.png")), std::string::npos);
}

TEST_F(ChangeCommandsTest, ApplyComposesWithAllCategoriesAndNamesAFailingBackend) {
    // With the file backend, apply prints the path of the bitmap it wrote.
    ProgramRun run = RunOrviascape({"apply", Picture("a.bmp"), "--size", "80x60"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Bitmap().string() + "\n");
    DecodedImage bitmap;
    ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
    EXPECT_EQ(bitmap.width, 80);
    // All Categories' background is "Global Tint": the margins take the picture's own colour.
    const uint8_t* corner = bitmap.pixels.pixel(0, 0);
    EXPECT_EQ(corner[0], 200);

    // An unknown backend name makes apply exit 1 and name it.
    setenv("ORVIASCAPE_DESKTOP", "no-such-desktop", 1);
    run = RunOrviascape({"apply", Picture("a.bmp"), "--size", "80x60"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no-such-desktop"), std::string::npos) << run.err;
}

// 40 x 30 into 64 x 64 scales by 1.6 to 64 x 48, leaving (64 - 48) / 2 = 8 rows above and below:
// rows 0 to 7 and 56 to 63. The average of the halves is 100 in the first and third bytes and 0 in
// the second, which is what those margins are expected to hold.
TEST_F(ChangeCommandsTest, ARootLeftAtDefaultComposesAsBestFitWithGlobalTint) {
    // 40 x 30, red on the left half and blue on the right: its average, the global tint, is
    // neither, nor black.
    Image picture(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t* pixel = picture.pixel(x, y);
            pixel[0] = x < 20 ? 0 : 200;
            pixel[2] = x < 20 ? 200 : 0;
        }
    }
    const fs::path two = m_home.home() / "two.bmp";
    ASSERT_TRUE(WriteBmpFile(picture, two.string()));
    COVDatabase database;
    ASSERT_TRUE(database.Initialize());
    ASSERT_TRUE(database.LoadCollection());
    ASSERT_TRUE(database.AddCategory("Nature"));
    ASSERT_TRUE(database.AddWallpaperPath(WPT_File, "Nature", two.string()));
    ASSERT_TRUE(database.SaveAll());
    const fs::path categories = fs::path(database.GetProfilesFolder()) / "Default" / "Categories.dat";

    const std::string nature = "<Category><Name>Nature</Name><ResizePosition>Default</ResizePosition>"
                               "<ResizeQuality>Default</ResizeQuality>"
                               "<BackgroundColor>Default</BackgroundColor></Category>";
    // An empty root category and one naming Default for each setting are expected to compose
    // alike.
    for (const std::string root :
         {"<Category><Name></Name></Category>",
          "<Category><Name></Name><ResizePosition>Default</ResizePosition><ResizeQuality>Default</"
          "ResizeQuality><BackgroundColor>Default</BackgroundColor></Category>"}) {
        const std::string file =
            "<FileInfo><Version>1.0</Version></FileInfo>\n<Categories>" + root + nature + "</Categories>\n";
        WriteFileBytes(categories, file);
        const ProgramRun run = RunOrviascape({"change", "--size", "64x64"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        DecodedImage bitmap;
        ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
        ASSERT_EQ(bitmap.width, 64);
        ASSERT_EQ(bitmap.height, 64);
        // Best fit: 64 x 48 between margins of 8 rows, which take the picture's average colour.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 7}, std::pair{0, 56}, std::pair{63, 63}}) {
            const uint8_t* margin = bitmap.pixels.pixel(x, y);
            EXPECT_EQ((std::vector<int>{margin[0], margin[1], margin[2]}), (std::vector<int>{100, 0, 100}))
                << root << " at " << x << "," << y;
        }
        for (const auto& [x, y, blue, red] : {std::tuple{0, 8, 0, 200}, std::tuple{63, 55, 200, 0}}) {
            const uint8_t* inside = bitmap.pixels.pixel(x, y);
            EXPECT_EQ((std::vector<int>{inside[0], inside[1], inside[2]}), (std::vector<int>{blue, 0, red}))
                << root << " at " << x << "," << y;
        }
        // The hand-written file stays as it was until the collection is next saved.
        EXPECT_EQ(ReadFileBytes(categories), file);
    }
}

TEST_F(ChangeCommandsTest, WithoutADisplayTheSizeMustBeGiven) {
    FileThePictures();
    // Without any display, change and refresh exit 1 asking for --size WxH.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* command : {"change", "refresh"}) {
        const ProgramRun run = RunOrviascape({command});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("--size WxH"), std::string::npos) << run.err;
    }
    // A size with no height, an unknown option, and apply with no picture each exit 2.
    const ProgramRun run = RunOrviascape({"change", "--size", "64"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--size wants WxH"), std::string::npos) << run.err;
    EXPECT_EQ(RunOrviascape({"change", "--bogus"}).exitCode, 2);
    EXPECT_EQ(RunOrviascape({"apply"}).exitCode, 2);
}

TEST_F(ChangeCommandsTest, WithoutASizeThePrimaryScreenOfTheDisplayIsUsed) {
    FileThePictures();
    unsetenv("WAYLAND_DISPLAY");
    // A 320 x 200 virtual display with the x11 backend: with no --size, the bitmap takes the
    // screen's size.
    VirtualDisplay display(320, 200);
    setenv("ORVIASCAPE_DESKTOP", "x11", 1);
    const ProgramRun run = RunOrviascape({"change"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    DecodedImage bitmap;
    ASSERT_TRUE(LoadImageFile(Bitmap().string(), ImageFormat::Bmp, bitmap));
    EXPECT_EQ(bitmap.width, 320);
    EXPECT_EQ(bitmap.height, 200);
}

} // namespace
