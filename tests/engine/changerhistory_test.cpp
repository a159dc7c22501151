// The changer's history ("Previous Wallpaper") and shuffle deck against a real collection: a profile
// in a temporary data folder, picture files on disk, the files the changer keeps beside the data
// files. A restart or a separate command-line run is a new database and changer on the same folders.

#include "datafilenames.h"
#include "randomsource.h"
#include "realcollection.h"
#include "shuffledeck.h"
#include "wallpaperhistory.h"

#include <algorithm>

namespace {

using ChangerHistoryTest = RealCollectionTest;

TEST_F(ChangerHistoryTest, PreviousGoesBackOneChangeAtATimeAndTheSequenceGoesOnFromThere) {
    auto run = Start();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    EXPECT_EQ(Current(*run), Picture("d"));

    for (const char* back : {"c", "b", "a"}) {
        ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown) << back;
        EXPECT_EQ(Current(*run), Picture(back));
        EXPECT_EQ(host.installations.back().source, Picture(back));
        EXPECT_EQ(Read(settings, kLastWallpaperPathFile), Picture(back));
        EXPECT_EQ(Read(settings, kLastWallpaperPathCategory), "Nature");
    }
    const size_t installs = host.installations.size();
    EXPECT_EQ(run->changer->PreviousWallpaper(), PreviousResult::NoPrevious);
    EXPECT_EQ(host.installations.size(), installs);
    EXPECT_EQ(Current(*run), Picture("a"));

    // A change goes on from the wallpaper gone back to; going back from it returns there.
    ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    EXPECT_EQ(Current(*run), Picture("b"));
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(Current(*run), Picture("a"));
}

TEST_F(ChangerHistoryTest, TheHistoryOutlivesARestartKeepsFiftyAndSkipsFilesThatAreGone) {
    {
        auto run = Start();
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    }
    WallpaperHistory stored(ProfileFile(kHistoryFile).string());
    ASSERT_EQ(stored.Entries().size(), WallpaperHistory::kMaxEntries);
    // Changes 11 to 60 are kept: change n showed picture (n - 1) % 7.
    EXPECT_EQ(stored.Entries().front().front().wallpaper.Path, Picture(std::string(1, char('a' + 10 % 7))));
    EXPECT_EQ(stored.Entries().back().front().wallpaper.Path, Picture(std::string(1, char('a' + 59 % 7))));

    // Started again on the last wallpaper (d): b and c are deleted, so back from d is a.
    fs::remove(Picture("b"));
    fs::remove(Picture("c"));
    auto run = Start();
    EXPECT_EQ(Current(*run), Picture("d"));
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(Current(*run), Picture("a"));
    EXPECT_EQ(WallpaperHistory(ProfileFile(kHistoryFile).string()).Entries().back().front().wallpaper.Path,
              Picture("a"));
}

TEST_F(ChangerHistoryTest, ADamagedOrMissingHistoryIsEmptyAndNeverBlocksAChange) {
    const std::string damaged[] = {"garbage", "Orviascape wallpaper history 1\nmonitor\tNature\n",
                                   "Orviascape wallpaper history 1\n\tNature\t/x.png"};
    for (const std::string& text : damaged) {
        WriteFileBytes(ProfileFile(kHistoryFile), text);
        auto run = Start();
        EXPECT_EQ(run->changer->PreviousWallpaper(), PreviousResult::NoPrevious) << text;
        ASSERT_TRUE(run->changer->ChangeWallpaper(true)) << text;
        ASSERT_TRUE(run->changer->ChangeWallpaper(true)) << text;
        EXPECT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown) << text;
    }
    fs::remove(ProfileFile(kHistoryFile));
    auto run = Start();
    EXPECT_EQ(run->changer->PreviousWallpaper(), PreviousResult::NoPrevious);
}

// An entry holds at most the 16 monitors the program keeps wallpapers for: a longer line, up to a
// hostile one of megabytes of empty fields, is left out as damaged and read no further.
TEST_F(ChangerHistoryTest, ALineOfMoreMonitorsThanTheProgramKeepsIsLeftOut) {
    const auto line = [](size_t monitors) {
        std::string text;
        for (size_t i = 0; i < monitors; ++i)
            text += (i ? "\t" : "") + ("M" + std::to_string(i)) + "\tNature\t/p" + std::to_string(i) + ".png";
        return text + "\n";
    };
    const struct {
        std::string line;
        size_t monitors; // 0: left out
    } cases[] = {{line(1), 1},
                 {line(16), 16},
                 {line(17), 0},
                 {std::string((3 << 20) + 2, '\t') + "\n", 0},
                 {line(2), 2}};
    std::string text = "Orviascape wallpaper history 1\n";
    std::vector<size_t> kept;
    for (const auto& c : cases) {
        text += c.line;
        if (c.monitors)
            kept.push_back(c.monitors);
    }
    WriteFileBytes(ProfileFile(kHistoryFile), text);
    const WallpaperHistory history(ProfileFile(kHistoryFile).string());
    std::vector<size_t> read;
    for (const ShownSet& entry : history.Entries())
        read.push_back(entry.size());
    EXPECT_EQ(read, kept);
}

