/*
 * Picks wallpapers by the sequence (1 random, 2 ascending, 3 descending, 4 the shuffle deck) and
 * installs them, one per monitor when each monitor has its own. A change is split in three steps.
 * PrepareChange copies the database and settings into a ChangeJob. RunChange then works only on
 * that copy and on the clock and host it is given: it builds today's candidates, draws the
 * wallpapers and installs them. FinishChange applies the ChangeOutcome back by storing the
 * wallpapers, recording the history and restarting the rotation timer. Refreshing, setting a
 * chosen wallpaper and stepping back follow the same prepare, run and finish split with a
 * RefreshJob, and the prepares that stop the rotation timer are matched by finishes that start it
 * again.
 */
#include "wallpaperchanger.h"

#include "candidatelist.h"
#include "clock.h"
#include "datafilenames.h"
#include "exceptionreason.h"
#include "excludedpictures.h"
#include "folderwalkcache.h"
#include "monitorwallpapers.h"
#include "picturesizecache.h"
#include "picturespread.h"
#include "randomdraw.h"
#include "regularfile.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "shuffledeck.h"
#include "timestamp.h"
#include "wallpaperhistory.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iterator>
#include <system_error>
#include <utility>

namespace {

// Random draws made for a candidate that fits its monitor before the last one is kept.
constexpr int kFitDraws = 32;

// A linear search by exact name, so the first of any duplicates wins. The entry with the empty
// name is what the code below reads as the all-categories one.
const COVCategory* FindByName(const std::vector<COVCategory>& categories, const std::string& name) {
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const COVCategory& category) { return category.Name == name; });
    return found == categories.end() ? nullptr : &*found;
}

// The pictures of the monitors: the first wallpaper with its settings, then each other monitor's
// wallpaper with its own category's settings.
std::vector<MonitorPicture> MonitorPictures(const COVWallpaperPath& first, const WallpaperSettings& settings,
                                            const std::vector<COVWallpaperPath>& others,
                                            const std::vector<COVCategory>& categories,
                                            const std::vector<COVEffect>& effects) {
    // The first monitor keeps the settings as given. The others start from a copy of them, and
    // their own category overrides what it sets.
    std::vector<MonitorPicture> pictures{{first.Path, settings}};
    for (const COVWallpaperPath& other : others) {
        // When the category is not found by name, the resize position, quality and background
        // colour stay as the first wallpaper's.
        WallpaperSettings own = settings;
        LoadWallpaperSettings(own, other.Category, categories, effects);
        pictures.push_back({other.Path, std::move(own)});
    }
    return pictures;
}

// Both fits; either may be empty.
CandidateFit BothFits(const CandidateFit& first, const CandidateFit& second) {
    // When a fit is missing, the other one is returned as it is, so the result is empty only when
    // both are, meaning no filter at all.
    if (!first || !second)
        return first ? first : second;
    // Both fits are captured by value, so the combined fit outlives the arguments.
    return
        [first, second](const COVWallpaperPath& candidate) { return first(candidate) && second(candidate); };
}

// What each monitor draws from: its category's candidates of today (own, empty when it has no
// category or its category has none today), or else all of them (pools).
struct MonitorPools {
    // One list per monitor, in the same order as the categories given.
    std::vector<std::vector<COVWallpaperPath>> own;
    // Pointers into own's elements or into the candidates passed in. They stay valid only while
    // both live and own is not resized, and a copy of the struct still points at the original's
    // lists.
    std::vector<const std::vector<COVWallpaperPath>*> pools;
};

MonitorPools MakeMonitorPools(const std::vector<COVWallpaperPath>& candidates,
                              const std::vector<std::string>& categories) {
    MonitorPools made;
    for (const std::string& category : categories)
        made.own.push_back(category.empty() ? std::vector<COVWallpaperPath>()
                                            : MonitorCandidates(candidates, category));
    // Filled only once own is complete, because pushing into own can reallocate and move the lists
    // that earlier pointers would address.
    for (const std::vector<COVWallpaperPath>& own : made.own)
        made.pools.push_back(own.empty() ? &candidates : &own);
    return made;
}

