/*
 * Tests how the program decides that a run is a start of the application, and what a start at
 * log-on then does. IsApplicationStart is checked against a table of argument lists. The
 * LogOnStart fixture runs the real program through RunOrviascape inside an IsolatedHome, on the
 * offscreen platform with a file desktop, after seeding a collection that holds one tiny bitmap.
 * Each test writes the settings text first, and then checks the exit code, the wallpaper bitmap
 * and the settings file the program stored.
 */
#include "corviascapeapp.h"
#include "programrun.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct StartCase {
    std::vector<std::string> args;
    bool starts;
};

TEST(ApplicationStart, OnlyNoArgumentsOrTheStartupSwitchStartTheApplication) {
    // The switch matches regardless of case and with surrounding spaces ignored, and it may be
    // repeated. Any other argument, or further text inside the same argument, means the run is not
    // a start.
    const StartCase cases[] = {
        {{}, true},
        {{"/startup"}, true},
        {{"/STARTUP"}, true},
        {{"  /StartUp  "}, true},
        {{"/startup", "/startup"}, true},
        {{"/startup now"}, false},
        {{"/startup", "list"}, false},
        {{"list"}, false},
        {{"startup"}, false},
        {{"--help"}, false},
    };
    for (const StartCase& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += "[" + arg + "]";
        EXPECT_EQ(IsApplicationStart(c.args), c.starts) << shown;
    }
}

} // namespace

namespace {

// The real program started at log-on on the offscreen platform, with the settings given as the
// settings file's text and a collection of one picture.
class LogOnStart : public testing::Test {
protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ORVIASCAPE_DESKTOP", "file", 1);
        // The profile folder below is written to without being created, so it has to exist already
        // when this run ends.
        ASSERT_EQ(RunOrviascape({"list"}).exitCode, 0);
        const std::filesystem::path profile = home.dataHome() / "Tellbrook/Orviascape/Profiles/Default";
        WriteFile(home.home() / "sea.bmp", TinyBitmap());
        // The collection file lists one picture, of type File in the Default category, pointing at
        // the bitmap just written.
        WriteFile(profile / "Wallpapers.dat",
                  "<FileInfo>\n\t<Version>1.0</Version>\n</"
                  "FileInfo>\n<Wallpapers>\n\t<Wallpaper>\n\t\t<Type>File</Type>\n"
                  "\t\t<Category>Default</Category>\n\t\t<Path>" +
                      (home.home() / "sea.bmp").string() + "</Path>\n\t</Wallpaper>\n</Wallpapers>\n");
    }
    void TearDown() override {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("ORVIASCAPE_DESKTOP");
    }

