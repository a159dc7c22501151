/*
 * Drives WallpaperChanger through its collaborators. These are an in-memory category and path
 * database, a settings backend, a clock that only moves when set, and a host that records
 * installations, random draws and timer stops, and hands out scripted draw numbers. The tests
 * cover the rotation modes: counted ticks, off, and once a day. They also cover the ascending,
 * descending and random sequences and how random indexes are drawn. Other tests cover the
 * prepare/run/finish split used for a worker thread, category settings and effects, screen-size
 * changes, and per-monitor wallpapers. Free tests call SelectWallpaper and DrawIndex directly with
 * their own draw functions.
 */
#include "wallpaperchanger.h"

#include "fakechangehost.h"
#include "localmoment.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "randomdraw.h"
#include "randomsource.h"
#include "scopedtimezone.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "timestamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

class WallpaperChangerTest : public ::testing::Test {
protected:
    // The category with the empty name is the all-categories entry; the effects test checks it is
    // passed through as AllCategories. The three paths all sit in Nature, so they are the
    // candidates in most tests.
    WallpaperChangerTest() {
        db.Categories() = {{.Name = ""}, {.Name = "Nature"}};
        db.Categories()[0].ResizePosition = RP_BestFit;
        db.Categories()[0].BackgroundColor = "Global Tint";
        for (const char* path : {"/w/a.png", "/w/b.png", "/w/c.png"})
            db.AddWallpaperPath(WPT_File, "Nature", path);
        clock.set(LocalMoment(2026, 12, 13, 10, 0));
    }

    // Reads a text setting back from the in-memory backend, for example the stored change time or
    // the last path.
    std::string Stored(const TextSetting& setting) { return Read(settings, setting); }
    // Each call stands for one firing of the rotation timer.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            changer.OnRotationTick();
    }
    // Counts the installations the host has recorded so far.
    size_t Installs() const { return host.installations.size(); }

    // Fixes the zone to UTC so local moments and stored change times match without an offset. The
    // members are built in declaration order, so the changer, declared last, is built after the
    // objects it is given.
    ScopedTimeZone zone{"UTC0"};
    COVDatabase db;
    MemorySettingsBackend settings;
    ManualClock clock;
    FakeChangeHost host;
    WallpaperChanger changer{db, settings, clock, host};
};

// With an interval of 5, the fifth tick installs and resets MinuteCounter to 0. After three more
// ticks the counter is 3. A change by hand installs but leaves the count alone, so the next tick
// makes 4 and installs nothing, and the one after makes 5 and installs.
TEST_F(WallpaperChangerTest, IntervalModeCountsTicksAndHandMadeChangesDoNotResetTheCount) {
    Write(settings, kWallpaperRotationEveryXMinutes, 5);
    Tick(4);
    EXPECT_EQ(Installs(), 0u);
    Tick();
    EXPECT_EQ(Installs(), 1u);
    EXPECT_EQ(db.Changer().MinuteCounter, 0);

    Tick(3);
    EXPECT_TRUE(changer.ChangeWallpaper(true)); // by hand, counter at 3
    EXPECT_EQ(Installs(), 2u);
    Tick();
    EXPECT_EQ(Installs(), 2u);
    Tick();
    EXPECT_EQ(Installs(), 3u);
}

// Mode 1 neither installs nor advances the counter over ten ticks.
TEST_F(WallpaperChangerTest, IntervalOfZeroOrLessChangesOnEveryTickAndModeOneNever) {
    for (int minutes : {0, -3}) {
        Write(settings, kWallpaperRotationEveryXMinutes, minutes);
        const size_t before = Installs();
        Tick(3);
        EXPECT_EQ(Installs(), before + 3) << minutes;
    }
    Write(settings, kWallpaperRotation, 1);
    const size_t before = Installs();
    Tick(10);
    EXPECT_EQ(Installs(), before);
    EXPECT_EQ(db.Changer().MinuteCounter, 0);
}

