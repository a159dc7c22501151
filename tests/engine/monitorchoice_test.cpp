// How each monitor's wallpaper is chosen when monitors differ: a category of its own, and pictures
// shaped like the monitor. Against real picture files, whose headers give their shapes.
#include "wallpaperchanger.h"

#include "bmpwriter.h"
#include "fakechangehost.h"
#include "localmoment.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "scopedtimezone.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "tempdir.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

ScreenLayout LandscapeAndPortrait() {
    return {{{"DP-1", {0, 0, 1920, 1080}}, {"DP-2", {1920, 0, 1080, 1920}}}};
}

class MonitorChoiceTest : public ::testing::Test {
protected:
    MonitorChoiceTest() {
        db.Categories() = {{.Name = ""}, {.Name = "Sea"}, {.Name = "Town"}, {.Name = "Empty"}};
        // Landscape and portrait pictures, alternating in the list's order, in two categories.
        for (int i = 0; i < 8; ++i) {
            const bool portrait = i % 2 == 1;
            const std::string path = (dir / (std::string(1, char('a' + i)) + ".bmp")).string();
            EXPECT_TRUE(WriteBmpFile(SolidImage(portrait ? 12 : 30, portrait ? 30 : 12, 0, 0, 0), path));
            db.AddWallpaperPath(WPT_File, i < 4 ? "Sea" : "Town", path);
            (portrait ? portraits : landscapes).push_back(path);
        }
        clock.set(LocalMoment(2026, 12, 14, 10, 0));
        host.screen = LandscapeAndPortrait();
    }

    bool IsPortrait(const std::string& path) const {
        return std::find(portraits.begin(), portraits.end(), path) != portraits.end();
    }
    std::string Name(const std::string& path) const { return std::filesystem::path(path).filename(); }
    // Random numbers enough for every draw of count changes.
    void FeedDraws(int count) {
        std::mt19937 generator(20261214);
        std::uniform_int_distribution<int> number(0, 32767);
        for (int i = 0; i < count * 2 * 32; ++i)
            host.numbers.push_back(number(generator));
    }
    std::vector<std::string> Change() {
        EXPECT_TRUE(changer.ChangeWallpaper(true));
        std::vector<std::string> sources;
        for (const MonitorPicture& picture : host.installations.back().pictures)
            sources.push_back(picture.source);
        return sources;
    }

    ScopedTimeZone zone{"UTC0"};
    TempDir dir;
    COVDatabase db;
    MemorySettingsBackend settings;
    ManualClock clock;
    FakeChangeHost host;
    WallpaperChanger changer{db, settings, clock, host};
    std::vector<std::string> landscapes, portraits;
};

// Random draws, and the shuffle's deck dealing its next fitting card.
TEST_F(MonitorChoiceTest, RandomAndShuffleGivePortraitPicturesOnlyToThePortraitMonitor) {
    Write(settings, kMonitorMode, 1);
    Write(settings, kMatchOrientation, 1);
    changer.InitChanger();
    for (int sequence : {1, 4}) {
        SCOPED_TRACE(sequence);
        Write(settings, kWallpaperSequence, sequence);
        FeedDraws(20);
        std::set<std::string> seenOnPortrait, seenOnLandscape;
        for (int change = 0; change < 20; ++change) {
            const std::vector<std::string> sources = Change();
            ASSERT_EQ(sources.size(), 2u);
            EXPECT_FALSE(IsPortrait(sources[0])) << Name(sources[0]);
            EXPECT_TRUE(IsPortrait(sources[1])) << Name(sources[1]);
            seenOnLandscape.insert(sources[0]);
            seenOnPortrait.insert(sources[1]);
        }
        // Still drawn among those that fit, not one fixed picture.
        EXPECT_GT(seenOnLandscape.size(), 1u);
        EXPECT_GT(seenOnPortrait.size(), 1u);
    }
}

TEST_F(MonitorChoiceTest, WithoutMatchingTheDrawsIgnoreTheShapes) {
    Write(settings, kMonitorMode, 1);
    changer.InitChanger();
    FeedDraws(20);
    int portraitsOnLandscape = 0;
    for (int change = 0; change < 20; ++change)
        portraitsOnLandscape += IsPortrait(Change()[0]);
    EXPECT_GT(portraitsOnLandscape, 0);
    EXPECT_EQ(host.draws, 40); // one draw a monitor: no draw is made again
}

