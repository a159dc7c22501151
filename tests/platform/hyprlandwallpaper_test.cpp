/*
 * Tests HyprlandWallpaper against a shell script named hyprctl that is alone on PATH. The script
 * records each call and plays a hyprpaper through files under $HYPR. Without hyprpaper, the
 * backend turns to swaybg, which is missing. With hyprpaper, each bitmap is copied under a new
 * name into a cache folder, preloaded and set, and only the backend's own earlier copies are
 * unloaded. A failure text in an answer is reported with the request that got it.
 */
#include "hyprlandwallpaper.h"

#include "tempdir.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A stand-in hyprctl on PATH: it logs every call; with the file "running" present it answers for a
// hyprpaper that keeps its loaded pictures in the file "loaded", otherwise it cannot reach one.
class HyprctlStandIn : public testing::Test {
protected:
    HyprctlStandIn() {
        WriteFileBytes(bin / "hyprctl",
                       "#!/bin/sh\n"
                       "PATH=/usr/bin:/bin\n"
                       "echo \"$*\" >> \"$HYPR/log\"\n"
                       "if [ ! -e \"$HYPR/running\" ]; then\n"
                       "  echo \"Couldn't connect to /tmp/hypr/abc/.hyprpaper.sock. (3)\"; exit 1\n"
                       "fi\n"
                       "touch \"$HYPR/loaded\"\n"
                       "case \"$2\" in\n"
                       "listloaded) cat \"$HYPR/loaded\" ;;\n"
                       "preload) echo \"$3\" >> \"$HYPR/loaded\"; echo ok ;;\n"
                       "unload) grep -vxF \"$3\" \"$HYPR/loaded\" > \"$HYPR/rest\"; mv \"$HYPR/rest\" "
                       "\"$HYPR/loaded\"; echo ok ;;\n"
                       "wallpaper) echo ok ;;\n"
                       "esac\n");
        fs::permissions(bin / "hyprctl", fs::perms::owner_all);
        // Only the stand-in: no swaybg.
        setenv("PATH", bin.c_str(), 1);
        setenv("HYPR", dir.str().c_str(), 1);
        fs::create_directories(home.dataHome() / "backgrounds");
        // Each bitmap's bytes are its own name, so a copy shows which bitmap it came from.
        for (const char* name : {"Orviascape.bmp", "Orviascape-DP-1.bmp", "Orviascape-HDMI-A-1.bmp"})
            WriteFileBytes(home.dataHome() / "backgrounds" / name, name);
    }

    QStringList Log() const {
        return QString::fromStdString(ReadFileBytes(dir / "log")).split('\n', Qt::SkipEmptyParts);
    }
    std::string Bitmap(const char* name) const { return (home.dataHome() / "backgrounds" / name).string(); }
    // The cache folder where the backend keeps the copies it hands to hyprpaper.
    std::string Given() const { return (home.cacheHome() / "Orviascape/hyprpaper").string(); }

    IsolatedHome home;
    TempDir dir;
    fs::path bin = dir / "bin";
};

// Without the file "running", listloaded fails. The backend then needs swaybg, which PATH lacks,
// and makes no further hyprctl call.
TEST_F(HyprctlStandIn, WithoutHyprpaperItFallsBackToSwaybg) {
    HyprlandWallpaper desktop;
    EXPECT_FALSE(desktop.apply(Bitmap("Orviascape.bmp")));
    EXPECT_EQ(desktop.lastError(),
              "Desktop backend \"hyprland\": swaybg is not installed; install the package swaybg");
    EXPECT_EQ(Log(), QStringList{"hyprpaper listloaded"});
}