    void WriteSettings(const std::string& text) {
        // The folder is created here because WriteFile does not create folders, and an ofstream
        // that cannot open its file fails without any error.
        std::filesystem::create_directories(home.configHome() / "Tellbrook");
        WriteFile(home.configHome() / "Tellbrook/Orviascape.conf", text);
    }
    std::filesystem::path Bitmap() const { return home.dataHome() / "backgrounds/Orviascape.bmp"; }
    std::string StoredSettings() const {
        std::ifstream stored(home.configHome() / "Tellbrook/Orviascape.conf");
        // Reads the whole file into a string, which comes back empty when the program stored no
        // settings.
        return {std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of this statement. Binary mode
        // keeps every byte as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A 2 x 2 24-bit bitmap.
    static std::string TinyBitmap() {
        std::string bmp = {'B', 'M'};
        auto put32 = [&bmp](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto put16 = [&bmp](uint16_t v) {
            bmp.push_back(static_cast<char>(v & 0xff));
            bmp.push_back(static_cast<char>(v >> 8));
        };
        // The total file size is 54 bytes of headers plus 16 bytes of pixels.
        put32(54 + 16);
        put32(0);
        put32(54);
        put32(40);
        put32(2);
        put32(2);
        put16(1);
        put16(24);
        put32(0);
        put32(16);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        // Each row holds 2 pixels of 3 bytes, which is 6 bytes padded to 8. Two rows make 16
        // bytes, all set to 0x80.
        bmp.append(16, '\x80');
        return bmp;
    }

    IsolatedHome home;
};

TEST_F(LogOnStart, EndsAtOnceWhenStartingAtLogOnIsSwitchedOff) {
    // The log-on switch is off while the startup change is on. The switch wins, so the program
    // exits before changing anything.
    WriteSettings("[IntGeneralSettings]\nStartAtWindowsLogon=0\nChangeWallpaperOnStartup=1\n");
    const ProgramRun run = RunOrviascape({"/STARTUP"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Bitmap())); // nothing was changed on the way out
}

TEST_F(LogOnStart, AutoCloseChangesTheWallpaperAndEndsWhenTheChangeIsDone) {
    WriteSettings("[IntGeneralSettings]\nChangeWallpaperStartupAutoClose=1\n");
    const ProgramRun run = RunOrviascape({"/startup"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(Bitmap()));
    // The file must be larger than a bare 54-byte header, so it holds pixel data as well.
    EXPECT_GT(std::filesystem::file_size(Bitmap()), 54u);
    const std::string settings = StoredSettings();
    // The one picture in the collection is stored as the last wallpaper.
    EXPECT_NE(settings.find("LastWallpaperPathFile=" + (home.home() / "sea.bmp").string()), std::string::npos)
        << settings;
}

TEST_F(LogOnStart, AutoCloseKeepsTheSavedLayoutOfTheWindowItNeverShowed) {
    WriteSettings("[IntGeneralSettings]\nChangeWallpaperStartupAutoClose=1\n"
                  "[CommandBars]\nState=AAAA_users_toolbars\nStatusBar=0\n"
                  "[NormalLayout]\nGeometry=AdnQ_users_geometry\n");
    const ProgramRun run = RunOrviascape({"/startup"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string settings = StoredSettings();
    // The window was never shown, but the settings the program stores must keep the toolbar state,
    // status bar and geometry exactly as they were written.
    EXPECT_NE(settings.find("State=AAAA_users_toolbars\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("StatusBar=0\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Geometry=AdnQ_users_geometry\n"), std::string::npos) << settings;
    // The wallpaper change itself still took place and was recorded.
    EXPECT_NE(settings.find("LastWallpaperPathFile="), std::string::npos) << settings;
}

// The session's SIGTERM arrives while the desktop is still taking the wallpaper (the desktop's
// command sends it): the program ends as Exit ends it, after the change, with its result stored.
TEST_F(LogOnStart, TheSessionsSigtermEndsAfterTheChangeWithItsResultStored) {
    // The script sends SIGTERM to its parent, which is the program. It then waits a second and
    // succeeds only if the file passed as %f exists and is not empty.
    const std::filesystem::path command = home.home() / "sigterm-then-take.sh";
    WriteFile(command, "#!/bin/sh\nkill -TERM $PPID\nsleep 1\ntest -s \"$1\"\n");
    // Sets the permissions to owner read, write and execute only, so the program can run the
    // script directly.
    std::filesystem::permissions(command, std::filesystem::perms::owner_all);
    WriteSettings("[IntGeneralSettings]\nChangeWallpaperOnStartup=1\n[Desktop]\nCommand=" + command.string() +
                  " %f\n");
    // Overrides the fixture's file desktop for this test only; TearDown unsets it.
    setenv("ORVIASCAPE_DESKTOP", "command", 1);
    // With no arguments this is a normal start, so ChangeWallpaperOnStartup=1 drives the change.
    const ProgramRun run = RunOrviascape({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string settings = StoredSettings();
    EXPECT_NE(settings.find("LastWallpaperPathFile=" + (home.home() / "sea.bmp").string()), std::string::npos)
        << settings;
    // The window layout is saved as well, as on a normal Exit.
    EXPECT_NE(settings.find("[NormalLayout]\nGeometry="), std::string::npos) << settings;
}

} // namespace