// One monitor's wallpaper by the sequence, after from: drawn among its own candidates when it has
// any (the shuffle then draws at random among them, the deck being everyone's), else among all of
// them (the shuffle dealing from the deck). It takes only a picture allowed lets it (the others'
// share, PictureSpread); fits tells which of those it prefers.
COVWallpaperPath PickForMonitor(const std::vector<COVWallpaperPath>& candidates,
                                const std::vector<COVWallpaperPath>& own, int32_t sequence, ShuffleDeck& deck,
                                const CandidateFit& fits, const CandidateFit& allowed,
                                const COVWallpaperPath& from, const std::function<int()>& draw) {
    // A shuffle monitor with candidates of its own draws at random (sequence 1) among them, since
    // the deck holds everyone's cards. Sequences 1 to 3 pass through unchanged.
    if (sequence != 4 || !own.empty())
        return SelectWallpaper(own.empty() ? candidates : own, sequence == 4 ? 1 : sequence, from, draw, fits,
                               allowed);
    // The deal prefers cards that are both allowed and fitting; a card that is not allowed is
    // dealt anyway and skipped by the loop below.
    const CandidateFit wanted = BothFits(allowed, fits);
    COVWallpaperPath card = DealWallpaper(deck, candidates, from, draw, wanted);
    // A card that is not allowed is one another monitor shows in this change: it counts as dealt.
    // Each such card leaves the deck, and a new deck holds an allowed one, so this ends.
    while (allowed && !card.Path.empty() && !allowed(card))
        card = DealWallpaper(deck, candidates, from, draw, wanted);
    return card;
}

// The fit of the monitor at index of layout: pictures shaped like it when asked for.
CandidateFit MonitorFit(bool matchOrientation, const ScreenLayout& layout, size_t index,
                        PictureSizeCache& sizes) {
    // No fit when shapes are not asked for, or when the layout has no monitor at index (for
    // example a single monitor counted with an empty layout).
    if (!matchOrientation || index >= layout.monitors.size())
        return {};
    return CachedShapeFit(layout.monitors[index].rect, sizes);
}

// The wallpapers of count monitors, drawn one after another by the sequence, each from the one
// before it (the first from current), so that an ascending sequence gives the next count entries.
// A monitor with a category of its own goes on from its own last wallpaper instead.
std::vector<COVWallpaperPath> SelectMonitorWallpapers(const std::vector<COVWallpaperPath>& candidates,
                                                      ChangeJob& job, ShuffleDeck& deck, size_t count,
                                                      const std::function<int()>& draw) {
    // Padded with empty categories, or cut, to count. With count 1 in the shared mode, only the
    // first monitor's category (there always empty) is seen.
    std::vector<std::string> categories = job.monitorCategories;
    categories.resize(count);
    const MonitorPools pools = MakeMonitorPools(candidates, categories);
    PictureSpread spread(pools.pools);
    PictureSizeCache sizes(job.sizeCachePath);
    std::vector<COVWallpaperPath> chosen;
    for (size_t i = 0; i < count; ++i) {
        // A chain: with sequence 2 and the current wallpaper at index 5, monitor 0 gets 6, monitor
        // 1 gets 7, and so on.
        COVWallpaperPath from = i == 0 ? job.currentWallpaper : chosen.back();
        // Monitor i's stored wallpaper is at i - 1, because the first monitor's is the current
        // one.
        if (!categories[i].empty() && i > 0 && i - 1 < job.otherWallpapers.size() &&
            !job.otherWallpapers[i - 1].Path.empty())
            from = job.otherWallpapers[i - 1];
        chosen.push_back(PickForMonitor(candidates, pools.own[i], job.sequence, deck,
                                        MonitorFit(job.matchOrientation, job.layout, i, sizes),
                                        spread.Allowed(i), from, draw));
        // Recorded before the next monitor picks, so spread.Allowed for the later monitors counts
        // it.
        spread.Take(i, chosen.back());
    }
    // A cache that could not be written is read again next time.
    sizes.Save();
    return chosen;
}

