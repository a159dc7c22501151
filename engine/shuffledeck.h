#pragma once

#include "covwallpaperpath.h"
#include "monitorcandidates.h"

#include <functional>
#include <string>
#include <vector>

// The shuffle sequence's deck: today's candidates in a shuffled order, dealt one a change, so that
// each is shown once before any comes again. What is left of it is kept in a small file in the
// profile's folder, so that it lasts across starts and separate command-line runs; a missing or
// damaged file is a deck used up.
struct ShuffleDeck {
    // Still to be dealt, the next one first.
    std::vector<COVWallpaperPath> rest;
    // Dealt since the deck was made: known, so that they are not taken for new candidates.
    std::vector<COVWallpaperPath> dealt;

    bool operator==(const ShuffleDeck&) const = default;
};

// The deck in the file at path; an empty deck when the file is missing or damaged.
ShuffleDeck ReadShuffleDeck(const std::string& path);
// Replaces the file at path with the deck, atomically.
bool WriteShuffleDeck(const std::string& path, const ShuffleDeck& deck);

// Deals the next wallpaper of candidates (compared by path and category). First the deck follows
// the candidates: ones gone from them leave it, ones it has never held are shuffled into its rest.
// When the rest is used up a new deck of every candidate is shuffled, never starting with current
// (the wallpaper just shown) when there is another. draw gives numbers from 0 to 32767. With a fit,
// the first card of the rest that fits is dealt, or the next card when none fits. Empty for no
// candidates.
COVWallpaperPath DealWallpaper(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates,
                               const COVWallpaperPath& current, const std::function<int()>& draw,
                               const CandidateFit& fits = {});