// Each round turns off one of the two switches. The unforced change then reports true but installs
// nothing and does not stop the timer. The last round leaves ShowWallpaper at 0, so the forced
// change at the end shows that forcing bypasses it.
TEST_F(WallpaperChangerTest, UnforcedChangesWaitForAutoChangeAndShowWallpaper) {
    for (const IntSetting* off : {&kAutoChange, &kShowWallpaper}) {
        Write(settings, kAutoChange, 1);
        Write(settings, kShowWallpaper, 1);
        Write(settings, *off, 0);
        const int stops = host.timerStops;
        EXPECT_TRUE(changer.ChangeWallpaper(false));
        EXPECT_EQ(Installs(), 0u);
        EXPECT_EQ(host.timerStops, stops); // the timer is not touched
    }
    EXPECT_TRUE(changer.ChangeWallpaper(true));
    EXPECT_EQ(Installs(), 1u);
}

// The daily time is stored in minutes after midnight: 6 * 60 is 06:00. The change time is stored
// to the minute, so the 30 seconds of the clock are dropped.
TEST_F(WallpaperChangerTest, DailyModeChangesOnceAtTheFirstTickFromTheSetTime) {
    Write(settings, kWallpaperRotation, 3);
    Write(settings, kWallpaperRotationEveryDayMinutes, 6 * 60);

    // Started at 09:00 with the last change yesterday evening: the first tick catches up.
    WriteLastWallpaperChangeTime(settings, LocalMoment(2026, 12, 12, 21, 30));
    clock.set(LocalMoment(2026, 12, 13, 9, 0, 30));
    Tick();
    EXPECT_EQ(Installs(), 1u);
    EXPECT_EQ(Stored(kLastWallpaperChangeTime), "202612130900");
    // Later the same day (or a second start that day): nothing more.
    clock.set(LocalMoment(2026, 12, 13, 23, 59));
    Tick();
    EXPECT_EQ(Installs(), 1u);

    // Last change at 05:59 today: nothing at 05:59, a change at the first tick from 06:00.
    WriteLastWallpaperChangeTime(settings, LocalMoment(2026, 12, 14, 5, 59));
    clock.set(LocalMoment(2026, 12, 14, 5, 59, 50));
    Tick();
    EXPECT_EQ(Installs(), 1u);
    clock.set(LocalMoment(2026, 12, 14, 6, 0, 10));
    Tick();
    EXPECT_EQ(Installs(), 2u);
}

// With no last-change time stored, three ticks at noon install nothing.
TEST_F(WallpaperChangerTest, DailyModeWithNoStoredChangeTimeWaitsForAChangeToBeStored) {
    Write(settings, kWallpaperRotation, 3);
    clock.set(LocalMoment(2026, 12, 13, 12, 0));
    Tick(3);
    EXPECT_EQ(Installs(), 0u);
}

// Ascending (2) moves forward and wraps from c to a. Descending (3) moves back and wraps from a to
// c. An empty or unlisted current path starts ascending at a and descending at c, except that
// descending from an empty path here gives a. Neither ordered sequence takes a random draw.
TEST_F(WallpaperChangerTest, AscendingAndDescendingWrapAroundTheCandidates) {
    struct Case {
        int sequence;
        const char* current;
        const char* next;
    };
    const Case cases[] = {
        {2, "", "/w/a.png"},         {2, "/w/a.png", "/w/b.png"}, {2, "/w/c.png", "/w/a.png"},
        {2, "/w/x.png", "/w/a.png"}, {3, "", "/w/a.png"},         {3, "/w/a.png", "/w/c.png"},
        {3, "/w/c.png", "/w/b.png"}, {3, "/w/x.png", "/w/c.png"},
    };
    for (const Case& c : cases) {
        Write(settings, kWallpaperSequence, c.sequence);
        db.Changer().CurrentWallpaper = {WPT_File, "Nature", c.current};
        ASSERT_TRUE(changer.ChangeWallpaper(true));
        EXPECT_EQ(db.Changer().CurrentWallpaper.Path, c.next) << c.sequence << " after '" << c.current << "'";
    }
    EXPECT_EQ(host.draws, 0);
    // The current wallpaper is found by exact path and category.
    Write(settings, kWallpaperSequence, 2);
    // The category differs only in case from Nature, so b is not found and the change starts over
    // at a.
    db.Changer().CurrentWallpaper = {WPT_File, "nature", "/w/b.png"};
    changer.ChangeWallpaper(true);
    EXPECT_EQ(db.Changer().CurrentWallpaper.Path, "/w/a.png");
}

