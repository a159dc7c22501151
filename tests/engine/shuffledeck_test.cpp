// The shuffle sequence's deck on its own: dealing, following the candidates, and its file.

#include "shuffledeck.h"

#include "randomsource.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

std::vector<COVWallpaperPath> Candidates(std::initializer_list<const char*> names) {
    std::vector<COVWallpaperPath> candidates;
    for (const char* name : names)
        candidates.push_back({WPT_File, "Nature", std::string("/w/") + name});
    return candidates;
}

std::vector<std::string> Paths(const std::vector<COVWallpaperPath>& wallpapers) {
    std::vector<std::string> paths;
    for (const COVWallpaperPath& wallpaper : wallpapers)
        paths.push_back(wallpaper.Path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ShuffleDeckTest : public ::testing::TestWithParam<uint32_t> {
protected:
    ShuffleDeckTest() : random(GetParam()) {}

    COVWallpaperPath Deal(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates) {
        last = DealWallpaper(deck, candidates, last, [this] { return random.next(); });
        return last;
    }

    RandomSource random;
    COVWallpaperPath last;
};

TEST_P(ShuffleDeckTest, EachRoundIsAPermutationAndANewDeckNeverRepeatsTheLastShown) {
    const auto candidates = Candidates({"a", "b", "c", "d", "e", "f", "g"});
    ShuffleDeck deck;
    std::map<std::string, int> shown;
    std::vector<COVWallpaperPath> round;
    std::vector<std::vector<std::string>> orders;
    for (int change = 1; change <= 70; ++change) {
        const COVWallpaperPath previous = last;
        const COVWallpaperPath dealt = Deal(deck, candidates);
        EXPECT_NE(dealt.Path, previous.Path) << "change " << change; // never twice in a row
        ++shown[dealt.Path];
        round.push_back(dealt);
        if (round.size() == 7) {
            EXPECT_EQ(Paths(round), Paths(candidates)) << "round ending at change " << change;
            std::vector<std::string> order;
            for (const COVWallpaperPath& w : round)
                order.push_back(w.Path);
            orders.push_back(order);
            round.clear();
        }
        if (change == 14) {
            for (const COVWallpaperPath& candidate : candidates)
                EXPECT_EQ(shown[candidate.Path], 2) << candidate.Path;
        }
    }
    // The rounds are shuffled, not dealt in one fixed order.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 5);
}

TEST_P(ShuffleDeckTest, AddedWallpapersAreShuffledInAndRemovedOnesLeave) {
    auto candidates = Candidates({"a", "b", "c", "d", "e"});
    ShuffleDeck deck;
    std::vector<COVWallpaperPath> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.push_back(Deal(deck, candidates));
    // One of the two left is removed, one dealt already is removed, and "x" is added.
    const std::string leftOut = deck.rest.front().Path;
    const std::string keptLeft = deck.rest.back().Path;
    const std::string dealtGone = firstThree.front().Path;
    std::erase_if(candidates,
                  [&](const COVWallpaperPath& c) { return c.Path == leftOut || c.Path == dealtGone; });
    candidates.push_back({WPT_File, "Nature", "/w/x"});

    std::vector<COVWallpaperPath> rest;
    rest.push_back(Deal(deck, candidates));
    rest.push_back(Deal(deck, candidates));
    EXPECT_EQ(Paths(rest), (std::vector<std::string>{keptLeft, "/w/x"}));
    // The next deck holds the four candidates of now, once each.
    std::vector<COVWallpaperPath> next;
    for (int i = 0; i < 4; ++i)
        next.push_back(Deal(deck, candidates));
    EXPECT_EQ(Paths(next), Paths(candidates));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShuffleDeckTest, ::testing::Values(1u, 7u, 1234u, 99991u));

TEST(ShuffleDeck, OneCandidateIsDealtEveryTimeAndNoneGivesNothing) {
    const auto one = Candidates({"only"});
    ShuffleDeck deck;
    COVWallpaperPath current;
    for (int i = 0; i < 4; ++i) {
        current = DealWallpaper(deck, one, current, [] { return 0; });
        EXPECT_EQ(current.Path, "/w/only");
    }
    EXPECT_TRUE(DealWallpaper(deck, {}, current, [] { return 0; }).Path.empty());
}

TEST(ShuffleDeck, ADeckOfTheSameFileTwiceHoldsItOnce) {
    auto twice = Candidates({"a", "a", "b"});
    ShuffleDeck deck;
    COVWallpaperPath current;
    current = DealWallpaper(deck, twice, current, [] { return 0; });
    EXPECT_EQ(deck.rest.size() + deck.dealt.size(), 2u);
}

TEST(ShuffleDeck, TheFileKeepsTheDeckAndAnythingDamagedReadsAsUsedUp) {
    TempDir dir;
    const std::string path = (dir / "ShuffleDeck.txt").string();
    ShuffleDeck deck;
    deck.rest = {{WPT_File, "Tab\there", "/w/line\nfeed.png"}, {WPT_File, "", "/w/back\\slash.png"}};
    deck.dealt = {{WPT_File, "Nature", "/w/a.png"}};
    ASSERT_TRUE(WriteShuffleDeck(path, deck));
    EXPECT_EQ(ReadShuffleDeck(path), deck);
    EXPECT_EQ(ReadShuffleDeck((dir / "missing.txt").string()), ShuffleDeck{});

    const std::string damaged[] = {
        "",
        "Orviascape shuffle deck 2\nnext\tNature\t/w/a.png\n",
        "Orviascape shuffle deck 1\nnext\tNature\n",
        "Orviascape shuffle deck 1\nlater\tNature\t/w/a.png\n",
        "Orviascape shuffle deck 1\nnext\tNature\t/w/a\\q.png\n",
        "Orviascape shuffle deck 1\nnext\tNature\t/w/a.png", // cut short
    };
    for (const std::string& text : damaged) {
        WriteFileBytes(path, text);
        EXPECT_EQ(ReadShuffleDeck(path), ShuffleDeck{}) << text;
    }
}

} // namespace