// The wallpapers the monitors after the first show: their stored ones, and for those with none (or
// whose file is gone) the next ones by the sequence, each after the monitor before it, sharing the
// pictures with what the other monitors show. picked tells whether any was picked; the shuffle's
// deck is then kept.
std::vector<COVWallpaperPath> OtherMonitorWallpapers(const ChangeJob& job, std::time_t now,
                                                     const std::function<int()>& draw, bool& picked) {
    const size_t monitors = job.layout.monitors.size();
    std::vector<COVWallpaperPath> others;
    for (size_t i = 1; i < monitors; ++i) {
        // A stored wallpaper is kept only while its file is still a regular file.
        const bool kept =
            i - 1 < job.otherWallpapers.size() && IsRegularFile(job.otherWallpapers[i - 1].Path);
        others.push_back(kept ? job.otherWallpapers[i - 1] : COVWallpaperPath());
    }
    picked = false;
    // When every monitor still has its wallpaper, nothing is read or written, and picked stays
    // false.
    if (std::none_of(others.begin(), others.end(),
                     [](const COVWallpaperPath& other) { return other.Path.empty(); }))
        return others;
    // The candidates, exclusions and deck are loaded only when at least one monitor needs a pick.
    FolderWalkCache walkCache(job.walkCachePath);
    std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(job.wallpaperPaths, job.categories, now, &walkCache);
    walkCache.Save();
    RemoveExcludedPictures(candidates, ReadExcludedPictures(job.excludedPath));
    // The deck stays empty for the other sequences, which never deal from it.
    ShuffleDeck deck;
    if (job.sequence == 4)
        deck = ReadShuffleDeck(job.deckPath, &candidates);
    PictureSizeCache sizes(job.sizeCachePath);
    std::vector<std::string> categories = job.monitorCategories;
    categories.resize(monitors);
    const MonitorPools pools = MakeMonitorPools(candidates, categories);
    PictureSpread spread(pools.pools);
    // The pictures already shown, by the first monitor and the kept ones, are taken before any
    // pick, so new picks spread around them.
    spread.Take(0, job.currentWallpaper);
    for (size_t i = 1; i < monitors; ++i) {
        if (!others[i - 1].Path.empty())
            spread.Take(i, others[i - 1]);
    }
    for (size_t i = 1; i < monitors; ++i) {
        if (!others[i - 1].Path.empty())
            continue;
        // The monitor before, either kept or just picked, because others is filled in monitor
        // order.
        const COVWallpaperPath& before = i == 1 ? job.currentWallpaper : others[i - 2];
        COVWallpaperPath next = PickForMonitor(candidates, pools.own[i], job.sequence, deck,
                                               MonitorFit(job.matchOrientation, job.layout, i, sizes),
                                               spread.Allowed(i), before, draw);
        // With no candidate today, the monitor shows the first monitor's wallpaper.
        const bool found = !next.Path.empty();
        picked = picked || found;
        // Every entry ends non-empty, so a later monitor always has a wallpaper to follow.
        others[i - 1] = found ? std::move(next) : job.currentWallpaper;
        spread.Take(i, others[i - 1]);
    }
    sizes.Save();
    // The deck is kept only when a monitor got a picture, because only then can a card have been
    // dealt.
    if (picked && job.sequence == 4)
        SaveShuffleDeck(job.deckPath, deck);
    return others;
}

// "Cannot write <path> (<the system's reason>)." for a file that could not be written, with the
// reason errno gives; empty when it was written, or when there is no path (a collection without a
// data folder keeps nothing, and nothing failed).
std::string WriteFailure(bool written, const std::string& path) {
    // errno is read first, since building the string below may change it.
    const int reason = errno;
    if (written || path.empty())
        return {};
    // Example: "Cannot write /data/deck.txt (No space left on device).".
    return "Cannot write " + path + " (" + std::generic_category().message(reason) + ").";
}

// Drops the local seconds: a moment at 10:15:42 gives 10:15:00, so that two moments in the same
// minute compare equal.
std::time_t ToTheMinute(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return moment - local.tm_sec;
}

} // namespace

