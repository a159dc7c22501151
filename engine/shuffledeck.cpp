#include "shuffledeck.h"

#include "atomicfile.h"
#include "blockingiowatch.h"
#include "recordlinesfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <random>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// One line a card: "next" or "dealt", the category and the path; the rest in dealing order.
const char kHeader[] = "Orviascape shuffle deck 1";
const char kNext[] = "next";
const char kDealt[] = "dealt";
// The journal: the identity of the deck file it belongs to, then one line a card dealt since.
const char kJournalHeader[] = "Orviascape shuffle deck journal 1";
const char kJournalDeck[] = "deck";
// Journal lines past which the deck is written whole again, so that reading it stays quick.
constexpr size_t kMaxJournalled = 1024;
// Cards read past the next one to deal before the rest of a deck file that needs no comparing with
// the candidates is left unread: enough that dealing with a fit, or to a few monitors, seldom
// needs the rest.
constexpr size_t kReadAhead = 64;

struct CardKey {
    std::string_view category;
    std::string_view path;

    bool operator==(const CardKey&) const = default;
};

struct CardKeyHash {
    size_t operator()(const CardKey& key) const {
        const size_t h = std::hash<std::string_view>()(key.path);
        return h ^
               (std::hash<std::string_view>()(key.category) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

using CardSet = std::unordered_set<CardKey, CardKeyHash>;

CardKey KeyOf(const COVWallpaperPath& wallpaper) {
    return {wallpaper.Category, wallpaper.Path};
}

// Where each card of a list is, by its key: an open-addressed table of indexes into the list,
// which needs no allocation per card and so keeps a lookup among a hundred thousand quick.
class CardIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    explicit CardIndex(const std::vector<COVWallpaperPath>& cards)
        : m_cards(cards), m_first(cards.size(), 0) {
        size_t slots = 16;
        while (slots < cards.size() * 2)
            slots *= 2;
        m_slots.assign(slots, npos);
        for (size_t i = 0; i < cards.size(); ++i) {
            size_t& slot = m_slots[Probe(KeyOf(cards[i]))];
            if (slot == npos) {
                slot = i;
                m_first[i] = 1;
            }
        }
    }

    // The index of the first card with the key, or npos.
    size_t Find(const CardKey& key) const { return m_slots[Probe(key)]; }
    // Whether the card at index is the first of its key.
    bool IsFirst(size_t index) const { return m_first[index] != 0; }

private:
    // The place of the slot holding the key's card, or of the empty slot where it would go.
    size_t Probe(const CardKey& key) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t at = CardKeyHash()(key) & mask;; at = (at + 1) & mask) {
            const size_t slot = m_slots[at];
            if (slot == npos || KeyOf(m_cards[slot]) == key)
                return at;
        }
    }

    const std::vector<COVWallpaperPath>& m_cards;
    std::vector<size_t> m_slots;
    std::vector<char> m_first;
};

CardSet KeysOf(const std::vector<COVWallpaperPath>& cards) {
    CardSet keys;
    keys.reserve(cards.size());
    for (const COVWallpaperPath& card : cards)
        keys.insert(KeyOf(card));
    return keys;
}

// A digest of the candidates, the same for the same cards in any order: the journal records the
// one the deck file was written for, so that a deck read for the same candidates need not be
// checked against them card by card.
std::string CandidatesDigest(const std::vector<COVWallpaperPath>& candidates) {
    uint64_t sum = 0;
    for (const COVWallpaperPath& candidate : candidates) {
        // The finalizer of MurmurHash3, so that the sum of many is as mixed as each.
        uint64_t h = CardKeyHash()(KeyOf(candidate));
        h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
        h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ULL;
        sum += h ^ (h >> 33);
    }
    return std::to_string(candidates.size()) + ":" + std::to_string(sum);
}

std::string JournalPath(const std::string& deckPath) {
    const size_t slash = deckPath.rfind('/');
    return (slash == std::string::npos ? std::string() : deckPath.substr(0, slash + 1)) +
           kShuffleDeckJournalFile;
}

// The deck file's identity: a rewritten file (renamed into place) is a new inode.
std::string FileStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// The generator the deck is shuffled with, seeded from the draws: the deck needs as many numbers
// as it has cards, which the application's source gives one at a time.
std::function<int()> DeckGenerator(const std::function<int()>& draw) {
    uint64_t seed = 0;
    for (int i = 0; i < 3; ++i)
        seed = (seed << 15) | static_cast<uint64_t>(draw() & 0x7fff);
    return [generator = std::mt19937_64(seed)]() mutable { return static_cast<int>(generator() & 0x7fff); };
}

void Shuffle(std::vector<COVWallpaperPath>& cards, const std::function<int()>& draw) {
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[DrawIndex(i, draw)]);
}

bool AppendToFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = true;
    for (std::string_view left = text; written && !left.empty();) {
        const ssize_t count = ::write(fd, left.data(), left.size());
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
            left.remove_prefix(static_cast<size_t>(count));
    }
    written = written && ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

