/*
 * Tests the desktop backends that set the wallpaper by starting outside programs: the user's
 * command templates, the LXQt preset and sway. The fixture puts shell scripts named record,
 * swaymsg and pcmanfm-qt first on PATH. Each appends "== " with its own path, then every argument
 * on a line of its own, to the log, so a test compares the log with exactly what a backend handed
 * over. Layout tests give two monitors' bitmaps and check whether a command runs once for the
 * spanning bitmap or once for each monitor.
 */
#include "commandwallpaper.h"

#include "swaywallpaper.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A real program that writes each argument it gets on a line of its own, in the file named by
// the environment variable ARGUMENTS_LOG; with "fail" as first argument it fails.
class RecordingProgramTest : public testing::Test {
protected:
    RecordingProgramTest() {
        for (const char* name : {"record", "swaymsg", "pcmanfm-qt"}) {
            // With "fail" first, the script prints to stderr and exits 3, which
            // FailuresSayWhatFailed expects to find in the error.
            WriteFileBytes(bin / name,
                           "#!/bin/sh\n"
                           "echo \"== $0\" >> \"$ARGUMENTS_LOG\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$ARGUMENTS_LOG\"; done\n"
                           "[ \"$1\" != fail ] || { echo 'no such output' >&2; exit 3; }\n");
            // owner_all includes execute; without it the backends could not start the scripts.
            fs::permissions(bin / name, fs::perms::owner_all);
        }
        // Prepending bin makes these scripts win over any installed program of the same name; the
        // change lasts for the rest of the process.
        setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
        setenv("ARGUMENTS_LOG", log.c_str(), 1);
    }

    // The arguments of each run, the program's name first.
    std::string Logged() { return ReadFileBytes(log); }

    // dir must come before bin and log, since members are built in declaration order and both are
    // made from dir.
    TempDir dir;
    fs::path bin = dir / "bin";
    fs::path log = dir / "log";
    // Spaces, quotes and a command substitution: a shell would split or run them.
    const std::string path = (dir / "my pictures $(touch pwned) `touch pwned` 'x'/Orviascape.bmp").string();
};

TEST_F(RecordingProgramTest, TheUsersTemplateRunsWithoutAShell) {
    const auto desktop = CommandWallpaper::FromTemplates(
        QStringLiteral("record \"--file=%f\" %f --mode=center"), QStringLiteral("record --clear"));
    EXPECT_EQ(desktop->name(), "command");
    ASSERT_TRUE(desktop->apply(path)) << desktop->lastError();
    ASSERT_TRUE(desktop->remove()) << desktop->lastError();
    // Quoted or bare, each %f becomes exactly one argument holding the whole path; the remove run
    // follows with its own "== " line.
    EXPECT_EQ(Logged(), "== " + (bin / "record").string() + "\n--file=" + path + "\n" + path +
                            "\n--mode=center\n" + "== " + (bin / "record").string() + "\n--clear\n");
    // A shell would have run touch in the working directory, so neither place may hold the file.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(RecordingProgramTest, FailuresSayWhatFailed) {
    const auto failing = CommandWallpaper::FromTemplates(QStringLiteral("record fail %f"), QString());
    EXPECT_FALSE(failing->apply(path));
    // The error carries the exit status and what the program wrote to stderr.
    EXPECT_NE(failing->lastError().find("exit status 3: no such output"), std::string::npos)
        << failing->lastError();
    // An empty remove template fails, and its error names the setting RemoveCommand.
    EXPECT_FALSE(failing->remove());
    EXPECT_NE(failing->lastError().find("RemoveCommand"), std::string::npos) << failing->lastError();

    const auto missing =
        CommandWallpaper::FromTemplates(QStringLiteral("no-such-program-here %f"), QString());
    EXPECT_FALSE(missing->apply(path));
    EXPECT_NE(missing->lastError().find("cannot start no-such-program-here"), std::string::npos)
        << missing->lastError();

    // Bytes that are no text cannot be handed on unchanged.
    const auto recording = CommandWallpaper::FromTemplates(QStringLiteral("record %f"), QString());
    // Taken before the call so that an unchanged log proves record never started.
    const std::string loggedBefore = Logged();
    EXPECT_FALSE(recording->apply((dir / "bad\xff name.bmp").string()));
    EXPECT_NE(recording->lastError().find("not valid text"), std::string::npos) << recording->lastError();
    EXPECT_EQ(Logged(), loggedBefore);

    // With both templates empty, apply fails with the backend's name in the message.
    const auto empty = CommandWallpaper::FromTemplates(QString(), QString());
    EXPECT_FALSE(empty->apply(path));
    EXPECT_NE(empty->lastError().find("Desktop backend \"command\": no command"), std::string::npos)
        << empty->lastError();
}

TEST_F(RecordingProgramTest, LxqtAsksPcmanfmQt) {
    const auto desktop = CommandWallpaper::Lxqt();
    ASSERT_TRUE(desktop->apply(path)) << desktop->lastError();
    ASSERT_TRUE(desktop->remove()) << desktop->lastError();
    const std::string program = "== " + (bin / "pcmanfm-qt").string() + "\n";
    // remove switches pcmanfm-qt to colour mode instead of naming another picture.
    EXPECT_EQ(Logged(), program + "--set-wallpaper\n" + path + "\n--wallpaper-mode=center\n" + program +
                            "--wallpaper-mode=color\n");
}