// Sequence 1 draws at random, 2 takes the candidate after current and 3 the one before it,
// wrapping around the list; any other sequence gives an empty wallpaper, as do no candidates.
// allowed narrows the choice and fits states a preference. Each only applies while something
// passes it.
COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw,
                                 const CandidateFit& fits, const CandidateFit& allowed) {
    if (candidates.empty())
        return {};
    const size_t count = candidates.size();
    if (sequence == 1) {
        // The draw is among the allowed candidates, by their places in the list.
        std::vector<size_t> places;
        if (allowed) {
            for (size_t i = 0; i < count; ++i) {
                if (allowed(candidates[i]))
                    places.push_back(i);
            }
        }
        const auto drawOne = [&] {
            return places.empty() ? DrawIndex(count, draw) : places[DrawIndex(places.size(), draw)];
        };
        size_t index = drawOne();
        // Up to kFitDraws draws: the first one that fits is kept, or else the 32nd draw, fitting
        // or not.
        for (int draws = 1; fits && draws < kFitDraws && !fits(candidates[index]); ++draws)
            index = drawOne();
        return candidates[index];
    }
    // Sequence 4 never arrives here, because PickForMonitor deals it or passes 1 instead.
    if (sequence != 2 && sequence != 3)
        return {};
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const COVWallpaperPath& entry) {
        return entry.Path == current.Path && entry.Category == current.Category;
    });
    // Example with 10 candidates: current at 9 with sequence 2 gives 10 % 10 = 0, and current at 0
    // with sequence 3 gives 0 + 9 = 9. A current that is not listed starts at the first
    // (ascending) or last (descending) candidate, and no current starts at 0.
    size_t first = 0;
    if (!current.Path.empty() && found == candidates.end())
        first = sequence == 2 ? 0 : count - 1;
    else if (!current.Path.empty())
        first = static_cast<size_t>(found - candidates.begin()) + (sequence == 2 ? 1 : count - 1);
    first %= count;
    if (!fits && !allowed)
        return candidates[first];
    // Going back one is done as stepping count - 1 places forward modulo count, which avoids
    // unsigned underflow. With one candidate the step is 0.
    const size_t step = sequence == 2 ? 1 : count - 1;
    const auto next = [&](const CandidateFit& wanted) -> const COVWallpaperPath* {
        // Visits each place once, starting at first, so the search ends even when nothing matches.
        for (size_t looked = 0, at = first; looked < count; ++looked, at = (at + step) % count) {
            if (wanted(candidates[at]))
                return &candidates[at];
        }
        return nullptr;
    };
    // Preference order: allowed and fitting, then just allowed, then the plain next candidate.
    if (fits) {
        if (const COVWallpaperPath* found = next(BothFits(allowed, fits)))
            return *found;
    }
    if (allowed) {
        if (const COVWallpaperPath* found = next(allowed))
            return *found;
    }
    return candidates[first];
}

// Fills settings from the category named category. When no such category exists, its resize
// position, quality and colour stay as they were. The all-categories entry is copied only when
// present, and the effects come from COVDatabase::GetEffectiveEffects.
void LoadWallpaperSettings(WallpaperSettings& settings, const std::string& category,
                           const std::vector<COVCategory>& categories,
                           const std::vector<COVEffect>& effects) {
    if (const COVCategory* own = FindByName(categories, category)) {
        settings.ResizePosition = own->ResizePosition;
        settings.ResizeQuality = own->ResizeQuality;
        settings.BackgroundColor = own->BackgroundColor;
    }
    if (const COVCategory* all = FindByName(categories, ""))
        settings.AllCategories = *all;
    COVDatabase::GetEffectiveEffects(categories, effects, settings.Effects, category);
}

// Settings of the all-categories entry alone, defaults when there is none, with only the effects
// whose category is empty.
WallpaperSettings AllCategoriesSettings(const std::vector<COVCategory>& categories,
                                        const std::vector<COVEffect>& effects) {
    WallpaperSettings settings;
    if (const COVCategory* all = FindByName(categories, "")) {
        settings.ResizePosition = all->ResizePosition;
        settings.ResizeQuality = all->ResizeQuality;
        settings.BackgroundColor = all->BackgroundColor;
        settings.AllCategories = *all;
    }
    std::copy_if(effects.begin(), effects.end(), std::back_inserter(settings.Effects),
                 [](const COVEffect& effect) { return effect.Category.empty(); });
    return settings;
}

// Keeps references only: the database, settings, clock and host must outlive the changer.
WallpaperChanger::WallpaperChanger(COVDatabase& database, SettingsBackend& settings, const Clock& clock,
                                   ChangeHost& host)
    : m_database(database), m_settings(settings), m_clock(clock), m_host(host) {}

// Loads the screen layout, last wallpaper, other monitors' wallpapers and the current wallpaper's
// settings into the database's changer state. Whether the layout could be read is not checked
// here.
void WallpaperChanger::InitChanger() {
    ChangerState& state = m_database.Changer();
    m_host.ReadScreenLayout(state.Screen);
    state.CurrentWallpaper = ReadLastWallpaper(m_settings);
    state.MonitorWallpapers = ReadMonitorWallpapers(m_settings);
    LoadWallpaperSettings(state.CurrentSettings, state.CurrentWallpaper.Category, m_database.Categories(),
                          m_database.Effects());
}