// False, with failure (when given) naming the file and errno's reason.
bool Failed(const std::string& path, std::string* failure) {
    if (failure)
        *failure = path + ": " + std::strerror(errno);
    return false;
}

} // namespace

struct UnreadDeckCards {
    explicit UnreadDeckCards(const std::string& path) : reader(path, kHeader) {}

    RecordLineReader reader;
    // The journal's cards: dealt, wherever the file has them.
    std::vector<COVWallpaperPath> journalCards;
    CardSet journalled;
    // How many of the deck's dealt cards were read: those read later go after them, before the
    // ones dealt since.
    size_t dealtRead = 0;
};

void UnreadDeckCardsDeleter::operator()(UnreadDeckCards* unread) const {
    delete unread;
}

namespace {

// Reads the unread cards of the deck's file into it, those take keeps (every one without take):
// with partly, only until kReadAhead cards past the next one to deal are read. At the file's end
// (or a damaged line) the file is let go, and the deck goes on with its journal only when the file
// was sound throughout.
void ReadUnread(ShuffleDeck& deck, bool partly,
                const std::function<bool(const std::string&, const std::string&)>& take = {}) {
    UnreadDeckCards& unread = *deck.unread;
    std::vector<COVWallpaperPath> dealt;
    FieldRecord record;
    size_t ahead = kReadAhead;
    bool sound = true;
    bool ended = true;
    while (unread.reader.Next(record)) {
        sound = record.size() == 3 && (record[0] == kNext || record[0] == kDealt);
        if (!sound)
            break;
        if (!take || take(record[1], record[2])) {
            const bool next = record[0] == kNext && (unread.journalled.empty() ||
                                                     !unread.journalled.contains({record[1], record[2]}));
            (next ? deck.rest : dealt).push_back({WPT_File, std::move(record[1]), std::move(record[2])});
        }
        if (partly && !deck.rest.empty() && ahead-- == 0) {
            ended = false;
            break;
        }
    }
    deck.dealt.insert(deck.dealt.begin() + static_cast<std::ptrdiff_t>(unread.dealtRead),
                      std::make_move_iterator(dealt.begin()), std::make_move_iterator(dealt.end()));
    unread.dealtRead += dealt.size();
    if (!ended)
        return;
    // Only a deck read whole, with its own journal read whole, can go on with that journal.
    deck.inStep = deck.inStep && unread.reader.Headed() && sound;
    if (!deck.inStep)
        deck.journalled = 0;
    deck.unread.reset();
}

} // namespace

ShuffleDeck ReadShuffleDeck(const std::string& path, const std::vector<COVWallpaperPath>* candidates) {
    ReportBlockingIo("shuffle deck");
    ShuffleDeck deck;
    if (candidates)
        deck.candidatesDigest = CandidatesDigest(*candidates);
    deck.fileStamp = FileStamp(path);
    deck.unread.reset(new UnreadDeckCards(path));
    UnreadDeckCards& unread = *deck.unread;
    // The cards dealt since the file was written, when the journal is the file's.
    bool journalOwn = false;
    bool journalSound = true;
    // Whether the file holds exactly the candidates' cards, each once.
    bool forTheseCandidates = false;
    ForEachRecordLine(JournalPath(path), kJournalHeader, [&](FieldRecord& record) {
        if (!journalOwn) {
            journalOwn = !deck.fileStamp.empty() && record.size() == 3 && record[0] == kJournalDeck &&
                         record[1] == deck.fileStamp;
            forTheseCandidates = journalOwn && candidates && record[2] == deck.candidatesDigest;
            return journalOwn;
        }
        // A journal is compacted long before it holds this many: more is damage.
        journalSound = record.size() == 2 && deck.journalled < 4 * kMaxJournalled;
        if (!journalSound)
            return false;
        ++deck.journalled;
        unread.journalCards.push_back({WPT_File, std::move(record[0]), std::move(record[1])});
        return true;
    });
    unread.journalled = KeysOf(unread.journalCards);
    deck.inStep = journalOwn && journalSound;

    // Otherwise where each candidate is, and whether the deck holds its card.
    const bool check = candidates && !forTheseCandidates;
    const std::vector<COVWallpaperPath> none;
    const CardIndex wanted(check ? *candidates : none);
    std::vector<char> held(check ? candidates->size() : 0, 0);
    const auto take = [&](const std::string& category, const std::string& path) {
        const size_t found = wanted.Find({category, path});
        return found != CardIndex::npos && !std::exchange(held[found], 1);
    };
    // A file with its own journal, written for these candidates, holds the deck as it is: only its
    // start is read now.
    if (check) {
        // It keeps no more cards than the candidates.
        deck.rest.reserve(candidates->size());
        ReadUnread(deck, false, take);
    } else
        ReadUnread(deck, deck.inStep && forTheseCandidates);
    deck.readForCandidates = candidates != nullptr;
    if (check) {
        for (size_t i = 0; i < candidates->size(); ++i) {
            if (wanted.IsFirst(i) && !held[i])
                deck.missing.push_back(i);
        }
    }
    return deck;
}