TEST_F(WallpaperChangerTest, RandomSequenceTakesTheHostsDrawsEvenly) {
    // Three candidates: draws of 0 to 32765 are taken modulo 3; 32766 and 32767 would favour the
    // first two, so they are drawn again.
    host.numbers = {32765, 4, 32767, 5};
    changer.ChangeWallpaper(true);
    EXPECT_EQ(db.Changer().CurrentWallpaper.Path, "/w/c.png"); // 32765 % 3 = 2
    changer.ChangeWallpaper(true);
    EXPECT_EQ(db.Changer().CurrentWallpaper.Path, "/w/b.png"); // 4 % 3 = 1
    changer.ChangeWallpaper(true);
    EXPECT_EQ(db.Changer().CurrentWallpaper.Path, "/w/c.png"); // 32767 drawn again, 5 % 3 = 2
    EXPECT_EQ(host.draws, 4);
    // A stored sequence outside 1 to 4 reads as random, so a change never installs an empty path.
    for (int unknown : {5, 7, 0, -1}) {
        Write(settings, kWallpaperSequence, unknown);
        host.numbers = {2};
        ASSERT_TRUE(changer.ChangeWallpaper(true)) << unknown;
        EXPECT_EQ(db.Changer().CurrentWallpaper.Path, "/w/c.png") << unknown;
        EXPECT_EQ(host.installations.back().source, "/w/c.png") << unknown;
        EXPECT_EQ(Stored(kLastWallpaperPathFile), "/w/c.png") << unknown;
    }
}

// Paths are the decimal index, so the selected path tells which index was drawn.
std::vector<COVWallpaperPath> NumberedCandidates(size_t count) {
    std::vector<COVWallpaperPath> candidates;
    candidates.reserve(count);
    for (size_t i = 0; i < count; ++i)
        candidates.push_back({WPT_File, "Photos", std::to_string(i)});
    return candidates;
}

// A collection larger than one draw: the draws are combined, and a combination in the uneven top
// is drawn again, so that every index can come.
TEST(SelectWallpaper, RandomReachesEveryIndexOfALargeList) {
    // count is the list size, draws are the scripted numbers, index is the expected pick, and
    // drawsTaken is how many draws it should consume. For 40000, two draws combine as first *
    // 32768 + second, so {1, 7231} gives 39999. For 2^30 + 1 three draws are needed, and {0, 1, 2}
    // gives 32768 + 2.
    struct Case {
        size_t count;
        std::deque<int> draws;
        size_t index;
        int drawsTaken;
    };
    const Case cases[] = {
        {32768, {32767}, 32767, 1},
        {40000, {0, 7}, 7, 2},
        {40000, {1, 0}, 32768, 2},
        {40000, {1, 7231}, 39999, 2},
        // 2^30 - 1 lies in the top 21824 values that 40000 does not divide evenly.
        {40000, {32767, 32767, 0, 9}, 9, 4},
        {1u << 30, {32767, 32767}, (1u << 30) - 1, 2},
        {(1u << 30) + 1, {0, 1, 2}, 32768 + 2, 3},
    };
    for (const Case& c : cases) {
        const std::vector<COVWallpaperPath> candidates =
            c.count <= 40000 ? NumberedCandidates(c.count) : std::vector<COVWallpaperPath>{};
        std::deque<int> draws = c.draws;
        int taken = 0;
        // Hands out the scripted numbers in order and counts them, so each case also checks how
        // many draws were consumed.
        const auto draw = [&] {
            ++taken;
            const int number = draws.front();
            draws.pop_front();
            return number;
        };
        if (candidates.empty()) {
            // Too many to list: the index itself.
            EXPECT_EQ(DrawIndex(c.count, draw), c.index) << c.count;
        } else {
            // Sequence 1 is random, and the empty current wallpaper leaves nothing to exclude.
            EXPECT_EQ(SelectWallpaper(candidates, 1, {}, draw).Path, std::to_string(c.index)) << c.count;
        }
        EXPECT_EQ(taken, c.drawsTaken) << c.count;
    }
}