TEST_F(RecordingProgramTest, SwayGetsEveryOutputCentredOrBlack) {
    SwayWallpaper desktop;
    const std::string plain = (dir / "my pictures/Orviascape.bmp").string();
    ASSERT_TRUE(desktop.apply(plain)) << desktop.lastError();
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    const std::string program = "== " + (bin / "swaymsg").string() + "\n";
    // "*" sends the picture to every output. The path is wrapped in double quotes inside one
    // argument because sway parses it again, and remove sets a black solid colour.
    EXPECT_EQ(Logged(), program + "output\n*\nbg\n\"" + plain + "\"\ncenter\n" + program +
                            "output\n*\nbg\n#000000\nsolid_color\n");

    // sway would expand these inside its own command; they are refused with the reason.
    EXPECT_FALSE(desktop.apply(path));
    EXPECT_NE(desktop.lastError().find("cannot be given the path"), std::string::npos) << desktop.lastError();
}

// Two monitors as the installer hands them over.
LayoutBitmaps TwoMonitorBitmaps(const fs::path& folder) {
    // DP-2 sits left of HDMI-A-1, from x -1280; the spanning area starts there and is 1280 + 1920
    // = 3200 wide and 1080 high, the taller monitor's height.
    return {(folder / "Orviascape.bmp").string(),
            {-1280, 0, 3200, 1080},
            {{"HDMI-A-1", {0, 0, 1920, 1080}, (folder / "Orviascape-HDMI-A-1.bmp").string()},
             {"DP-2", {-1280, 0, 1280, 1024}, (folder / "Orviascape-DP-2.bmp").string()}}};
}

TEST_F(RecordingProgramTest, SeveralMonitorsRunTheCommandOnceOrOnceAMonitorWithPercentM) {
    const LayoutBitmaps bitmaps = TwoMonitorBitmaps(dir / "back grounds");
    const std::string program = "== " + (bin / "record").string() + "\n";

    const auto spanning = CommandWallpaper::FromTemplates(QStringLiteral("record %f"), QString());
    EXPECT_EQ(spanning->bitmapsWanted(), DesktopWallpaper::SpanningBitmap);
    ASSERT_TRUE(spanning->applyLayout(bitmaps)) << spanning->lastError();
    EXPECT_EQ(Logged(), program + bitmaps.spanningPath + "\n");

    // The scripts append, so the log is removed before each part to compare only that part's runs.
    fs::remove(log);
    const auto perMonitor =
        CommandWallpaper::FromTemplates(QStringLiteral("record -o %m -i %f --tag=%m%f"), QString());
    EXPECT_EQ(perMonitor->bitmapsWanted(), DesktopWallpaper::MonitorBitmaps);
    ASSERT_TRUE(perMonitor->applyLayout(bitmaps)) << perMonitor->lastError();
    const std::string first = bitmaps.monitors[0].path, second = bitmaps.monitors[1].path;
    // Each monitor gets its own run, in list order, with %m and %f replaced even when they are
    // joined in one word, as in "--tag=%m%f".
    EXPECT_EQ(Logged(), program + "-o\nHDMI-A-1\n-i\n" + first + "\n--tag=HDMI-A-1" + first + "\n" + program +
                            "-o\nDP-2\n-i\n" + second + "\n--tag=DP-2" + second + "\n");

    // One monitor: one bitmap, and a path holding "%m" is passed on as it is.
    fs::remove(log);
    const std::string odd = (dir / "100%m/Orviascape.bmp").string();
    ASSERT_TRUE(perMonitor->apply(odd)) << perMonitor->lastError();
    // With apply there is no monitor, so %m stays as the text "%m", and the "%m" inside the path
    // is not replaced again.
    EXPECT_EQ(Logged(), program + "-o\n%m\n-i\n" + odd + "\n--tag=%m" + odd + "\n");

    // LXQt's desktop shows the spanning bitmap.
    fs::remove(log);
    const auto lxqt = CommandWallpaper::Lxqt();
    EXPECT_EQ(lxqt->bitmapsWanted(), DesktopWallpaper::SpanningBitmap);
    ASSERT_TRUE(lxqt->applyLayout(bitmaps)) << lxqt->lastError();
    EXPECT_EQ(Logged(), "== " + (bin / "pcmanfm-qt").string() + "\n--set-wallpaper\n" + bitmaps.spanningPath +
                            "\n--wallpaper-mode=center\n");
}

TEST_F(RecordingProgramTest, SwayGetsEachOutputItsOwnBitmap) {
    SwayWallpaper desktop;
    EXPECT_EQ(desktop.bitmapsWanted(), DesktopWallpaper::MonitorBitmaps);
    LayoutBitmaps bitmaps = TwoMonitorBitmaps(dir / "back grounds");
    ASSERT_TRUE(desktop.applyLayout(bitmaps)) << desktop.lastError();
    const std::string program = "== " + (bin / "swaymsg").string() + "\n";
    // Each output's name is quoted too, as sway reads it inside its own command.
    EXPECT_EQ(Logged(), program + "output\n\"HDMI-A-1\"\nbg\n\"" + bitmaps.monitors[0].path + "\"\ncenter\n" +
                            program + "output\n\"DP-2\"\nbg\n\"" + bitmaps.monitors[1].path + "\"\ncenter\n");

    // A quote and a semicolon would end the name and start a second sway command, so the name is
    // refused.
    bitmaps.monitors[1].name = "DP-2\" ; output * bg x";
    EXPECT_FALSE(desktop.applyLayout(bitmaps));
    EXPECT_NE(desktop.lastError().find("cannot be given the output name"), std::string::npos)
        << desktop.lastError();
}

TEST(SwayWallpaper, AMissingSwaymsgIsReported) {
    TempDir empty;
    // PATH then holds only an empty folder, so swaymsg cannot be found.
    setenv("PATH", empty.str().c_str(), 1);
    SwayWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/tmp/Orviascape.bmp"));
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // that text.
    EXPECT_EQ(desktop.lastError().rfind("Desktop backend \"sway\": cannot start swaymsg", 0), 0u)
        << desktop.lastError();
}

} // namespace