bool WriteShuffleDeck(const std::string& path, ShuffleDeck& deck, std::string* failure) {
    ReportBlockingIo("shuffle deck");
    if (deck.unread)
        ReadUnread(deck, false);
    // The text's size as far as it can be told without escaping every field, so that it is not
    // copied again and again as it grows.
    size_t size = sizeof(kHeader);
    for (const auto* cards : {&deck.rest, &deck.dealt}) {
        for (const COVWallpaperPath& card : *cards)
            size += sizeof(kDealt) + card.Category.size() + card.Path.size() + 2;
    }
    std::string text;
    text.reserve(size);
    text += kHeader;
    text += '\n';
    for (const COVWallpaperPath& card : deck.rest)
        AppendRecordLine(text, {kNext, card.Category, card.Path});
    for (const COVWallpaperPath& card : deck.dealt)
        AppendRecordLine(text, {kDealt, card.Category, card.Path});
    if (!WriteFileAtomically(path, text))
        return Failed(path, failure);
    // A new journal that could not be written leaves the old one, which names the old file and so
    // is not taken for this one's: the deck file alone is the whole deck.
    std::string journal = std::string(kJournalHeader) + '\n';
    AppendRecordLine(journal, {kJournalDeck, FileStamp(path), deck.candidatesDigest});
    WriteFileAtomically(JournalPath(path), journal);
    return true;
}

bool SaveShuffleDeck(const std::string& path, ShuffleDeck& deck, std::string* failure) {
    if (!deck.inStep || deck.journalled + deck.newlyDealt.size() > kMaxJournalled ||
        FileStamp(path) != deck.fileStamp)
        return WriteShuffleDeck(path, deck, failure);
    if (deck.newlyDealt.empty())
        return true;
    std::string text;
    for (const COVWallpaperPath& card : deck.newlyDealt)
        AppendRecordLine(text, {card.Category, card.Path});
    const std::string journal = JournalPath(path);
    return AppendToFile(journal, text) || Failed(journal, failure);
}

COVWallpaperPath DealWallpaper(ShuffleDeck& deck, const std::vector<COVWallpaperPath>& candidates,
                               const COVWallpaperPath& current, const std::function<int()>& draw,
                               const CandidateFit& fits) {
    if (candidates.empty())
        return {};
    if (!deck.readForCandidates)
        deck.candidatesDigest = CandidatesDigest(candidates);
    std::vector<COVWallpaperPath> added;
    if (deck.readForCandidates) {
        for (size_t index : std::exchange(deck.missing, {}))
            added.push_back({WPT_File, candidates[index].Category, candidates[index].Path});
    } else {
        // The deck keeps the cards that are still candidates, each once.
        const CardIndex index(candidates);
        std::vector<char> known(candidates.size(), 0);
        const auto keep = [&](std::vector<COVWallpaperPath>& cards) {
            const size_t before = cards.size();
            std::erase_if(cards, [&](const COVWallpaperPath& card) {
                const size_t found = index.Find(KeyOf(card));
                return found == CardIndex::npos || std::exchange(known[found], 1);
            });
            return before != cards.size();
        };
        // A card left out of the deck is no longer in its file's order.
        if (keep(deck.rest) | keep(deck.dealt))
            deck.inStep = false;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (index.IsFirst(i) && !known[i])
                added.push_back({WPT_File, candidates[i].Category, candidates[i].Path});
        }
    }

    if (deck.rest.empty() && deck.unread)
        ReadUnread(deck, false);
    const std::function<int()> generator = DeckGenerator(draw);
    if (deck.rest.empty()) {
        for (COVWallpaperPath& card : deck.dealt)
            added.push_back(std::move(card));
        deck.dealt.clear();
        deck.rest = std::move(added);
        Shuffle(deck.rest, generator);
        if (deck.rest.size() > 1 && KeyOf(deck.rest.front()) == KeyOf(current))
            std::swap(deck.rest.front(), deck.rest[1 + DrawIndex(deck.rest.size() - 1, generator)]);
        deck.inStep = false;
    } else if (!added.empty()) {
        ShuffleInto(deck.rest, std::move(added), generator);
        deck.inStep = false;
    }
    const auto fitting = [&] {
        return fits ? std::find_if(deck.rest.begin(), deck.rest.end(), fits) : deck.rest.begin();
    };
    auto card = fitting();
    // None fits among the cards read: the rest of the file may hold one.
    if (card == deck.rest.end() && deck.unread) {
        ReadUnread(deck, false);
        card = fitting();
    }
    if (card == deck.rest.end())
        card = deck.rest.begin();
    COVWallpaperPath next = std::move(*card);
    deck.rest.erase(card);
    deck.dealt.push_back(next);
    deck.newlyDealt.push_back(next);
    return next;
}