// A fixed seed keeps the run repeatable. Each quarter of 100000 candidates should get within 4% of
// 100000 of the 400000 picks, that is more than 96000 and fewer than 104000. The highest pick must
// reach the last 100, well above what a single draw of at most 32767 could index.
TEST(SelectWallpaper, RandomSpreadsEvenlyOverALargeList) {
    constexpr size_t kCount = 100000;
    constexpr int kDraws = 400000;
    const std::vector<COVWallpaperPath> candidates = NumberedCandidates(kCount);
    RandomSource random(2026);
    std::vector<int> quarters(4);
    size_t highest = 0;
    for (int i = 0; i < kDraws; ++i) {
        const size_t index =
            std::stoul(SelectWallpaper(candidates, 1, {}, [&] { return random.next(); }).Path);
        // The quarter is index * 4 / kCount; for example index 74999 gives 299996 / 100000 = 2.
        ++quarters[index * 4 / kCount];
        highest = std::max(highest, index);
    }
    for (int drawn : quarters) {
        EXPECT_GT(drawn, kDraws / 4 * 96 / 100);
        EXPECT_LT(drawn, kDraws / 4 * 104 / 100);
    }
    EXPECT_GE(highest, kCount - 100);
}

// The paths are given out of order. After PrepareChange, the job's copy and the live list both
// have b last, after A and a. PrepareChange leaves the host's timer stopped, and FinishChange sets
// it running again.
TEST_F(WallpaperChangerTest, ChangeSortsTheListAndStoresTheWallpaperEvenWhenInstallationFails) {
    db.Categories().push_back({.Name = "b"});
    db.Categories().push_back({.Name = "A"});
    db.Categories().push_back({.Name = "a"});
    db.WallpaperPaths().clear();
    db.WallpaperPaths() = {
        {WPT_File, "b", "/w/b1.png"}, {WPT_File, "A", "/w/A1.png"}, {WPT_File, "a", "/w/a1.png"}};
    ChangeJob job;
    ASSERT_TRUE(changer.PrepareChange(true, job));
    ASSERT_EQ(job.wallpaperPaths.size(), 3u);
    EXPECT_EQ(job.wallpaperPaths[2].Category, "b");
    EXPECT_EQ(db.WallpaperPaths()[2].Category, "b"); // sorted in place
    EXPECT_FALSE(host.timerRunning);
    changer.FinishChange(WallpaperChanger::RunChange(job, clock, host));
    EXPECT_TRUE(host.timerRunning);

    // With the install failing, the change still stores the chosen path, its category and the
    // clock's minute, and keeps the candidate count of 3.
    host.installResult = false;
    Write(settings, kWallpaperSequence, 2);
    db.Changer().CurrentWallpaper = {WPT_File, "A", "/w/A1.png"};
    clock.set(LocalMoment(2027, 1, 2, 3, 4));
    EXPECT_FALSE(changer.ChangeWallpaper(true));
    EXPECT_EQ(Stored(kLastWallpaperPathFile), db.Changer().CurrentWallpaper.Path);
    EXPECT_EQ(Stored(kLastWallpaperPathCategory), db.Changer().CurrentWallpaper.Category);
    EXPECT_EQ(Stored(kLastWallpaperChangeTime), "202701020304");
    EXPECT_EQ(db.Changer().CandidateCount, 3);
}