TEST_F(HyprctlStandIn, HyprpaperGetsEachBitmapUnderANewNameAndUnloadsThePreviousOnes) {
    WriteFileBytes(dir / "running", "");
    WriteFileBytes(dir / "loaded", "/usr/share/hypr/wall0.png\n");
    HyprlandWallpaper desktop;
    ASSERT_TRUE(desktop.apply(Bitmap("Orviascape.bmp"))) << desktop.lastError();
    QStringList log = Log();
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "hyprpaper listloaded");
    // apply makes three calls. First is listloaded, then a preload of a new copy in Given, then
    // wallpaper with nothing before the comma, for every output.
    ASSERT_TRUE(log[1].startsWith(QString::fromStdString("hyprpaper preload " + Given() + "/Orviascape-")));
    // section(' ', 2) is the third word, the path of the copy.
    const QString first = log[1].section(' ', 2);
    EXPECT_EQ(log[2], "hyprpaper wallpaper ," + first);
    EXPECT_EQ(ReadFileBytes(first.toStdString()), "Orviascape.bmp");

    // The log is removed so the layout's calls are counted from the first.
    fs::remove(dir / "log");
    const LayoutBitmaps bitmaps{Bitmap("Orviascape.bmp"),
                                {0, 0, 3200, 1080},
                                {{"HDMI-A-1", {0, 0, 1920, 1080}, Bitmap("Orviascape-HDMI-A-1.bmp")},
                                 {"DP-1", {1920, 0, 1280, 1024}, Bitmap("Orviascape-DP-1.bmp")}}};
    ASSERT_TRUE(desktop.applyLayout(bitmaps)) << desktop.lastError();
    log = Log();
    // Six calls: listloaded, a preload and a wallpaper for each output in the order LayoutBitmaps
    // lists them, then the unload.
    ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
    const QString hdmi = log[1].section(' ', 2), dp = log[3].section(' ', 2);
    EXPECT_EQ(log[1], "hyprpaper preload " + hdmi);
    EXPECT_EQ(log[2], "hyprpaper wallpaper HDMI-A-1," + hdmi);
    EXPECT_EQ(log[3], "hyprpaper preload " + dp);
    EXPECT_EQ(log[4], "hyprpaper wallpaper DP-1," + dp);
    // Only its own earlier picture is unloaded; the user's stays loaded.
    EXPECT_EQ(log[5], "hyprpaper unload " + first);
    // The unloaded copy is deleted from the cache folder as well.
    EXPECT_FALSE(fs::exists(first.toStdString()));
    EXPECT_EQ(ReadFileBytes(hdmi.toStdString()), "Orviascape-HDMI-A-1.bmp");
    EXPECT_EQ(ReadFileBytes(dp.toStdString()), "Orviascape-DP-1.bmp");
    EXPECT_EQ(ReadFileBytes(dir / "loaded"),
              "/usr/share/hypr/wall0.png\n" + hdmi.toStdString() + "\n" + dp.toStdString() + "\n");

    // remove unloads the copies still loaded and deletes them, leaving wall0 loaded and the cache
    // folder empty.
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    EXPECT_EQ(ReadFileBytes(dir / "loaded"), "/usr/share/hypr/wall0.png\n");
    EXPECT_TRUE(fs::is_empty(Given()));
}

TEST_F(HyprctlStandIn, AnAnswerOfFailureIsReported) {
    WriteFileBytes(dir / "running", "");
    // This script ends with status 0 but answers every call after listloaded with a failure text.
    // apply must fail on the text of the answer alone, quoting the refused request and the answer.
    WriteFileBytes(bin / "hyprctl", "#!/bin/sh\n"
                                    "case \"$2\" in\n"
                                    "listloaded) echo 'no wallpapers loaded' ;;\n"
                                    "*) echo 'wallpaper failed (not preloaded)' ;;\n"
                                    "esac\n");
    HyprlandWallpaper desktop;
    EXPECT_FALSE(desktop.apply(Bitmap("Orviascape.bmp")));
    EXPECT_NE(desktop.lastError().find("Desktop backend \"hyprland\": hyprpaper refused \"preload "),
              std::string::npos)
        << desktop.lastError();
    EXPECT_NE(desktop.lastError().find("wallpaper failed (not preloaded)"), std::string::npos);
}

} // namespace
