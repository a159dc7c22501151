#pragma once

#include "covwallpaperpath.h"
#include "monitorcandidates.h"
#include "randomdraw.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The part of a deck file not yet read, and what reading it needs.
struct UnreadDeckCards;
struct UnreadDeckCardsDeleter {
    void operator()(UnreadDeckCards* unread) const;
};

// The shuffle sequence's deck: today's candidates in a shuffled order, dealt one a change, so that
// each is shown once before any comes again. It is kept in the profile's folder, so that it lasts
// across starts and separate command-line runs: the whole deck in one file, rewritten only when
// the deck is made or takes in new cards, and the cards dealt since in a journal beside it
// (ShuffleDeckJournal), to which a change appends only what it dealt. A missing file is a deck
// used up; a damaged one counts as far as it is sound.
struct ShuffleDeck {
    // Still to be dealt, the next one first.
    std::vector<COVWallpaperPath> rest;
    // Dealt since the deck was made: known, so that they are not taken for new candidates.
    std::vector<COVWallpaperPath> dealt;
    // Set while the deck holds only the start of its file: a deck read for the candidates its file
    // was written for needs no more than its next cards until a deal or a save wants the rest,
    // which is then read from the same file (held open). rest and dealt then hold what was read.
    std::unique_ptr<UnreadDeckCards, UnreadDeckCardsDeleter> unread;

    // How the deck stands to its files: the identity of the deck file it was read from (empty for
    // none), whether it is that file's deck with the journal's cards dealt (so that appending to
    // the journal keeps it), the cards in the journal and those dealt since reading.
    std::string fileStamp;
    bool inStep = false;
    size_t journalled = 0;
    std::vector<COVWallpaperPath> newlyDealt;

    // Set when the deck was read for candidates: it then holds only their cards, and missing
    // holds the indexes (in those candidates) of the ones it lacks, so that dealing for the same
    // candidates need not compare the two again.
    bool readForCandidates = false;
    std::vector<size_t> missing;
    // A digest of the candidates the deck was read or dealt for, kept with it in the journal.
    std::string candidatesDigest;

    // Two decks are equal when they hold the same cards in the same order.
    bool operator==(const ShuffleDeck& other) const { return rest == other.rest && dealt == other.dealt; }
};

// The name of the journal beside the deck file.
inline constexpr char kShuffleDeckJournalFile[] = "ShuffleDeckJournal.txt";

// The deck kept at path (the deck file, and the journal beside it when it belongs to that file).
// With candidates, only their cards are kept, each once, so that however large the files are the
// deck takes no more memory than the candidates; without, every card of the file is kept. A missing
// file gives an empty deck; reading stops at a damaged line, keeping what came before it. A deck
// read for candidates is to be dealt from for the same candidates. When those are the candidates the
// file was written for and the journal is the file's, only the cards up to a few past the next one
// to deal are read (unread is set), the rest when dealing or saving needs them.
ShuffleDeck ReadShuffleDeck(const std::string& path,
                            const std::vector<COVWallpaperPath>* candidates = nullptr);
// Keeps the deck at path: appends the cards dealt since it was read to the journal when the deck
// is still its file's (and the journal short), or else replaces the file with the whole deck
// atomically and starts a new journal. False, with errno telling why, when a file could not be
// written, and with failure (when given) set to the file's path and the reason ("PATH: No space
// left on device"). The deck is to be read anew before it is dealt from again.
bool SaveShuffleDeck(const std::string& path, ShuffleDeck& deck, std::string* failure = nullptr);
// Replaces the file at path with the whole deck (reading its unread cards first), atomically, and
// starts a new journal beside it; failures as SaveShuffleDeck's.
bool WriteShuffleDeck(const std::string& path, ShuffleDeck& deck, std::string* failure = nullptr);

// Deals the next wallpaper of candidates (compared by path and category). First the deck follows
// the candidates: ones gone from them leave it, ones it has never held are shuffled into its rest.
// When the rest is used up a new deck of every candidate is shuffled, never starting with current
// (the wallpaper just shown) when there is another. draw gives numbers from 0 to 32767; the deck
// is shuffled by a generator seeded from three of them. With a fit, the first card of the rest
// that fits is dealt, or the next card when none fits. Empty for no candidates.
COVWallpaperPath DealWallpaper(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates,
                               const COVWallpaperPath& current, const std::function<int()>& draw,
                               const CandidateFit& fits = {});

// Shuffles added into rest: each added card takes a place drawn at random, as if inserted one
// after another at random places, while the cards of rest keep their order. Every card is moved
// once, however many are added: the merge takes time in proportion to the two counts together.
// draw gives numbers from 0 to 32767.
template <typename Card>
void ShuffleInto(std::vector<Card>& rest, std::vector<Card> added, const std::function<int()>& draw) {
    for (size_t i = added.size(); i > 1; --i)
        std::swap(added[i - 1], added[DrawIndex(i, draw)]);
    std::vector<Card> merged;
    merged.reserve(rest.size() + added.size());
    size_t fromRest = 0, fromAdded = 0;
    while (fromRest < rest.size() || fromAdded < added.size()) {
        // The next place holds an added card with the share of added cards still to place.
        const size_t left = rest.size() - fromRest + added.size() - fromAdded;
        if (DrawIndex(left, draw) < added.size() - fromAdded)
            merged.push_back(std::move(added[fromAdded++]));
        else
            merged.push_back(std::move(rest[fromRest++]));
    }
    rest = std::move(merged);
}