// An empty list returns false and writes no setting. The timer is stopped once and is running
// again afterwards.
TEST_F(WallpaperChangerTest, EmptyListStoresNothingAndRestartsTheTimer) {
    db.WallpaperPaths().clear();
    EXPECT_FALSE(changer.ChangeWallpaper(true));
    EXPECT_EQ(changer.CandidateCount(), 0);
    EXPECT_EQ(Installs(), 0u);
    EXPECT_EQ(settings.writeCount(), 0);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerStops, 1);
}

// The installed settings take Nature's resize, quality and colour, and the all-categories entry.
// Two effects apply: the one listed with an empty category and the one for "nature". In this case
// Blur comes before Negative.
TEST_F(WallpaperChangerTest, SettingsFollowTheCategoryAndItsBlendMode) {
    COVCategory& nature = db.Categories()[1];
    nature.ResizePosition = RP_Tile;
    nature.ResizeQuality = RQ_KeepPixelAppearance;
    nature.BackgroundColor = "255";
    nature.BlendMode = BM_ApplyBefore;
    db.AddEffect("Negative", "");
    db.AddEffect("Blur", "nature"); // effect categories match without regard to case
    db.Changer().CurrentWallpaper = {WPT_File, "Nature", "/w/a.png"};
    ASSERT_TRUE(changer.RefreshWallpaper());
    const FakeChangeHost::Installation& installed = host.installations.back();
    EXPECT_EQ(installed.source, "/w/a.png");
    EXPECT_EQ(installed.settings.ResizePosition, RP_Tile);
    EXPECT_EQ(installed.settings.ResizeQuality, RQ_KeepPixelAppearance);
    EXPECT_EQ(installed.settings.BackgroundColor, "255");
    EXPECT_EQ(installed.settings.AllCategories, db.Categories()[0]);
    ASSERT_EQ(installed.settings.Effects.size(), 2u);
    EXPECT_EQ(installed.settings.Effects[0].Name, "Blur");
    EXPECT_EQ(installed.settings.Effects[1].Name, "Negative");
    EXPECT_EQ(settings.writeCount(), 0); // a refresh stores nothing

    // A wallpaper whose category is gone keeps the last category values and gets no effects.
    ASSERT_TRUE(changer.SetWallpaper({WPT_File, "Gone", "/w/z.png"}));
    EXPECT_EQ(host.installations.back().settings.ResizePosition, RP_Tile);
    EXPECT_EQ(host.installations.back().settings.BackgroundColor, "255");
    EXPECT_TRUE(host.installations.back().settings.Effects.empty());
    EXPECT_EQ(Stored(kLastWallpaperPathFile), "/w/z.png");
    EXPECT_EQ(Stored(kLastWallpaperPathCategory), "Gone");
}

// InitChanger takes the current wallpaper from the stored last one. CheckScreenSize reports false
// for an unchanged layout. It reports true once the width changes and records the new screen,
// which the next refresh installs with.
TEST_F(WallpaperChangerTest, InitRestoresTheLastWallpaperAndScreenSizeChangesAreNoticed) {
    WriteLastWallpaper(settings, {WPT_File, "Nature", "/w/c.png"});
    host.screen = ScreenLayout::Single(1280, 1024);
    changer.InitChanger();
    EXPECT_EQ(db.Changer().CurrentWallpaper, (COVWallpaperPath{WPT_File, "Nature", "/w/c.png"}));
    EXPECT_FALSE(changer.CheckScreenSize());
    host.screen = ScreenLayout::Single(3840, 1024);
    EXPECT_TRUE(changer.CheckScreenSize());
    EXPECT_EQ(db.Changer().Screen.width(), 3840);
    changer.RefreshWallpaper();
    EXPECT_EQ(host.installations.back().layout, ScreenLayout::Single(3840, 1024));
}