// Without force, a change is refused when automatic changing or showing the wallpaper is off. The
// timer is then left running, and ChangeWallpaper counts this as success.
bool WallpaperChanger::PrepareChange(bool force, ChangeJob& job) {
    if (!force && (Read(m_settings, kAutoChange) == 0 || Read(m_settings, kShowWallpaper) == 0))
        return false;
    // Stopped before the change and started again by FinishChange.
    m_host.StopRotationTimer();
    m_database.SortWallpaperPaths();
    job.wallpaperPaths = m_database.WallpaperPaths();
    CopyChangerState(job);
    return true;
}

// Copies by value everything a run needs, so RunChange and RunRefresh touch neither the database
// nor the settings.
void WallpaperChanger::CopyChangerState(ChangeJob& job) {
    const ChangerState& state = m_database.Changer();
    job.categories = m_database.Categories();
    job.effects = m_database.Effects();
    job.currentWallpaper = state.CurrentWallpaper;
    job.currentSettings = state.CurrentSettings;
    job.layout = state.Screen;
    job.sequence = ReadWallpaperSequence(m_settings);
    job.monitorMode = EachMonitorHasItsOwn() ? 1 : 0;
    for (size_t i = 0; i < job.layout.monitors.size(); ++i) {
        const std::string& name = job.layout.monitors[i].name;
        // Categories only in the own mode, else empty strings. otherWallpapers gets one entry per
        // monitor after the first, with an empty path where none is stored.
        job.monitorCategories.push_back(job.monitorMode == 1 ? m_database.GetMonitorCategory(name) : "");
        if (i == 0)
            continue;
        const auto own = state.MonitorWallpapers.find(name);
        job.otherWallpapers.push_back(own == state.MonitorWallpapers.end() ? COVWallpaperPath()
                                                                           : own->second);
    }
    job.matchOrientation = Read(m_settings, kMatchOrientation) == 1;
    job.deckPath = m_database.ProfileFilePath(kShuffleDeckFile);
    job.historyPath = m_database.ProfileFilePath(kHistoryFile);
    job.excludedPath = m_database.ProfileFilePath(kExcludedPicturesFile);
    job.walkCachePath = m_database.ProfileFilePath(kFolderWalkCacheFile);
    job.sizeCachePath = m_database.ProfileFilePath(kPictureSizeCacheFile);
}

// The file paths are set before anything can throw, so FinishChange has them after a failure too.
ChangeOutcome WallpaperChanger::RunChange(ChangeJob job, const Clock& clock, ChangeHost& host) {
    ChangeOutcome outcome;
    outcome.deckPath = job.deckPath;
    outcome.historyPath = job.historyPath;
    try {
        RunChangeSteps(std::move(job), clock, host, outcome);
    } catch (const std::exception& thrown) {
        // Whatever was picked is not shown: nothing is stored, and the desktop keeps its picture.
        outcome.selected = false;
        outcome.installed = false;
        outcome.error = "The wallpaper could not be changed (" + ExceptionReason(thrown) + ").";
    }
    return outcome;
}

