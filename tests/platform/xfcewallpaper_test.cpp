/*
 * Checks XfceWallpaper against a real xfconfd on a private session bus. Each test seeds the
 * xfce4-desktop channel with xfconf-query, runs apply, applyLayout or remove, and reads the
 * properties back the same way. The fixture gives every test its own home and bus, so the channel
 * starts empty each time. The last test skips the fixture and empties PATH, so that the tool
 * itself cannot be started.
 */
#include "xfcewallpaper.h"

#include "childprocess.h"
#include "tempdir.h"

#include <QProcess>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Runs the real xfconf-query against the xfconfd that the private bus starts on first use.
QString Xfconf(const QStringList& arguments) {
    // The exit status is not read and stderr is dropped. A property that does not exist therefore
    // reads back as an empty string, which the gone-monitor check depends on.
    QProcess process;
    process.start(QStringLiteral("xfconf-query"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")} + arguments);
    // Blocks for at most QProcess's default of 30 seconds. Whatever stdout holds by then is
    // returned.
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class XfceWallpaperTest : public testing::Test {
protected:
    // xfconfd keeps its channels under the temporary XDG_CONFIG_HOME.
    IsolatedHome home;
    // Declared after home, so it is built once home exists and torn down before it, while the
    // temporary config folder still exists.
    PrivateSessionBus bus;
    // Monitor names as xfdesktop makes them from what the graphics driver reports.
    const QString first = QStringLiteral("/backdrop/screen0/monitorHDMI-A-1/workspace0");
    // Punctuation and brackets in the monitor part, and a workspace other than 0, check that each
    // existing backdrop is found as it stands.
    const QString second = QStringLiteral("/backdrop/screen0/monitor_eDP.1:x,y<2>{b}/workspace3");
};

TEST_F(XfceWallpaperTest, SetsEveryMonitorsLastImageCentredAndRemovesWithStyleNone) {
    for (const QString& prefix : {first, second})
        Xfconf({"-p", prefix + "/last-image", "-n", "-t", "string", "-s", "/usr/share/backgrounds/old.png"});
    // Starts with a style other than 1, so the later check shows apply overwrites it.
    Xfconf({"-p", first + "/image-style", "-n", "-t", "int", "-s", "5"});
    // A property outside /backdrop must come through unchanged.
    Xfconf({"-p", "/desktop-icons/style", "-n", "-t", "int", "-s", "2"});

    XfceWallpaper desktop;
    // The space and the $(...) must reach xfconf-query as literal text: the stored value has to
    // equal the path byte for byte.
    const std::string path = (home.dataHome() / "back grounds $(touch x)/Orviascape.bmp").string();
    ASSERT_TRUE(desktop.apply(path)) << desktop.lastError();
    for (const QString& prefix : {first, second}) {
        EXPECT_EQ(Xfconf({"-p", prefix + "/last-image"}).toStdString(), path);
        EXPECT_EQ(Xfconf({"-p", prefix + "/image-style"}), "1");
    }
    EXPECT_EQ(Xfconf({"-p", "/desktop-icons/style"}), "2");
    // A second apply with the same path must also succeed and leave the same value.
    ASSERT_TRUE(desktop.apply(path)) << desktop.lastError();
    EXPECT_EQ(Xfconf({"-p", first + "/last-image"}).toStdString(), path);

    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    for (const QString& prefix : {first, second})
        EXPECT_EQ(Xfconf({"-p", prefix + "/image-style"}), "0");
    EXPECT_EQ(desktop.lastError(), "");
}

TEST_F(XfceWallpaperTest, EachMonitorGetsItsOwnBitmapOnEveryWorkspace) {
    const QString hdmi = QStringLiteral("/backdrop/screen0/monitorHDMI-A-1");
    const QString gone = QStringLiteral("/backdrop/screen0/monitorVGA-1/workspace0");
    for (const QString& prefix : {hdmi + "/workspace0", hdmi + "/workspace1", gone})
        Xfconf({"-p", prefix + "/last-image", "-n", "-t", "string", "-s", "/usr/share/backgrounds/old.png"});

    XfceWallpaper desktop;
    // MonitorBitmaps tells the caller to hand over one bitmap per monitor through applyLayout, not
    // a single image.
    EXPECT_EQ(desktop.bitmapsWanted(), DesktopWallpaper::MonitorBitmaps);
    const std::filesystem::path folder = home.dataHome() / "back grounds";
    // The whole-desktop rectangle is the union of both monitors: 1920 + 1280 = 3200 wide, and
    // max(1080, 1024) = 1080 high.
    const LayoutBitmaps bitmaps{
        (folder / "Orviascape.bmp").string(),
        {0, 0, 3200, 1080},
        {{"HDMI-A-1", {0, 0, 1920, 1080}, (folder / "Orviascape-HDMI-A-1.bmp").string()},
         {"DP-2", {1920, 0, 1280, 1024}, (folder / "Orviascape-DP-2.bmp").string()}}};
    ASSERT_TRUE(desktop.applyLayout(bitmaps)) << desktop.lastError();
    // The monitor xfdesktop knew keeps its workspaces; the new one gets the same ones.
    for (const char* workspace : {"/workspace0", "/workspace1"}) {
        EXPECT_EQ(Xfconf({"-p", hdmi + workspace + "/last-image"}).toStdString(), bitmaps.monitors[0].path);
        EXPECT_EQ(Xfconf({"-p", hdmi + workspace + "/image-style"}), "1");
        // DP-2 had no properties before; it must now have the same workspaces that HDMI-A-1 had.
        const QString dp = QStringLiteral("/backdrop/screen0/monitorDP-2") + workspace;
        EXPECT_EQ(Xfconf({"-p", dp + "/last-image"}).toStdString(), bitmaps.monitors[1].path);
        EXPECT_EQ(Xfconf({"-p", dp + "/image-style"}), "1");
    }
    // A monitor that is gone is left as it was.
    EXPECT_EQ(Xfconf({"-p", gone + "/last-image"}), "/usr/share/backgrounds/old.png");
    // Never set on the gone monitor, so it reads empty instead of being set to 1.
    EXPECT_EQ(Xfconf({"-p", gone + "/image-style"}), "");
}

TEST_F(XfceWallpaperTest, AChannelWithoutBackdropsIsReported) {
    // The channel is empty here, with no last-image anywhere. The error must name the backend and
    // the property it looked for.
    XfceWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/tmp/Orviascape.bmp"));
    EXPECT_NE(desktop.lastError().find("Desktop backend \"xfce\""), std::string::npos) << desktop.lastError();
    EXPECT_NE(desktop.lastError().find("last-image"), std::string::npos) << desktop.lastError();
}

TEST(XfceWallpaper, AMissingToolIsReported) {
    TempDir empty;
    // Overwrites PATH for the rest of the process, so no xfconf-query can be found. Because of
    // that, the test needs no fixture or bus.
    setenv("PATH", empty.str().c_str(), 1);
    XfceWallpaper desktop;
    EXPECT_FALSE(desktop.remove());
    EXPECT_NE(desktop.lastError().find("cannot start xfconf-query"), std::string::npos)
        << desktop.lastError();
}

} // namespace