// Ascending takes the next fitting entry in order, wrapping; with one monitor it applies to it.
TEST_F(MonitorChoiceTest, AscendingAndDescendingTakeTheNextPictureThatFits) {
    Write(settings, kMatchOrientation, 1);
    Write(settings, kWallpaperSequence, 2);
    host.screen = ScreenLayout::Single(1080, 1920);
    changer.InitChanger();
    std::vector<std::string> shown;
    for (int change = 0; change < 5; ++change)
        shown.push_back(Name(Change().at(0)));
    EXPECT_EQ(shown, (std::vector<std::string>{"b.bmp", "d.bmp", "f.bmp", "h.bmp", "b.bmp"}));

    Write(settings, kWallpaperSequence, 3);
    host.screen = ScreenLayout::Single(1920, 1080);
    ASSERT_TRUE(changer.CheckScreenSize());
    shown.clear();
    for (int change = 0; change < 3; ++change)
        shown.push_back(Name(Change().at(0)));
    EXPECT_EQ(shown, (std::vector<std::string>{"a.bmp", "g.bmp", "e.bmp"}));
}

// When nothing fits, the plain choice stands; a picture whose size cannot be read fits no monitor.
TEST_F(MonitorChoiceTest, WhenNothingFitsThePlainChoiceStands) {
    db.WallpaperPaths().clear();
    for (const std::string& path : landscapes)
        db.AddWallpaperPath(WPT_File, "Sea", path);
    WriteFileBytes(dir / "zz-broken.bmp", "BM not a bitmap");
    db.AddWallpaperPath(WPT_File, "Sea", (dir / "zz-broken.bmp").string());
    Write(settings, kMatchOrientation, 1);
    Write(settings, kWallpaperSequence, 2);
    host.screen = ScreenLayout::Single(1080, 1920);
    changer.InitChanger();
    EXPECT_EQ(Name(Change().at(0)), "a.bmp");
    EXPECT_EQ(Name(Change().at(0)), "c.bmp");

    Write(settings, kWallpaperSequence, 1);
    host.numbers.assign(40, 3); // the fourth entry every time
    EXPECT_EQ(Name(Change().at(0)), "g.bmp");
    EXPECT_EQ(host.draws, 32);

    // On a landscape monitor the unreadable picture after g is passed over.
    Write(settings, kWallpaperSequence, 2);
    host.screen = ScreenLayout::Single(1920, 1080);
    ASSERT_TRUE(changer.CheckScreenSize());
    EXPECT_EQ(Name(Change().at(0)), "a.bmp");
}

TEST_F(MonitorChoiceTest, AMonitorWithACategoryDrawsOnlyFromItAndFallsBackWhenItHasNone) {
    db.SetMonitorCategory("DP-2", "Town");
    changer.InitChanger();
    host.numbers.assign(1, 0);
    // The categories apply only while each monitor shows its own: MonitorMode 0 shows one picture.
    EXPECT_EQ(Change().size(), 1u);
    Write(settings, kMonitorMode, 1);
    FeedDraws(20);
    std::set<std::string> categoriesOnFirst;
    for (int change = 0; change < 20; ++change) {
        const std::vector<std::string> sources = Change();
        ASSERT_EQ(sources.size(), 2u);
        EXPECT_GE(Name(sources[1]), "e.bmp") << "Town holds e to h";
        categoriesOnFirst.insert(Name(sources[0]) < "e.bmp" ? "Sea" : "Town");
    }
    EXPECT_EQ(categoriesOnFirst.size(), 2u) << "the first monitor draws from any category";

    // Town's period leaves out today: it has no candidate, so DP-2 draws from all of them.
    for (COVCategory& category : db.Categories()) {
        if (category.Name == "Town") {
            category.ValidTimeFrame = VTF_ShownOnASpecificPeriod;
            category.TimeFrom = MakePeriodDay(6, 1);
            category.TimeTo = MakePeriodDay(6, 30);
        }
    }
    for (int change = 0; change < 5; ++change)
        EXPECT_LT(Name(Change().at(1)), "e.bmp");

    // Ascending: the monitor with a category goes on from its own last wallpaper (the first time,
    // having none, from the first monitor's).
    db.SetMonitorCategory("DP-2", "Sea");
    Write(settings, kWallpaperSequence, 2);
    db.Changer().CurrentWallpaper = {};
    db.Changer().MonitorWallpapers.clear();
    std::vector<std::string> second;
    for (int change = 0; change < 5; ++change)
        second.push_back(Name(Change().at(1)));
    EXPECT_EQ(second, (std::vector<std::string>{"b.bmp", "c.bmp", "d.bmp", "a.bmp", "b.bmp"}));
}