void WallpaperChanger::RunChangeSteps(ChangeJob job, const Clock& clock, ChangeHost& host,
                                      ChangeOutcome& outcome) {
    FolderWalkCache walkCache(job.walkCachePath);
    std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(job.wallpaperPaths, job.categories, clock.now(), &walkCache);
    // A cache that could not be written is built again next time.
    walkCache.Save();
    RemoveExcludedPictures(candidates, ReadExcludedPictures(job.excludedPath));
    outcome.candidateCount = static_cast<int>(candidates.size());
    // Returns before selected is set, so FinishChange stores only the candidate count.
    if (candidates.empty())
        return;
    outcome.selected = true;
    // At least one monitor in the own mode even when the layout lists none; always one in the
    // shared mode.
    const size_t monitors = job.monitorMode == 1 ? std::max<size_t>(job.layout.monitors.size(), 1) : 1;
    ShuffleDeck deck;
    if (job.sequence == 4)
        deck = ReadShuffleDeck(job.deckPath, &candidates);
    std::vector<COVWallpaperPath> chosen = SelectMonitorWallpapers(
        candidates, job, deck, monitors, [&host] { return host.DrawSelectionNumber(); });
    // A deck that could not be written does not fail the change: its reason is carried to
    // FinishChange as text.
    if (job.sequence == 4)
        outcome.deckWriteFailure = WriteFailure(SaveShuffleDeck(job.deckPath, deck), job.deckPath);
    // chosen holds monitors entries (at least one), so front exists.
    outcome.currentWallpaper = std::move(chosen.front());
    outcome.otherWallpapers.assign(std::make_move_iterator(chosen.begin() + 1),
                                   std::make_move_iterator(chosen.end()));
    outcome.layout = job.layout;
    // The current settings are refreshed for the chosen wallpaper's category, as
    // LoadWallpaperSettings does for each other monitor.
    outcome.currentSettings = std::move(job.currentSettings);
    LoadWallpaperSettings(outcome.currentSettings, outcome.currentWallpaper.Category, job.categories,
                          job.effects);
    outcome.installed =
        host.InstallWallpaper(MonitorPictures(outcome.currentWallpaper, outcome.currentSettings,
                                              outcome.otherWallpapers, job.categories, job.effects),
                              job.layout);
    outcome.changeTime = clock.now();
}

// Applies an outcome to the state and settings. True only when a wallpaper was shown and no error
// text was gathered, including deck and history write failures.
bool WallpaperChanger::FinishChange(const ChangeOutcome& outcome) {
    ChangerState& state = m_database.Changer();
    state.CandidateCount = outcome.candidateCount;
    m_lastError = outcome.error;
    m_lastChangeShown = outcome.selected && outcome.installed;
    if (outcome.selected) {
        state.CurrentWallpaper = outcome.currentWallpaper;
        state.CurrentSettings = outcome.currentSettings;
        // One flush of the settings for all the values of the change: each flush waits for the disk.
        SettingsBatch batch(m_settings);
        const bool othersStored = StoreMonitorWallpapers(outcome.layout, outcome.otherWallpapers);
        const bool lastStored = StoreLastWallpaper(outcome.currentWallpaper, outcome.changeTime);
        m_lastWallpaperStored = batch.end() && lastStored && othersStored;
        NoteFailure(outcome.deckWriteFailure);
        if (outcome.installed)
            RecordShown(outcome.historyPath);
    }
    // Restarted even when nothing was selected or the run threw.
    m_host.StartRotationTimer();
    return m_lastChangeShown && m_lastError.empty();
}

// True when there was nothing to do, as when automatic changing is off.
bool WallpaperChanger::ChangeWallpaper(bool force) {
    ChangeJob job;
    if (!PrepareChange(force, job))
        return true;
    return FinishChange(RunChange(std::move(job), m_clock, m_host));
}

void WallpaperChanger::OnRotationTick() {
    if (CountRotationTick())
        ChangeWallpaper(false);
}

// Counts one tick and tells whether the rotation setting calls for a change now.
bool WallpaperChanger::CountRotationTick() {
    ChangerState& state = m_database.Changer();
    ++state.MinuteCounter;
    switch (Read(m_settings, kWallpaperRotation)) {
    // Never rotate: the counter stays at zero.
    case 1:
        state.MinuteCounter = 0;
        return false;
    // Every X ticks: with X = 5, the fifth tick returns true and starts counting again.
    case 2:
        if (state.MinuteCounter < Read(m_settings, kWallpaperRotationEveryXMinutes))
            return false;
        state.MinuteCounter = 0;
        return true;
    // Once a day: a tick at or after the day's target changes when the last stored change came
    // before it. A change that selects nothing stores no time, so each later tick that day tries
    // again.
    case 3: {
        const std::time_t now = ToTheMinute(m_clock.now());
        const std::time_t last = ToTheMinute(ReadLastWallpaperChangeTime(m_settings, m_clock));
        // The target is what TodayAt gives for the configured minutes, on the day of now.
        const std::time_t target = TodayAt(now, Read(m_settings, kWallpaperRotationEveryDayMinutes));
        if (now < target || last >= target)
            return false;
        state.MinuteCounter = 0;
        return true;
    }
    default:
        return false;
    }
}

