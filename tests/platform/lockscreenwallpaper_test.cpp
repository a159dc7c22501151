#include "lockscreenwallpaper.h"

#include "createdesktopwallpaper.h"
#include "filewallpaper.h"
#include "kdelockscreen.h"
#include "memorysettingsbackend.h"
#include "settingstable.h"
#include "tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the real gsettings tool reads back, as it prints it.
std::string Get(const char* schema, const char* key) {
    // The exit status is not checked, so a missing schema or key yields an empty string; strings
    // come back in GVariant form, single-quoted, with the trailing newline trimmed.
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QString::fromLatin1(schema), QString::fromLatin1(key)});
    process.waitForFinished();
    return process.readAllStandardOutput().trimmed().toStdString();
}

bool SchemaInstalled(const char* schema) {
    QProcess process;
    process.start(QStringLiteral("gsettings"), {QStringLiteral("list-keys"), QString::fromLatin1(schema)});
    process.waitForFinished();
    // list-keys exits non-zero for an unknown schema, and a crash also counts as not installed.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void SetDesktop(const char* desktop) {
    // Clears the other variables these tests list as backend selectors and sets DISPLAY, leaving
    // XDG_CURRENT_DESKTOP as the one these tests vary.
    setenv("XDG_CURRENT_DESKTOP", desktop, 1);
    for (const char* name :
         {"ORVIASCAPE_DESKTOP", "WAYLAND_DISPLAY", "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE"})
        unsetenv(name);
    setenv("DISPLAY", ":9", 1);
}

// The real schemas of GNOME and MATE in the keyfile store under a temporary XDG_CONFIG_HOME.
class GSettingsLockScreenTest : public testing::Test {
protected:
    GSettingsLockScreenTest() {
        // Set before any GSettings use, so the code under test and each gsettings child process
        // inherit the same keyfile store.
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        // Only the directory is made, not the bitmap; its name holds a space, which must come out
        // as %20 in URIs.
        fs::create_directories(bitmap.parent_path());
    }

    // HDMI-1 is listed first, and its bitmap is the one the lock screens are expected to receive.
    LayoutBitmaps TwoMonitors() const {
        return {bitmap.string(),
                {0, 0, 3200, 1080},
                {{"HDMI-1", {0, 0, 1920, 1080}, (bitmap.parent_path() / "Orviascape-HDMI-1.bmp").string()},
                 {"DP-2", {1920, 0, 1280, 1024}, (bitmap.parent_path() / "Orviascape-DP-2.bmp").string()}}};
    }

    // Declared before bitmap, whose initializer calls home.dataHome(); members are built in
    // declaration order.
    IsolatedHome home;
    MemorySettingsBackend settings;
    fs::path bitmap = home.dataHome() / "back grounds/Orviascape.bmp";
};

TEST_F(GSettingsLockScreenTest, GnomeSetsTheScreensaverPictureOnlyWhileTheSettingIsOn) {
    const char* lock = "org.gnome.desktop.screensaver";
    SetDesktop("GNOME");
    // Recorded first, to show that apply leaves the lock picture alone while kLockScreen is still
    // unset.
    const std::string untouched = Get(lock, "picture-uri");
    // The expected value is the GVariant form of the file URI, with the space encoded as %20.
    const std::string uri =
        "'file://" + fs::path(home.dataHome()).string() + "/back%20grounds/Orviascape.bmp'";
    const auto desktop = CreateDesktopWallpaper(settings);
    EXPECT_EQ(desktop->name(), "gnome");
    EXPECT_EQ(LockScreenUnavailableReason(settings), "");

    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-uri"), uri);
    EXPECT_EQ(Get(lock, "picture-uri"), untouched);
    EXPECT_EQ(desktop->bitmapsWanted(), DesktopWallpaper::SpanningBitmap);

    // The same desktop object is reused after the write, so the setting is read at call time and
    // not when the backend is created.
    Write(settings, kLockScreen, 1);
    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(Get(lock, "picture-uri"), uri);
    EXPECT_EQ(Get(lock, "picture-options"), "'centered'");

    // Several monitors: the desktop spans its bitmap, the lock screen shows the first monitor's.
    EXPECT_EQ(desktop->bitmapsWanted(), DesktopWallpaper::SpanningBitmap | DesktopWallpaper::MonitorBitmaps);
    ASSERT_TRUE(desktop->applyLayout(TwoMonitors())) << desktop->lastError();
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-uri"), uri);
    EXPECT_EQ(Get(lock, "picture-uri"),
              "'file://" + fs::path(home.dataHome()).string() + "/back%20grounds/Orviascape-HDMI-1.bmp'");

    ASSERT_TRUE(desktop->remove()) << desktop->lastError();
    // Removal turns off both pictures through their options rather than clearing the URIs.
    EXPECT_EQ(Get(lock, "picture-options"), "'none'");
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-options"), "'none'");
}

TEST_F(GSettingsLockScreenTest, MateSetsTheScreensaverPictureFilename) {
    if (!SchemaInstalled("org.mate.screensaver"))
        GTEST_SKIP() << "org.mate.screensaver is not installed (package mate-screensaver-common)";
    SetDesktop("MATE");
    Write(settings, kLockScreen, 1);
    const auto desktop = CreateDesktopWallpaper(settings);
    EXPECT_EQ(LockScreenUnavailableReason(settings), "");
    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    // MATE stores a plain path, quoted, not a file URI.
    EXPECT_EQ(Get("org.mate.screensaver", "picture-filename"), "'" + bitmap.string() + "'");
    EXPECT_EQ(Get("org.mate.background", "picture-filename"), "'" + bitmap.string() + "'");
    ASSERT_TRUE(desktop->applyLayout(TwoMonitors())) << desktop->lastError();
    // From a layout, the lock screen gets the first monitor's bitmap.
    EXPECT_EQ(Get("org.mate.screensaver", "picture-filename"), "'" + TwoMonitors().monitors[0].path + "'");
}