TEST_F(ChangerHistoryTest, EachProfileHasAHistoryOfItsOwn) {
    {
        auto run = Start();
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
        ASSERT_TRUE(run->database.AddProfile("Summer"));
        ASSERT_TRUE(run->database.SetCurrentProfile("Summer", settings));
        ASSERT_TRUE(run->database.AddCategory("Nature"));
        ASSERT_TRUE(run->database.AddWallpaperPath(WPT_File, "Nature", Picture("g")));
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
        EXPECT_EQ(run->changer->PreviousWallpaper(), PreviousResult::NoPrevious);
    }
    EXPECT_EQ(WallpaperHistory(ProfileFile(kHistoryFile, "Summer").string()).Entries().size(), 1u);
    Write(settings, kCurrentUserProfile, "Default");
    auto run = Start();
    EXPECT_EQ(Current(*run), Picture("g"));
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(Current(*run), Picture("b")); // Default's last, as g was never shown in Default
}

TEST_F(ChangerHistoryTest, AWallpaperThatCouldNotBeShownIsNotRecorded) {
    auto run = Start();
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // a
    host.installResult = false;
    EXPECT_FALSE(run->changer->ChangeWallpaper(true)); // b, stored but not shown
    host.installResult = true;
    EXPECT_EQ(Current(*run), Picture("b"));
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(Current(*run), Picture("a"));
    // A wallpaper chosen by hand is recorded as a change is.
    ASSERT_TRUE(run->changer->SetWallpaper({WPT_File, "Nature", Picture("f")}));
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // g
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    EXPECT_EQ(Current(*run), Picture("f"));
}

TEST_F(ChangerHistoryTest, GoingBackRestoresEachMonitorsWallpaper) {
    Write(settings, kMonitorMode, 1);
    host.screen = ScreenLayout{{{"DP-1", {0, 0, 1920, 1080}}, {"HDMI-1", {1920, 0, 1280, 1024}}}};
    auto run = Start();
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // a, b
    ASSERT_TRUE(run->changer->ChangeWallpaper(true)); // b, c
    const ShownSet recorded = WallpaperHistory(ProfileFile(kHistoryFile).string()).Entries().front();
    EXPECT_EQ(recorded, (ShownSet{{"DP-1", {WPT_File, "Nature", Picture("a")}},
                                  {"HDMI-1", {WPT_File, "Nature", Picture("b")}}}));
    ASSERT_EQ(run->changer->PreviousWallpaper(), PreviousResult::Shown);
    std::vector<std::string> sources;
    for (const MonitorPicture& picture : host.installations.back().pictures)
        sources.push_back(picture.source);
    EXPECT_EQ(sources, (std::vector<std::string>{Picture("a"), Picture("b")}));
}

TEST_F(ChangerHistoryTest, ShuffledChangesInSeparateRunsShowEachOnceBeforeAnyRepeats) {
    Write(settings, kWallpaperSequence, 4);
    RandomSource random(2026);
    for (int i = 0; i < 1000; ++i)
        host.numbers.push_back(random.next());
    std::vector<std::string> shown;
    for (int change = 0; change < 14; ++change) {
        auto run = Start(); // a separate command-line run each time
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
        shown.push_back(Current(*run));
    }
    for (size_t start : {0u, 7u}) {
        std::vector<std::string> round(shown.begin() + start, shown.begin() + start + 7);
        std::sort(round.begin(), round.end());
        EXPECT_EQ(std::unique(round.begin(), round.end()) - round.begin(), 7) << "round from " << start;
    }
    EXPECT_NE(shown[6], shown[7]);
    const ShuffleDeck deck = ReadShuffleDeck(ProfileFile(kShuffleDeckFile).string());
    EXPECT_TRUE(deck.rest.empty());
    EXPECT_EQ(deck.dealt.size(), 7u);

    // A picture added to the folder joins the deck under way.
    auto run = Start();
    ASSERT_TRUE(run->changer->ChangeWallpaper(true));
    WriteFileBytes(Picture("h"), "new");
    std::vector<std::string> round{Current(*run)};
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(run->changer->ChangeWallpaper(true));
        round.push_back(Current(*run));
    }
    std::sort(round.begin(), round.end());
    EXPECT_EQ(std::unique(round.begin(), round.end()) - round.begin(), 8);
    EXPECT_TRUE(std::binary_search(round.begin(), round.end(), Picture("h")));
}

} // namespace