// The steps run in order: set the current wallpaper and prepare, install, store any picks for
// other monitors, then store the wallpaper and restart the timer.
bool WallpaperChanger::SetWallpaper(const COVWallpaperPath& wallpaper) {
    const RefreshOutcome outcome = RunRefresh(PrepareSetWallpaper(wallpaper), m_clock, m_host);
    FinishRefresh(outcome);
    FinishSetWallpaper(wallpaper, outcome.shown);
    return outcome.shown;
}

// Set in the state before PrepareRefresh copies it into the job.
RefreshJob WallpaperChanger::PrepareSetWallpaper(const COVWallpaperPath& wallpaper) {
    m_host.StopRotationTimer();
    m_database.Changer().CurrentWallpaper = wallpaper;
    return PrepareRefresh();
}

// Stored even when the install failed, so the chosen wallpaper is kept as current.
void WallpaperChanger::FinishSetWallpaper(const COVWallpaperPath& wallpaper, bool shown) {
    m_lastWallpaperStored = StoreLastWallpaper(wallpaper, m_clock.now());
    m_lastError.clear();
    if (shown)
        RecordShown(m_database.ProfileFilePath(kHistoryFile));
    m_host.StartRotationTimer();
}

PreviousResult WallpaperChanger::PreviousWallpaper() {
    RefreshJob job;
    if (!PreparePrevious(job))
        return PreviousResult::NoPrevious;
    const RefreshOutcome outcome = RunRefresh(std::move(job), m_clock, m_host);
    FinishRefresh(outcome);
    FinishPrevious();
    return outcome.shown ? PreviousResult::Shown : PreviousResult::NotShown;
}

// Steps back in the history to the last set before the current wallpaper and prepares showing it.
// False, with nothing changed and the timer running, when there is none.
bool WallpaperChanger::PreparePrevious(RefreshJob& job) {
    ChangerState& state = m_database.Changer();
    const std::string historyPath = m_database.ProfileFilePath(kHistoryFile);
    WallpaperHistory history(historyPath);
    // IsRegularFile is given as the test for entries whose files still exist.
    const std::optional<ShownSet> previous = history.StepBack(state.CurrentWallpaper, IsRegularFile);
    if (!previous)
        return false;
    // The moved history is saved at once. A failure becomes the last error, replacing any earlier
    // one, but does not stop the step.
    m_lastError = WriteFailure(history.Save(), historyPath);
    m_host.StopRotationTimer();
    state.CurrentWallpaper = previous->front().wallpaper;
    // The set recorded for every monitor; when only the first monitor's was recorded, it on all.
    std::vector<NamedWallpaper> others;
    if (previous->size() > 1) {
        for (size_t i = 1; i < previous->size(); ++i)
            others.emplace_back((*previous)[i].monitor, (*previous)[i].wallpaper);
    } else {
        // A set recorded for the first monitor only puts its wallpaper on every current monitor.
        for (size_t i = 1; i < state.Screen.monitors.size(); ++i)
            others.emplace_back(state.Screen.monitors[i].name, state.CurrentWallpaper);
    }
    for (const auto& [monitor, wallpaper] : others)
        state.MonitorWallpapers[monitor] = wallpaper;
    WriteMonitorWallpapers(m_settings, others);
    // Prepared after the state is updated, so the job's copy has the previous wallpapers.
    job = PrepareRefresh();
    return true;
}

void WallpaperChanger::FinishPrevious() {
    m_lastWallpaperStored = StoreLastWallpaper(m_database.Changer().CurrentWallpaper, m_clock.now());
    m_host.StartRotationTimer();
}

bool WallpaperChanger::RefreshWallpaper() {
    const RefreshOutcome outcome = RunRefresh(PrepareRefresh(), m_clock, m_host);
    FinishRefresh(outcome);
    return outcome.shown;
}

// Reloads the current wallpaper's settings, since its categories may have changed since it was
// picked.
RefreshJob WallpaperChanger::PrepareRefresh() {
    ChangerState& state = m_database.Changer();
    LoadWallpaperSettings(state.CurrentSettings, state.CurrentWallpaper.Category, m_database.Categories(),
                          m_database.Effects());
    RefreshJob job;
    CopyChangerState(job.wallpapers);
    // A monitor may need a wallpaper picked from the collection, which the worker finds out.
    if (job.wallpapers.monitorMode == 1 && state.Screen.monitors.size() > 1) {
        m_database.SortWallpaperPaths();
        job.wallpapers.wallpaperPaths = m_database.WallpaperPaths();
    }
    return job;
}