TEST_F(GSettingsLockScreenTest, CinnamonsLockScreenHasNoPictureOfItsOwn) {
    if (!SchemaInstalled("org.cinnamon.desktop.screensaver"))
        GTEST_SKIP() << "org.cinnamon.desktop.screensaver is not installed (package cinnamon-desktop-data)";
    // Its screensaver shows the desktop's background: its schema has no picture key.
    QProcess keys;
    keys.start(QStringLiteral("gsettings"),
               {QStringLiteral("list-keys"), QStringLiteral("org.cinnamon.desktop.screensaver")});
    keys.waitForFinished();
    const QString list = QString::fromUtf8(keys.readAllStandardOutput());
    // The reason text below rests on the installed schema having no key containing "picture".
    EXPECT_FALSE(list.contains(QStringLiteral("picture"))) << list.toStdString();
    SetDesktop("X-Cinnamon");
    EXPECT_EQ(LockScreenUnavailableReason(settings),
              "This desktop's lock screen always shows the desktop wallpaper.");
}

TEST(LockScreenUnavailable, DesktopsWithoutALockScreenSettingSaySo) {
    MemorySettingsBackend settings;
    // "Unknown" stands for an XDG_CURRENT_DESKTOP value that matches no known desktop.
    for (const char* desktop : {"XFCE", "LXQt", "Unknown"}) {
        SetDesktop(desktop);
        EXPECT_EQ(LockScreenUnavailableReason(settings),
                  "This desktop has no setting for the lock screen's picture.")
            << desktop;
    }
    SetDesktop("KDE");
    // An empty reason means the lock screen can be set.
    EXPECT_EQ(LockScreenUnavailableReason(settings), "");
}

// Stand-ins for kwriteconfig6 and kwriteconfig5 on PATH log their arguments, one call a line.
class KdeLockScreenTest : public testing::Test {
protected:
    KdeLockScreenTest() {
        setenv("PATH", bin.str().c_str(), 1);
        Write(settings, kLockScreen, 1);
    }
    void StandIn(const char* name) {
        WriteFileBytes(bin / name,
                       std::string("#!/bin/sh\necho \"") + name + " $*\" >> " + log.string() + "\n");
        // owner_all gives the owner execute permission, which the shell needs to run the script.
        fs::permissions(bin / name, fs::perms::owner_all);
    }
    LockScreenWallpaper Desktop() {
        // Builds a fresh wrapper around a file-writing desktop and the KDE lock screen on each
        // call.
        return LockScreenWallpaper(std::make_unique<FileWallpaper>(), std::make_unique<KdeLockScreen>(),
                                   settings);
    }

    MemorySettingsBackend settings;
    TempDir bin;
    TempDir dir;
    fs::path log = dir / "log";
};

TEST_F(KdeLockScreenTest, TheLockersImagePluginGetsTheBitmapThroughKwriteconfig6) {
    StandIn("kwriteconfig6");
    StandIn("kwriteconfig5");
    auto desktop = Desktop();
    ASSERT_TRUE(desktop.apply("/home/u/back grounds/Orviascape.bmp")) << desktop.lastError();
    const std::string groups =
        "--file kscreenlockerrc --group Greeter --group Wallpaper --group org.kde.image "
        "--group General --key ";
    // Three calls, in order: the plugin under Greeter, then FillMode and the Image URI under the
    // nested plugin groups. Only kwriteconfig6 is called although kwriteconfig5 is present too.
    EXPECT_EQ(ReadFileBytes(log),
              "kwriteconfig6 --file kscreenlockerrc --group Greeter --key WallpaperPlugin "
              "org.kde.image\n"
              "kwriteconfig6 " +
                  groups +
                  "FillMode 6\n"
                  "kwriteconfig6 " +
                  groups + "Image file:///home/u/back%20grounds/Orviascape.bmp\n");
    // Deleting the log leaves only remove's calls to check; removal deletes the Image key and
    // nothing else.
    fs::remove(log);
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    EXPECT_EQ(ReadFileBytes(log), "kwriteconfig6 " + groups + "Image --delete\n");
}

TEST_F(KdeLockScreenTest, Plasma5sKwriteconfig5ServesWhenThereIsNo6AndNeitherIsReported) {
    StandIn("kwriteconfig5");
    auto desktop = Desktop();
    ASSERT_TRUE(desktop.apply("/p/Orviascape.bmp")) << desktop.lastError();
    EXPECT_NE(
        ReadFileBytes(log).find("kwriteconfig5 --file kscreenlockerrc --group Greeter --group Wallpaper"),
        std::string::npos);
    fs::remove(bin / "kwriteconfig5");
    // With neither tool on PATH, apply fails and the error names both tools.
    EXPECT_FALSE(desktop.apply("/p/Orviascape.bmp"));
    EXPECT_EQ(desktop.lastError(), "Desktop backend \"kde\": neither kwriteconfig6 nor kwriteconfig5 is "
                                   "installed, which the lock screen is set with");
    // Off, the lock screen is left alone.
    Write(settings, kLockScreen, 0);
    // With kLockScreen off, neither tool is needed, so the same call succeeds.
    EXPECT_TRUE(desktop.apply("/p/Orviascape.bmp")) << desktop.lastError();
}

} // namespace