// Each monitor shows a picture of its own whenever the day's candidates are enough, in every
// sequence, with and without the shape preference and categories of their own; with too few, each
// picture is shown as few times as can be.
TEST_F(MonitorChoiceTest, MonitorsShowPicturesOfTheirOwnWheneverThereAreEnough) {
    const ScreenLayout twoLandscape{{{"DP-1", {0, 0, 1920, 1080}}, {"DP-2", {1920, 0, 1920, 1080}}}};
    const ScreenLayout threeLandscape{
        {{"DP-1", {0, 0, 1920, 1080}}, {"DP-2", {1920, 0, 1920, 1080}}, {"DP-3", {3840, 0, 1920, 1080}}}};
    const ScreenLayout landscapePortraitLandscape{
        {{"DP-1", {0, 0, 1920, 1080}}, {"DP-2", {1920, 0, 1080, 1920}}, {"DP-3", {3000, 0, 1920, 1080}}}};
    struct Case {
        const char* what;
        ScreenLayout layout;
        std::string pictures; // a to d are in Sea, e to h in Town; b, d, f and h are portrait
        bool matchOrientation;
        std::vector<std::string> categories; // by monitor
        int mostShowings;                    // of one picture in one change
    };
    const Case cases[] = {
        {"two pictures, two monitors", twoLandscape, "ac", false, {}, 1},
        {"one landscape picture for two landscape monitors", twoLandscape, "ab", true, {}, 1},
        {"a category of its own", LandscapeAndPortrait(), "abcdefgh", false, {"", "Sea"}, 1},
        {"three pictures, three monitors", threeLandscape, "ace", false, {}, 1},
        {"three monitors of two shapes", landscapePortraitLandscape, "abcd", true, {}, 1},
        {"a one-picture category leaves its picture to its monitor",
         threeLandscape,
         "aec",
         false,
         {"", "Town", ""},
         1},
        {"two pictures, three monitors", threeLandscape, "ac", false, {}, 2},
        {"two pictures of two shapes, three monitors", landscapePortraitLandscape, "ab", true, {}, 2},
        {"two monitors of a one-picture category", threeLandscape, "ae", false, {"", "Town", "Town"}, 2},
    };
    IsolatedHome home; // the shuffle's deck lasts from change to change in the profile's folder
    ASSERT_TRUE(db.Initialize());
    const std::vector<COVWallpaperPath> all = db.WallpaperPaths();
    Write(settings, kMonitorMode, 1);
    for (const Case& c : cases) {
        db.WallpaperPaths().clear();
        for (char letter : c.pictures)
            db.WallpaperPaths().push_back(all.at(static_cast<size_t>(letter - 'a')));
        for (size_t i = 0; i < c.layout.monitors.size(); ++i)
            db.SetMonitorCategory(c.layout.monitors[i].name, i < c.categories.size() ? c.categories[i] : "");
        Write(settings, kMatchOrientation, c.matchOrientation ? 1 : 0);
        host.screen = c.layout;
        const size_t distinct = std::min(c.pictures.size(), c.layout.monitors.size());
        for (int sequence : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(c.what) + ", sequence " + std::to_string(sequence));
            Write(settings, kWallpaperSequence, sequence);
            changer.InitChanger();
            FeedDraws(3 * 12);
            for (int change = 0; change < 12; ++change) {
                std::map<std::string, int> showings;
                for (const std::string& source : Change())
                    ++showings[Name(source)];
                const int most = std::max_element(showings.begin(), showings.end(), [](auto& a, auto& b) {
                                     return a.second < b.second;
                                 })->second;
                ASSERT_LE(most, c.mostShowings)
                    << "change " << change << ": " << testing::PrintToString(showings);
                ASSERT_EQ(showings.size(), distinct) << "change " << change;
            }
        }
    }
}

} // namespace