// In the shared mode, others stays empty and only the current wallpaper is installed.
RefreshOutcome WallpaperChanger::RunRefresh(RefreshJob job, const Clock& clock, ChangeHost& host) {
    const ChangeJob& copy = job.wallpapers;
    RefreshOutcome outcome;
    std::vector<COVWallpaperPath> others;
    if (copy.monitorMode == 1) {
        bool picked = false;
        others = OtherMonitorWallpapers(
            copy, clock.now(), [&host] { return host.DrawSelectionNumber(); }, picked);
        if (picked) {
            outcome.pickedWallpapers = others;
            outcome.layout = copy.layout;
        }
    }
    outcome.shown = host.InstallWallpaper(
        MonitorPictures(copy.currentWallpaper, copy.currentSettings, others, copy.categories, copy.effects),
        copy.layout);
    return outcome;
}

// Only picks made by the run are stored. Kept wallpapers are already in the state.
void WallpaperChanger::FinishRefresh(const RefreshOutcome& outcome) {
    if (!outcome.pickedWallpapers.empty())
        StoreMonitorWallpapers(outcome.layout, outcome.pickedWallpapers);
}

// True when the layout read differs in composition from the stored one. False, with the state
// untouched, when it cannot be read.
bool WallpaperChanger::CheckScreenSize() {
    ChangerState& state = m_database.Changer();
    ScreenLayout layout;
    if (!m_host.ReadScreenLayout(layout))
        return false;
    const bool changed = !SameComposition(layout, state.Screen);
    state.Screen = std::move(layout);
    return changed;
}

// others[i] belongs to monitor i + 1, and entries beyond the layout's monitors are dropped. The
// state is updated even if writing fails, and nothing to write counts as success.
bool WallpaperChanger::StoreMonitorWallpapers(const ScreenLayout& layout,
                                              const std::vector<COVWallpaperPath>& others) {
    std::vector<NamedWallpaper> named;
    for (size_t i = 0; i < others.size() && i + 1 < layout.monitors.size(); ++i) {
        m_database.Changer().MonitorWallpapers[layout.monitors[i + 1].name] = others[i];
        named.emplace_back(layout.monitors[i + 1].name, others[i]);
    }
    if (named.empty())
        return true;
    SettingsBatch batch(m_settings);
    const bool written = WriteMonitorWallpapers(m_settings, named);
    return batch.end() && written;
}

void WallpaperChanger::RecordShown(const std::string& historyPath) {
    const ChangerState& state = m_database.Changer();
    const std::vector<Monitor>& monitors = state.Screen.monitors;
    // The first monitor's entry always comes first, with an empty name when the layout lists no
    // monitors.
    ShownSet shown{{monitors.empty() ? std::string() : monitors.front().name, state.CurrentWallpaper}};
    // Other monitors are recorded only in the own mode, and only those with a stored wallpaper.
    if (EachMonitorHasItsOwn()) {
        for (size_t i = 1; i < monitors.size(); ++i) {
            const auto own = state.MonitorWallpapers.find(monitors[i].name);
            if (own != state.MonitorWallpapers.end())
                shown.push_back({monitors[i].name, own->second});
        }
    }
    WallpaperHistory history(historyPath);
    history.Record(std::move(shown));
    NoteFailure(WriteFailure(history.Save(), historyPath));
}

// Appends line to the last error, separated by a space, ignoring empty lines.
void WallpaperChanger::NoteFailure(const std::string& line) {
    if (!line.empty())
        m_lastError += (m_lastError.empty() ? "" : " ") + line;
}

bool WallpaperChanger::EachMonitorHasItsOwn() {
    return Read(m_settings, kMonitorMode) == 1;
}

// Both values are written in one batch. True only when both writes and the batch's end succeed.
bool WallpaperChanger::StoreLastWallpaper(const COVWallpaperPath& wallpaper, std::time_t when) {
    SettingsBatch batch(m_settings);
    const bool wallpaperWritten = WriteLastWallpaper(m_settings, wallpaper);
    const bool timeWritten = WriteLastWallpaperChangeTime(m_settings, when);
    return batch.end() && wallpaperWritten && timeWritten;
}
