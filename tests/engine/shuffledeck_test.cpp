// The shuffle sequence's deck on its own: dealing, following the candidates, and its file.

#include "shuffledeck.h"

#include "randomsource.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Cards of type WPT_File in the order given, each with "Nature" as its second field and the path
// /w/ followed by the name.
std::vector<COVWallpaperPath> Candidates(std::initializer_list<const char*> names) {
    std::vector<COVWallpaperPath> candidates;
    for (const char* name : names)
        candidates.push_back({WPT_File, "Nature", std::string("/w/") + name});
    return candidates;
}

// Sorted paths, duplicates kept, so two card lists compare as multisets whatever order they were
// dealt in.
std::vector<std::string> Paths(const std::vector<COVWallpaperPath>& wallpapers) {
    std::vector<std::string> paths;
    for (const COVWallpaperPath& wallpaper : wallpapers)
        paths.push_back(wallpaper.Path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Each test runs under every seed listed at INSTANTIATE_TEST_SUITE_P. The draws passed to
// DealWallpaper come from a RandomSource with that seed.
class ShuffleDeckTest : public ::testing::TestWithParam<uint32_t> {
protected:
    ShuffleDeckTest() : random(GetParam()) {}

    // Feeds the previously dealt card back in as the one now shown, so DealWallpaper can avoid
    // repeating it. last starts default-constructed.
    COVWallpaperPath Deal(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates) {
        last = DealWallpaper(deck, candidates, last, [this] { return random.next(); });
        return last;
    }

    RandomSource random;
    COVWallpaperPath last;
};

// Seven candidates over 70 changes make ten full rounds. Each group of seven deals must hold every
// candidate once, and after 14 deals every candidate has been shown twice. No deal may equal the
// one before it, even where one round ends and the next begins.
TEST_P(ShuffleDeckTest, EachRoundIsAPermutationAndANewDeckNeverRepeatsTheLastShown) {
    const auto candidates = Candidates({"a", "b", "c", "d", "e", "f", "g"});
    ShuffleDeck deck;
    std::map<std::string, int> shown;
    std::vector<COVWallpaperPath> round;
    std::vector<std::vector<std::string>> orders;
    for (int change = 1; change <= 70; ++change) {
        const COVWallpaperPath previous = last;
        const COVWallpaperPath dealt = Deal(deck, candidates);
        // The first deal is compared against the default card's path.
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
    // After sorting, std::unique leaves one copy of each distinct order; more than 5 of the 10
    // rounds must differ.
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 5);
}

// After three of five deals, two cards stay in deck.rest. One of them and one dealt card are
// removed, and /w/x is added. The next two deals must then be the kept card and /w/x, so the new
// card joins the current round and the removed ones are not dealt. The four deals after that form
// a new round over the four current candidates.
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

// With one candidate the no-repeat rule cannot hold, so that card is dealt each time. An empty
// candidate list gives a card with an empty path.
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
    // The repeated /w/a counts once across the two lists.
    EXPECT_EQ(deck.rest.size() + deck.dealt.size(), 2u);
}

// Writing and reading back keeps the deck field for field, including a tab, a newline and a
// backslash inside fields and an empty second field. A missing file reads as an empty deck.
TEST(ShuffleDeck, TheFileKeepsTheDeckAndADamagedOneIsReadAsFarAsItIsSound) {
    TempDir dir;
    const std::string path = (dir / "ShuffleDeck.txt").string();
    ShuffleDeck deck;
    deck.rest = {{WPT_File, "Tab\there", "/w/line\nfeed.png"}, {WPT_File, "", "/w/back\\slash.png"}};
    deck.dealt = {{WPT_File, "Nature", "/w/a.png"}};
    ASSERT_TRUE(WriteShuffleDeck(path, deck));
    EXPECT_EQ(ReadShuffleDeck(path), deck);
    EXPECT_EQ(ReadShuffleDeck((dir / "missing.txt").string()), ShuffleDeck{});

    // Each pair is file text and the paths expected in rest. An empty file and a header naming
    // version 2 give nothing. Four things each end the read, keeping the cards before them: a line
    // short of a field, an unknown tag, a backslash followed by q, and a last line without its
    // newline.
    const std::pair<std::string, std::vector<std::string>> damaged[] = {
        {"", {}},
        {"Orviascape shuffle deck 2\nnext\tNature\t/w/a.png\n", {}},
        {"Orviascape shuffle deck 1\nnext\tNature\t/w/a.png\nnext\tNature\n", {"/w/a.png"}},
        {"Orviascape shuffle deck "
         "1\nnext\tNature\t/w/a.png\nlater\tNature\t/w/b.png\nnext\tNature\t/w/c.png\n",
         {"/w/a.png"}},
        {"Orviascape shuffle deck 1\nnext\tNature\t/w/a.png\nnext\tNature\t/w/b\\q.png\n", {"/w/a.png"}},
        {"Orviascape shuffle deck 1\nnext\tNature\t/w/a.png\nnext\tNature\t/w/b.png",
         {"/w/a.png"}}, // cut short
    };
    for (const auto& [text, rest] : damaged) {
        WriteFileBytes(path, text);
        std::vector<std::string> read;
        for (const COVWallpaperPath& card : ReadShuffleDeck(path).rest)
            read.push_back(card.Path);
        EXPECT_EQ(read, rest) << text;
    }
}

// A million cards with 110-byte paths, one in three dealt, must survive a write and a whole read
// in order.
TEST(ShuffleDeck, AMillionCardsAreWrittenAndReadBackWhole) {
    TempDir dir;
    const std::string path = (dir / "ShuffleDeck.txt").string();
    ShuffleDeck deck;
    const std::string folder = "/home/someone/Pictures/A rather long folder name for holiday photos/2026/";
    for (int i = 0; i < 1'000'000; ++i) {
        std::string name = std::to_string(i) + ".jpg";
        // Pads with x so every path is exactly 110 characters; the number at its end keeps each
        // path distinct.
        std::string card = folder + std::string(110 - folder.size() - name.size(), 'x') + name;
        (i % 3 == 0 ? deck.dealt : deck.rest).push_back({WPT_File, "Holidays", std::move(card)});
    }
    ASSERT_EQ(deck.rest.front().Path.size(), 110u);
    ASSERT_TRUE(WriteShuffleDeck(path, deck));
    // The paths alone come to 1,000,000 * 110 = 110,000,000 bytes.
    EXPECT_GT(fs::file_size(path), 110'000'000u);
    const ShuffleDeck read = ReadShuffleDeck(path);
    EXPECT_EQ(read.rest.size(), deck.rest.size());
    EXPECT_EQ(read, deck);
}

// Read with candidates, the deck keeps only cards among them. The 200,000 numbered cards go, and
// /w/b, which appears twice, stays once.
TEST(ShuffleDeck, ReadForCandidatesTheDeckHoldsNoMoreThanThem) {
    TempDir dir;
    const std::string path = (dir / "ShuffleDeck.txt").string();
    // A large deck of cards that are not candidates, around the two that are.
    std::string text = "Orviascape shuffle deck 1\nnext\t\t/w/b\n";
    for (int i = 0; i < 200'000; ++i)
        text += "next\t\t" + std::to_string(i) + "\n";
    // Lines tagged dealt go to deck.dealt and lines tagged next go to deck.rest.
    text += "dealt\t\t/w/a\nnext\t\t/w/b\n";
    WriteFileBytes(path, text);
    const std::vector<COVWallpaperPath> candidates = {{WPT_File, "", "/w/a"}, {WPT_File, "", "/w/b"}};
    const ShuffleDeck deck = ReadShuffleDeck(path, &candidates);
    EXPECT_EQ(deck.rest, (std::vector<COVWallpaperPath>{{WPT_File, "", "/w/b"}}));
    EXPECT_EQ(deck.dealt, (std::vector<COVWallpaperPath>{{WPT_File, "", "/w/a"}}));
}

// After the first save, later saves of the same deck must leave the deck file's bytes and inode
// unchanged. Each deal is kept in the journal file kShuffleDeckJournalFile in the same folder. A
// read with candidates must apply the journal, leaving three, two, then one card.
TEST(ShuffleDeck, ADealIsKeptInTheJournalWithoutWritingTheDeckAgain) {
    TempDir dir;
    const std::string path = (dir / "ShuffleDeck.txt").string();
    const auto candidates = Candidates({"a", "b", "c", "d"});
    ShuffleDeck deck;
    // The first deal from a new deck of four leaves three in rest.
    COVWallpaperPath current = DealWallpaper(deck, candidates, {}, [] { return 7; });
    ASSERT_TRUE(SaveShuffleDeck(path, deck));
    const std::string written = ReadFileBytes(path);
    // The deck file's inode number; an unchanged one shows the file was not replaced by another.
    const auto inode = [&] {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_ino;
    };
    const auto before = inode();

    std::vector<std::string> shown{current.Path};
    for (int change = 0; change < 3; ++change) {
        ShuffleDeck kept = ReadShuffleDeck(path, &candidates);
        EXPECT_EQ(kept.rest.size(), 3u - change);
        current = DealWallpaper(kept, candidates, current, [] { return 7; });
        shown.push_back(current.Path);
        ASSERT_TRUE(SaveShuffleDeck(path, kept));
        EXPECT_EQ(ReadFileBytes(path), written);
        EXPECT_EQ(inode(), before);
    }
    // Four deals over four candidates show each one once.
    EXPECT_EQ(Paths(Candidates({"a", "b", "c", "d"})), [&] {
        std::sort(shown.begin(), shown.end());
        return shown;
    }());
    // The deck file alone, as a program without the journal reads it, is still a whole deck.
    fs::remove(dir / kShuffleDeckJournalFile);
    // Without the journal, the deck file still holds the state of the first save, with three cards
    // left.
    EXPECT_EQ(ReadShuffleDeck(path, &candidates).rest.size(), 3u);
}

// Changes dealt from a deck file read only as far as dealing needs, and the same changes dealt from
// a copy of it read whole (without the candidates), give the same wallpapers and leave the same deck,
// through the journal's compaction, the end of a round, a fit found far into the deck and a changed
// candidate list.
TEST(ShuffleDeck, DealingFromTheStartOfTheFileGoesOnAsFromTheWholeFile) {
    struct Case {
        const char* name;
        int cards;
        int changes;
        int dealsPerChange;
        // Only every this many cards fits; 0 for no fit.
        int fitEvery;
        // The change before which one card leaves the candidates and a new one joins; 0 for none.
        int candidatesChangeAt;
    };
    // four monitors deals four times per change over 1100 cards, a rare fit lets 6 of 600 cards
    // fit, and changed candidates swaps one candidate at change 50.
    const Case cases[] = {{"one deal a change", 200, 250, 1, 0, 0},
                          {"four monitors", 1100, 290, 4, 0, 0},
                          {"a rare fit", 600, 60, 1, 100, 0},
                          {"changed candidates", 300, 120, 1, 0, 50}};
    // Two deck files sit in separate folders: part is read with the candidates, whole is read
    // fully. Both draw from a RandomSource seeded 5 in the same order, so any difference comes
    // from the reading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir / "part");
        fs::create_directories(dir / "whole");
        const std::string part = (dir / "part/ShuffleDeck.txt").string();
        const std::string whole = (dir / "whole/ShuffleDeck.txt").string();
        std::vector<COVWallpaperPath> candidates;
        for (int i = 0; i < c.cards; ++i)
            candidates.push_back({WPT_File, "Nature", "/w/" + std::to_string(i) + ".jpg"});
        // The card number is parsed after "/w/": "/w/300.jpg" gives 300, which fits when fitEvery
        // is 100.
        const CandidateFit fits = c.fitEvery == 0 ? CandidateFit() : [&](const COVWallpaperPath& card) {
            return std::stoi(card.Path.substr(3)) % c.fitEvery == 0;
        };
        RandomSource partDraws(5), wholeDraws(5);
        COVWallpaperPath partCurrent, wholeCurrent;
        int readInPart = 0;
        for (int change = 1; change <= c.changes; ++change) {
            if (change == c.candidatesChangeAt) {
                // Removes /w/7.jpg, the eighth card, and adds /w/new.jpg at the end.
                candidates.erase(candidates.begin() + 7);
                candidates.push_back({WPT_File, "Nature", "/w/new.jpg"});
            }
            ShuffleDeck partDeck = ReadShuffleDeck(part, &candidates);
            ShuffleDeck wholeDeck = ReadShuffleDeck(whole);
            const size_t left = wholeDeck.rest.size();
            // Counted when the read with candidates holds fewer rest cards than the full read.
            readInPart += partDeck.rest.size() < left;
            for (int deal = 0; deal < c.dealsPerChange; ++deal) {
                partCurrent = DealWallpaper(
                    partDeck, candidates, partCurrent, [&] { return partDraws.next(); }, fits);
                wholeCurrent = DealWallpaper(
                    wholeDeck, candidates, wholeCurrent, [&] { return wholeDraws.next(); }, fits);
                // Both decks must deal the same card at every deal.
                ASSERT_EQ(partCurrent, wholeCurrent) << "change " << change;
            }
            ASSERT_TRUE(SaveShuffleDeck(part, partDeck));
            ASSERT_TRUE(SaveShuffleDeck(whole, wholeDeck));
            // Read whole, the two saved states must be equal after every change.
            ASSERT_EQ(ReadShuffleDeck(part), ReadShuffleDeck(whole)) << "change " << change;
            if (change == c.candidatesChangeAt) {
                const ShuffleDeck read = ReadShuffleDeck(part);
                const auto holds = [&](const std::vector<COVWallpaperPath>& cards, const char* path) {
                    return std::any_of(cards.begin(), cards.end(),
                                       [&](const COVWallpaperPath& card) { return card.Path == path; });
                };
                // The new card has joined the deck and the removed one has left it.
                EXPECT_TRUE(holds(read.rest, "/w/new.jpg") || holds(read.dealt, "/w/new.jpg"));
                EXPECT_FALSE(holds(read.rest, "/w/7.jpg") || holds(read.dealt, "/w/7.jpg"));
            }
        }
        // Most changes read only the start of the deck.
        EXPECT_GT(readInPart, c.changes / 2);
    }
}

TEST(ShuffleDeck, AFailedSaveNamesTheFileAndTheReason) {
    TempDir dir;
    // A folder where the deck file should be: it cannot be replaced.
    const std::string path = (dir / "ShuffleDeck.txt").string();
    fs::create_directory(path);
    ShuffleDeck deck;
    DealWallpaper(deck, Candidates({"a", "b"}), {}, [] { return 3; });
    std::string failure;
    EXPECT_FALSE(SaveShuffleDeck(path, deck, &failure));
    // The failure text must be the path, a colon, and the system's text for the error.
    EXPECT_EQ(failure, path + ": Is a directory");
}

// A card that counts how often cards are moved or copied.
struct CountingCard {
    // One counter shared by all cards; building a card from an int is not counted.
    static inline size_t moves = 0;
    int value = 0;
    CountingCard(int v) : value(v) {}
    CountingCard(const CountingCard& other) : value(other.value) { ++moves; }
    CountingCard(CountingCard&& other) noexcept : value(other.value) { ++moves; }
    CountingCard& operator=(const CountingCard& other) {
        value = other.value;
        ++moves;
        return *this;
    }
    CountingCard& operator=(CountingCard&& other) noexcept {
        value = other.value;
        ++moves;
        return *this;
    }
};

// ShuffleInto must cost at most five moves per card in total. This holds for 100 own cards with
// 50,000 added as well as for equal sizes, so the work grows with the total number of cards rather
// than with their product. Own cards are numbered from 0 upward and added ones are negative, so
// the order of the deck's own cards can be checked.
TEST(ShuffleDeck, ShufflingCardsInMovesEachCardAFewTimesHoweverManyAreAdded) {
    RandomSource random(5);
    const std::function<int()> draw = [&] { return random.next(); };
    for (const auto& [deckSize, addedSize] : {std::pair{10, 10}, {20'000, 20'000}, {100, 50'000}}) {
        std::vector<CountingCard> rest, added;
        rest.reserve(static_cast<size_t>(deckSize));
        added.reserve(static_cast<size_t>(addedSize));
        for (int i = 0; i < deckSize; ++i)
            rest.emplace_back(i);
        for (int i = 0; i < addedSize; ++i)
            added.emplace_back(-1 - i);
        // Reset after building, so only ShuffleInto's moves count.
        CountingCard::moves = 0;
        ShuffleInto(rest, std::move(added), draw);
        const size_t cards = static_cast<size_t>(deckSize + addedSize);
        EXPECT_LE(CountingCard::moves, 5 * cards) << deckSize << " + " << addedSize;
        // Every card is there once, the deck's own in their order.
        ASSERT_EQ(rest.size(), cards);
        int nextOwn = 0, addedSeen = 0;
        // Own cards must appear as 0, 1, 2 and so on in order; the negative ones can sit anywhere.
        for (const CountingCard& card : rest) {
            if (card.value >= 0)
                EXPECT_EQ(card.value, nextOwn++);
            else
                ++addedSeen;
        }
        EXPECT_EQ(nextOwn, deckSize);
        EXPECT_EQ(addedSeen, addedSize);
    }
}

} // namespace