// PrepareChange fills a job the worker owns. RunChange is static, so it touches only the job, the
// clock and the host while the main thread adds categories, paths and effects and re-sorts.
// FinishChange runs on the main thread after the join and restarts the timer. Each of the 10
// rounds installs once.
TEST_F(WallpaperChangerTest, ChangeOnAWorkerThreadWhileTheListsAreEdited) {
    // The worker works on its own copy; the main thread edits the live lists meanwhile.
    for (int round = 0; round < 10; ++round) {
        ChangeJob job;
        ASSERT_TRUE(changer.PrepareChange(true, job));
        ChangeOutcome outcome;
        std::thread worker([&] { outcome = WallpaperChanger::RunChange(std::move(job), clock, host); });
        for (int i = 0; i < 50; ++i) {
            const std::string name = "Edit" + std::to_string(round) + "-" + std::to_string(i);
            db.AddCategory(name);
            db.AddWallpaperPath(WPT_File, name, "/w/" + name + ".png");
            db.AddEffect("Mirror", name);
            db.SortWallpaperPaths();
        }
        worker.join();
        changer.FinishChange(outcome);
        EXPECT_TRUE(outcome.selected);
        EXPECT_TRUE(host.timerRunning);
    }
    EXPECT_EQ(Installs(), 10u);
}

// Lists the source of each monitor's picture in installation order.
std::vector<std::string> Sources(const FakeChangeHost::Installation& installation) {
    std::vector<std::string> sources;
    for (const MonitorPicture& picture : installation.pictures)
        sources.push_back(picture.source);
    return sources;
}

// Monitor C lies left of the origin, at a negative x.
ScreenLayout ThreeMonitors() {
    return ScreenLayout{
        {{"A", {0, 0, 1920, 1080}}, {"B", {1920, 0, 1280, 1024}}, {"C", {-800, 0, 800, 600}}}};
}

// sequence is the stored sequence setting, numbers are the scripted draws, and first and second
// are the expected per-monitor sources for two changes in a row.
struct MonitorModeCase {
    int32_t sequence;
    std::vector<int> numbers;               // the selection's draws
    std::vector<std::string> first, second; // two changes in a row
};

// Ascending gives a, b, c and then starts the next change from b. For random, each draw is taken
// modulo the pictures not yet used on this change. The first change goes 4 % 3 = 1 for b, 2 % 2 =
// 0 of {a, c} for a, and 2 % 1 = 0 for c. The second goes 9 % 3 = 0 for a, 0 % 2 = 0 of {b, c} for
// b, and then c. That makes six draws in all.
TEST_F(WallpaperChangerTest, AWallpaperOfItsOwnOnEachMonitorIsDrawnInTurnAndTheFirstIsStored) {
    // Candidates in order: a, b, c. A random draw is among the pictures no monitor before shows.
    const MonitorModeCase cases[] = {
        {2, {}, {"/w/a.png", "/w/b.png", "/w/c.png"}, {"/w/b.png", "/w/c.png", "/w/a.png"}},
        {3, {}, {"/w/a.png", "/w/c.png", "/w/b.png"}, {"/w/c.png", "/w/b.png", "/w/a.png"}},
        {1, {4, 2, 2, 9, 0, 1}, {"/w/b.png", "/w/a.png", "/w/c.png"}, {"/w/a.png", "/w/b.png", "/w/c.png"}},
    };
    Write(settings, kMonitorMode, 1);
    host.screen = ThreeMonitors();
    changer.InitChanger();
    for (const MonitorModeCase& c : cases) {
        SCOPED_TRACE(c.sequence);
        Write(settings, kWallpaperSequence, c.sequence);
        db.Changer().CurrentWallpaper = {};
        host.numbers.assign(c.numbers.begin(), c.numbers.end());
        host.draws = 0;
        for (const auto& expected : {c.first, c.second}) {
            ASSERT_TRUE(changer.ChangeWallpaper(true));
            EXPECT_EQ(Sources(host.installations.back()), expected);
            EXPECT_EQ(host.installations.back().layout, ThreeMonitors());
            EXPECT_EQ(Stored(kLastWallpaperPathFile), expected[0]);
            EXPECT_EQ(db.Changer().CurrentWallpaper.Path, expected[0]);
        }
        EXPECT_EQ(host.draws, c.sequence == 1 ? 6 : 0);
    }

    // The files of these paths do not exist, so a refresh draws each other monitor's wallpaper anew
    // by the sequence (random here), and a monitor plugged in since gets one too; with four monitors
    // and three pictures, one picture is shown twice. (A refresh that keeps each monitor's wallpaper
    // is in monitorwallpapers_test.cpp, with real files.)
    host.numbers = {1, 2};
    // The first monitor keeps a. Then 1 % 2 = 1 of {b, c} gives c, and 2 % 1 = 0 gives b.
    ASSERT_TRUE(changer.RefreshWallpaper());
    EXPECT_EQ(Sources(host.installations.back()),
              (std::vector<std::string>{"/w/a.png", "/w/c.png", "/w/b.png"}));
    host.screen.monitors.push_back({"D", {0, 1080, 640, 480}});
    EXPECT_TRUE(changer.CheckScreenSize());
    host.numbers = {0, 1, 2};
    // The first monitor keeps a. Then 0 % 2 of {b, c} gives b and 1 % 1 gives c. With every
    // picture used, D draws from all three: 2 % 3 = 2 gives c.
    ASSERT_TRUE(changer.RefreshWallpaper());
    EXPECT_EQ(Sources(host.installations.back()),
              (std::vector<std::string>{"/w/a.png", "/w/b.png", "/w/c.png", "/w/c.png"}));
    EXPECT_EQ(host.installations.back().layout, host.screen);
}

