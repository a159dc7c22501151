// Each monitor's own wallpaper, stored by the monitor's name: across restarts (a new changer on the
// same settings), refreshes, monitors unplugged and plugged back, and "Previous Wallpaper", against a
// real collection in a temporary data folder.

#include "monitorwallpapers.h"

#include "realcollection.h"
#include "settingstable.h"
#include "wallpaperhistory.h"

#include <gtest/gtest.h>

namespace {

ScreenLayout Layout(std::initializer_list<const char*> names) {
    ScreenLayout layout;
    int x = 0;
    for (const char* name : names) {
        layout.monitors.push_back({name, {x, 0, 640, 480}});
        x += 640;
    }
    return layout;
}

class MonitorWallpapersTest : public RealCollectionTest {
protected:
    MonitorWallpapersTest() { Write(settings, kMonitorMode, 1); }

    std::vector<std::string> LastSources() const {
        std::vector<std::string> sources;
        for (const MonitorPicture& picture : host.installations.back().pictures)
            sources.push_back(picture.source);
        return sources;
    }
    std::vector<std::string> Pictures(std::initializer_list<const char*> names) const {
        std::vector<std::string> paths;
        for (const char* name : names)
            paths.push_back(Picture(name));
        return paths;
    }
};

TEST_F(MonitorWallpapersTest, EachMonitorKeepsItsWallpaperAcrossARestartAndARefresh) {
    for (auto names : {std::initializer_list<const char*>{"DP-1", "HDMI-1"},
                       std::initializer_list<const char*>{"DP-1", "HDMI-1", "eDP-1"}}) {
        SCOPED_TRACE(names.size());
        host.screen = Layout(names);
        Write(settings, kLastWallpaperPathFile, "");
        std::vector<std::string> shown;
        {
            auto run = Start();
            ASSERT_TRUE(run->changer->ChangeWallpaper(true));
            shown = LastSources();
            ASSERT_EQ(shown.size(), names.size());
        }
        EXPECT_EQ(Read(settings, kLastWallpaperPathFile), shown[0]);
        auto run = Start(); // a restart: only the settings remember
        ASSERT_TRUE(run->changer->RefreshWallpaper());
        EXPECT_EQ(LastSources(), shown);
    }
    EXPECT_EQ(settings.readText("DesktopWallpapers", "LastWallpaperPathFile-HDMI-1", ""), Picture("b"));
    EXPECT_EQ(settings.readText("DesktopWallpapers", "LastWallpaperPathCategory-eDP-1", ""), "Nature");
}

TEST_F(MonitorWallpapersTest, AMonitorUnpluggedAndPluggedBackGetsItsWallpaperBack) {
    host.screen = Layout({"eDP-1", "DP-1", "DP-2"});
    auto run = Start();
    ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    EXPECT_EQ(LastSources(), Pictures({"a", "b", "c"}));

    // Undocked: the laptop's monitor alone, changed twice.
    host.screen = Layout({"eDP-1"});
    EXPECT_TRUE(run->changer->CheckScreenSize());
    ASSERT_TRUE(run->changer->RefreshWallpaper());
    EXPECT_EQ(LastSources(), Pictures({"a"}));
    ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    EXPECT_EQ(LastSources(), Pictures({"b"}));

    // Docked again, in another process: DP-1 and DP-2 show theirs again.
    host.screen = Layout({"eDP-1", "DP-2", "DP-1"});
    run = Start();
    ASSERT_TRUE(run->changer->RefreshWallpaper());
    EXPECT_EQ(LastSources(), Pictures({"b", "c", "b"}));

    // A monitor never seen gets the next by the sequence after the monitor before it, and keeps it;
    // one whose file is gone gets the next too.
    fs::remove(Picture("c"));
    host.screen = Layout({"eDP-1", "DP-2", "HDMI-1"});
    EXPECT_TRUE(run->changer->CheckScreenSize());
    ASSERT_TRUE(run->changer->RefreshWallpaper());
    EXPECT_EQ(LastSources(), Pictures({"b", "d", "e"}));
    ASSERT_TRUE(run->changer->RefreshWallpaper());
    EXPECT_EQ(LastSources(), Pictures({"b", "d", "e"}));
}

TEST_F(MonitorWallpapersTest, SixteenNamesAreKeptTheOldestDroppedFirst) {
    auto run = Start();
    for (int n = 0; n < 20; ++n) {
        const std::string name = "M" + std::to_string(n);
        host.screen = Layout({"eDP-1", name.c_str()});
        EXPECT_TRUE(run->changer->CheckScreenSize());
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    }
    const std::map<std::string, COVWallpaperPath> stored = ReadMonitorWallpapers(settings);
    EXPECT_EQ(stored.size(), kMaxMonitorNames);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(stored.contains("M" + std::to_string(n)), n >= 4) << n;
    EXPECT_EQ(settings.readText("DesktopWallpapers", "LastWallpaperPathFile-M3", "unset"), "");
}

TEST_F(MonitorWallpapersTest, GoingBackShowsTheRecordedSetOrTheFirstMonitorsWallpaperOnAll) {
    host.screen = Layout({"DP-1", "HDMI-1"});
    auto run = Start();
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // a, b
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // b, c
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(LastSources(), Pictures({"a", "b"}));
    // Stored: a restart refreshes to the set gone back to.
    run = Start();
    ASSERT_TRUE(run->changer->RefreshWallpaper());
    EXPECT_EQ(LastSources(), Pictures({"a", "b"}));

    // Recorded while one wallpaper showed everywhere: going back shows it on every monitor.
    Write(settings, kMonitorMode, 0);
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // b everywhere
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // c everywhere
    Write(settings, kMonitorMode, 1);
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(LastSources(), Pictures({"b", "b"}));
}

} // namespace
