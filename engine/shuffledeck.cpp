#include "shuffledeck.h"

#include "blockingiowatch.h"
#include "randomdraw.h"
#include "recordlinesfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

namespace {

// One line a card: "next" or "dealt", the category and the path; the rest in dealing order.
const char kHeader[] = "Orviascape shuffle deck 1";
const char kNext[] = "next";
const char kDealt[] = "dealt";

using CardKey = std::pair<std::string, std::string>;

CardKey KeyOf(const COVWallpaperPath& wallpaper) {
    return {wallpaper.Category, wallpaper.Path};
}

// Keeps the cards that are still candidates, each once.
void KeepCandidates(std::vector<COVWallpaperPath>& cards, const std::set<CardKey>& candidates,
                    std::set<CardKey>& seen) {
    std::erase_if(cards, [&](const COVWallpaperPath& card) {
        const CardKey key = KeyOf(card);
        return !candidates.contains(key) || !seen.insert(key).second;
    });
}

void Shuffle(std::vector<COVWallpaperPath>& cards, const std::function<int()>& draw) {
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[DrawIndex(i, draw)]);
}

} // namespace

ShuffleDeck ReadShuffleDeck(const std::string& path) {
    ReportBlockingIo("shuffle deck");
    std::vector<FieldRecord> records;
    ShuffleDeck deck;
    if (!ReadRecordLinesFile(path, kHeader, records))
        return deck;
    for (const FieldRecord& record : records) {
        if (record.size() != 3 || (record[0] != kNext && record[0] != kDealt))
            return {};
        (record[0] == kNext ? deck.rest : deck.dealt).push_back({WPT_File, record[1], record[2]});
    }
    return deck;
}

bool WriteShuffleDeck(const std::string& path, const ShuffleDeck& deck) {
    ReportBlockingIo("shuffle deck");
    std::vector<FieldRecord> records;
    for (const COVWallpaperPath& card : deck.rest)
        records.push_back({kNext, card.Category, card.Path});
    for (const COVWallpaperPath& card : deck.dealt)
        records.push_back({kDealt, card.Category, card.Path});
    return WriteRecordLinesFile(path, kHeader, records);
}

COVWallpaperPath DealWallpaper(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates,
                               const COVWallpaperPath& current, const std::function<int()>& draw,
                               const CandidateFit& fits) {
    if (candidates.empty())
        return {};
    std::set<CardKey> candidateKeys;
    std::vector<COVWallpaperPath> distinct;
    for (const COVWallpaperPath& candidate : candidates) {
        if (candidateKeys.insert(KeyOf(candidate)).second)
            distinct.push_back({WPT_File, candidate.Category, candidate.Path});
    }
    std::set<CardKey> known;
    KeepCandidates(deck.rest, candidateKeys, known);
    KeepCandidates(deck.dealt, candidateKeys, known);

    if (deck.rest.empty()) {
        deck.rest = std::move(distinct);
        deck.dealt.clear();
        Shuffle(deck.rest, draw);
        if (deck.rest.size() > 1 && KeyOf(deck.rest.front()) == KeyOf(current))
            std::swap(deck.rest.front(), deck.rest[1 + DrawIndex(deck.rest.size() - 1, draw)]);
    } else {
        for (COVWallpaperPath& candidate : distinct) {
            if (!known.contains(KeyOf(candidate)))
                deck.rest.insert(deck.rest.begin() +
                                     static_cast<std::ptrdiff_t>(DrawIndex(deck.rest.size() + 1, draw)),
                                 std::move(candidate));
        }
    }
    auto card = deck.rest.begin();
    if (fits) {
        const auto fitting = std::find_if(deck.rest.begin(), deck.rest.end(), fits);
        card = fitting == deck.rest.end() ? card : fitting;
    }
    COVWallpaperPath next = std::move(*card);
    deck.rest.erase(card);
    deck.dealt.push_back(next);
    return next;
}