// Without monitor mode, only the first scripted number is used: 4 % 3 = 1 gives b. One picture is
// installed for the whole three-monitor layout, and no per-monitor wallpapers are kept.
TEST_F(WallpaperChangerTest, TheSameWallpaperEverywhereIsOneDrawAndOnePicture) {
    host.screen = ThreeMonitors();
    changer.InitChanger();
    host.numbers = {4, 2, 2};
    ASSERT_TRUE(changer.ChangeWallpaper(true));
    EXPECT_EQ(host.draws, 1);
    EXPECT_EQ(Sources(host.installations.back()), std::vector<std::string>{"/w/b.png"});
    EXPECT_EQ(host.installations.back().layout, ThreeMonitors());
    EXPECT_TRUE(db.Changer().MonitorWallpapers.empty());
}

// City sorts before Nature, so ascending from an empty current gives z, a, b. Each picture carries
// the resize position and colour of its own path's category.
TEST_F(WallpaperChangerTest, EachMonitorsWallpaperIsComposedWithItsOwnCategorysSettings) {
    ASSERT_TRUE(db.AddCategory("City"));
    for (COVCategory& category : db.Categories()) {
        if (category.Name == "City") {
            category.ResizePosition = RP_Tile;
            category.BackgroundColor = "255";
        } else if (category.Name == "Nature") {
            category.ResizePosition = RP_Stretch;
            category.BackgroundColor = "16711680";
        }
    }
    db.AddWallpaperPath(WPT_File, "City", "/w/z.png"); // sorts first: City before Nature
    Write(settings, kMonitorMode, 1);
    Write(settings, kWallpaperSequence, 2);
    host.screen = ThreeMonitors();
    changer.InitChanger();
    ASSERT_TRUE(changer.ChangeWallpaper(true));
    const std::vector<MonitorPicture>& pictures = host.installations.back().pictures;
    ASSERT_EQ(Sources(host.installations.back()),
              (std::vector<std::string>{"/w/z.png", "/w/a.png", "/w/b.png"}));
    EXPECT_EQ(pictures[0].settings.ResizePosition, RP_Tile);
    EXPECT_EQ(pictures[0].settings.BackgroundColor, "255");
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].settings.ResizePosition, RP_Stretch);
        EXPECT_EQ(pictures[i].settings.BackgroundColor, "16711680");
    }
}

} // namespace
