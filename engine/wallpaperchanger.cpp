#include "wallpaperchanger.h"

#include "candidatelist.h"
#include "clock.h"
#include "datafilenames.h"
#include "folderwalkcache.h"
#include "monitorwallpapers.h"
#include "picturesizecache.h"
#include "randomdraw.h"
#include "regularfile.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "timestamp.h"
#include "wallpaperhistory.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Random draws made for a candidate that fits its monitor before the last one is kept.
constexpr int kFitDraws = 32;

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
    std::vector<MonitorPicture> pictures{{first.Path, settings}};
    for (const COVWallpaperPath& other : others) {
        WallpaperSettings own = settings;
        LoadWallpaperSettings(own, other.Category, categories, effects);
        pictures.push_back({other.Path, std::move(own)});
    }
    return pictures;
}

// One monitor's wallpaper by the sequence, after from: drawn among its category's candidates when
// it has a category with candidates today (the shuffle then draws at random among them, the deck
// being everyone's), else among all of them (the shuffle dealing from the deck); fits tells which
// pictures the monitor prefers.
COVWallpaperPath PickForMonitor(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                ShuffleDeck& deck, const std::string& category, const CandidateFit& fits,
                                const COVWallpaperPath& from, const std::function<int()>& draw) {
    const std::vector<COVWallpaperPath> own =
        category.empty() ? std::vector<COVWallpaperPath>() : MonitorCandidates(candidates, category);
    if (sequence == 4 && own.empty())
        return DealWallpaper(deck, candidates, from, draw, fits);
    return SelectWallpaper(own.empty() ? candidates : own, sequence == 4 ? 1 : sequence, from, draw, fits);
}

// The fit of the monitor at index of layout: pictures shaped like it when asked for.
CandidateFit MonitorFit(bool matchOrientation, const ScreenLayout& layout, size_t index,
                        PictureSizeCache& sizes) {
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
    PictureSizeCache sizes(job.sizeCachePath);
    std::vector<COVWallpaperPath> chosen;
    for (size_t i = 0; i < count; ++i) {
        const std::string category = i < job.monitorCategories.size() ? job.monitorCategories[i] : "";
        COVWallpaperPath from = i == 0 ? job.currentWallpaper : chosen.back();
        if (!category.empty() && i > 0 && i - 1 < job.otherWallpapers.size() &&
            !job.otherWallpapers[i - 1].Path.empty())
            from = job.otherWallpapers[i - 1];
        chosen.push_back(PickForMonitor(candidates, job.sequence, deck, category,
                                        MonitorFit(job.matchOrientation, job.layout, i, sizes), from, draw));
    }
    // A cache that could not be written is read again next time.
    sizes.Save();
    return chosen;
}

std::time_t ToTheMinute(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return moment - local.tm_sec;
}

} // namespace

COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw,
                                 const CandidateFit& fits) {
    if (candidates.empty())
        return {};
    const size_t count = candidates.size();
    if (sequence == 1) {
        size_t index = DrawIndex(count, draw);
        for (int draws = 1; fits && draws < kFitDraws && !fits(candidates[index]); ++draws)
            index = DrawIndex(count, draw);
        return candidates[index];
    }
    if (sequence != 2 && sequence != 3)
        return {};
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const COVWallpaperPath& entry) {
        return entry.Path == current.Path && entry.Category == current.Category;
    });
    size_t first = 0;
    if (!current.Path.empty() && found == candidates.end())
        first = sequence == 2 ? 0 : count - 1;
    else if (!current.Path.empty())
        first = static_cast<size_t>(found - candidates.begin()) + (sequence == 2 ? 1 : count - 1);
    first %= count;
    if (!fits)
        return candidates[first];
    const size_t step = sequence == 2 ? 1 : count - 1;
    for (size_t looked = 0, at = first; looked < count; ++looked, at = (at + step) % count) {
        if (fits(candidates[at]))
            return candidates[at];
    }
    return candidates[first];
}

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

WallpaperChanger::WallpaperChanger(COVDatabase& database, SettingsBackend& settings, const Clock& clock,
                                   ChangeHost& host)
    : m_database(database), m_settings(settings), m_clock(clock), m_host(host) {}

void WallpaperChanger::InitChanger() {
    ChangerState& state = m_database.Changer();
    m_host.ReadScreenLayout(state.Screen);
    state.CurrentWallpaper = ReadLastWallpaper(m_settings);
    state.MonitorWallpapers = ReadMonitorWallpapers(m_settings);
    LoadWallpaperSettings(state.CurrentSettings, state.CurrentWallpaper.Category, m_database.Categories(),
                          m_database.Effects());
}

bool WallpaperChanger::PrepareChange(bool force, ChangeJob& job) {
    if (!force && (Read(m_settings, kAutoChange) == 0 || Read(m_settings, kShowWallpaper) == 0))
        return false;
    m_host.StopRotationTimer();
    m_database.SortWallpaperPaths();
    const ChangerState& state = m_database.Changer();
    job.categories = m_database.Categories();
    job.wallpaperPaths = m_database.WallpaperPaths();
    job.effects = m_database.Effects();
    job.currentWallpaper = state.CurrentWallpaper;
    job.currentSettings = state.CurrentSettings;
    job.layout = state.Screen;
    job.sequence = ReadWallpaperSequence(m_settings);
    job.monitorMode = EachMonitorHasItsOwn() ? 1 : 0;
    for (size_t i = 0; i < job.layout.monitors.size(); ++i) {
        const std::string& name = job.layout.monitors[i].name;
        job.monitorCategories.push_back(ReadMonitorCategory(m_settings, name));
        if (i == 0)
            continue;
        const auto own = state.MonitorWallpapers.find(name);
        job.otherWallpapers.push_back(own == state.MonitorWallpapers.end() ? COVWallpaperPath()
                                                                           : own->second);
    }
    job.matchOrientation = Read(m_settings, kMatchOrientation) == 1;
    job.deckPath = m_database.ProfileFilePath(kShuffleDeckFile);
    job.walkCachePath = m_database.ProfileFilePath(kFolderWalkCacheFile);
    job.sizeCachePath = m_database.ProfileFilePath(kPictureSizeCacheFile);
    return true;
}

ChangeOutcome WallpaperChanger::RunChange(ChangeJob job, const Clock& clock, ChangeHost& host) {
    ChangeOutcome outcome;
    FolderWalkCache walkCache(job.walkCachePath);
    const std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(job.wallpaperPaths, job.categories, clock.now(), &walkCache);
    // A cache that could not be written is built again next time.
    walkCache.Save();
    outcome.candidateCount = static_cast<int>(candidates.size());
    if (candidates.empty())
        return outcome;
    outcome.selected = true;
    const size_t monitors = job.monitorMode == 1 ? std::max<size_t>(job.layout.monitors.size(), 1) : 1;
    ShuffleDeck deck;
    if (job.sequence == 4)
        deck = ReadShuffleDeck(job.deckPath, &candidates);
    std::vector<COVWallpaperPath> chosen = SelectMonitorWallpapers(
        candidates, job, deck, monitors, [&host] { return host.DrawSelectionNumber(); });
    if (job.sequence == 4) {
        outcome.dealt = true;
        outcome.deck = std::move(deck);
    }
    outcome.currentWallpaper = std::move(chosen.front());
    outcome.otherWallpapers.assign(std::make_move_iterator(chosen.begin() + 1),
                                   std::make_move_iterator(chosen.end()));
    outcome.layout = job.layout;
    outcome.currentSettings = std::move(job.currentSettings);
    LoadWallpaperSettings(outcome.currentSettings, outcome.currentWallpaper.Category, job.categories,
                          job.effects);
    outcome.installed =
        host.InstallWallpaper(MonitorPictures(outcome.currentWallpaper, outcome.currentSettings,
                                              outcome.otherWallpapers, job.categories, job.effects),
                              job.layout);
    outcome.changeTime = clock.now();
    return outcome;
}

bool WallpaperChanger::FinishChange(const ChangeOutcome& outcome) {
    ChangerState& state = m_database.Changer();
    state.CandidateCount = outcome.candidateCount;
    if (outcome.selected) {
        state.CurrentWallpaper = outcome.currentWallpaper;
        state.CurrentSettings = outcome.currentSettings;
        const bool othersStored = StoreMonitorWallpapers(outcome.layout, outcome.otherWallpapers);
        m_lastWallpaperStored =
            StoreLastWallpaper(outcome.currentWallpaper, outcome.changeTime) && othersStored;
        if (outcome.dealt)
            SaveShuffleDeck(m_database.ProfileFilePath(kShuffleDeckFile), outcome.deck);
        if (outcome.installed)
            RecordShown();
    }
    m_host.StartRotationTimer();
    return outcome.selected && outcome.installed;
}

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

bool WallpaperChanger::CountRotationTick() {
    ChangerState& state = m_database.Changer();
    ++state.MinuteCounter;
    switch (Read(m_settings, kWallpaperRotation)) {
    case 1:
        state.MinuteCounter = 0;
        return false;
    case 2:
        if (state.MinuteCounter < Read(m_settings, kWallpaperRotationEveryXMinutes))
            return false;
        state.MinuteCounter = 0;
        return true;
    case 3: {
        const std::time_t now = ToTheMinute(m_clock.now());
        const std::time_t last = ToTheMinute(ReadLastWallpaperChangeTime(m_settings, m_clock));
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

bool WallpaperChanger::SetWallpaper(const COVWallpaperPath& wallpaper) {
    const bool installed = RunRefresh(PrepareSetWallpaper(wallpaper), m_host);
    FinishSetWallpaper(wallpaper, installed);
    return installed;
}

RefreshJob WallpaperChanger::PrepareSetWallpaper(const COVWallpaperPath& wallpaper) {
    m_host.StopRotationTimer();
    m_database.Changer().CurrentWallpaper = wallpaper;
    return PrepareRefresh();
}

void WallpaperChanger::FinishSetWallpaper(const COVWallpaperPath& wallpaper, bool shown) {
    m_lastWallpaperStored = StoreLastWallpaper(wallpaper, m_clock.now());
    if (shown)
        RecordShown();
    m_host.StartRotationTimer();
}

PreviousResult WallpaperChanger::PreviousWallpaper() {
    RefreshJob job;
    if (!PreparePrevious(job))
        return PreviousResult::NoPrevious;
    const bool shown = RunRefresh(job, m_host);
    FinishPrevious();
    return shown ? PreviousResult::Shown : PreviousResult::NotShown;
}

bool WallpaperChanger::PreparePrevious(RefreshJob& job) {
    ChangerState& state = m_database.Changer();
    WallpaperHistory history(m_database.ProfileFilePath(kHistoryFile));
    const std::optional<ShownSet> previous = history.StepBack(state.CurrentWallpaper, IsRegularFile);
    if (!previous)
        return false;
    history.Save();
    m_host.StopRotationTimer();
    state.CurrentWallpaper = previous->front().wallpaper;
    // The set recorded for every monitor; when only the first monitor's was recorded, it on all.
    std::vector<NamedWallpaper> others;
    if (previous->size() > 1) {
        for (size_t i = 1; i < previous->size(); ++i)
            others.emplace_back((*previous)[i].monitor, (*previous)[i].wallpaper);
    } else {
        for (size_t i = 1; i < state.Screen.monitors.size(); ++i)
            others.emplace_back(state.Screen.monitors[i].name, state.CurrentWallpaper);
    }
    for (const auto& [monitor, wallpaper] : others)
        state.MonitorWallpapers[monitor] = wallpaper;
    WriteMonitorWallpapers(m_settings, others);
    job = PrepareRefresh();
    return true;
}

void WallpaperChanger::FinishPrevious() {
    m_lastWallpaperStored = StoreLastWallpaper(m_database.Changer().CurrentWallpaper, m_clock.now());
    m_host.StartRotationTimer();
}

bool WallpaperChanger::RefreshWallpaper() {
    return RunRefresh(PrepareRefresh(), m_host);
}

RefreshJob WallpaperChanger::PrepareRefresh() {
    return {CurrentPictures(), m_database.Changer().Screen};
}

bool WallpaperChanger::RunRefresh(const RefreshJob& job, ChangeHost& host) {
    return host.InstallWallpaper(job.pictures, job.layout);
}

bool WallpaperChanger::CheckScreenSize() {
    ChangerState& state = m_database.Changer();
    ScreenLayout layout;
    if (!m_host.ReadScreenLayout(layout))
        return false;
    const bool changed = !SameComposition(layout, state.Screen);
    state.Screen = std::move(layout);
    return changed;
}

std::vector<MonitorPicture> WallpaperChanger::CurrentPictures() {
    ChangerState& state = m_database.Changer();
    LoadWallpaperSettings(state.CurrentSettings, state.CurrentWallpaper.Category, m_database.Categories(),
                          m_database.Effects());
    const std::vector<COVWallpaperPath> others =
        EachMonitorHasItsOwn() ? OtherMonitorWallpapers() : std::vector<COVWallpaperPath>{};
    return MonitorPictures(state.CurrentWallpaper, state.CurrentSettings, others, m_database.Categories(),
                           m_database.Effects());
}

std::vector<COVWallpaperPath> WallpaperChanger::OtherMonitorWallpapers() {
    ChangerState& state = m_database.Changer();
    std::vector<COVWallpaperPath> others;
    std::vector<COVWallpaperPath> candidates;
    bool candidatesBuilt = false;
    bool picked = false;
    ShuffleDeck deck;
    PictureSizeCache sizes(m_database.ProfileFilePath(kPictureSizeCacheFile));
    const int32_t sequence = ReadWallpaperSequence(m_settings);
    for (size_t i = 1; i < state.Screen.monitors.size(); ++i) {
        const auto stored = state.MonitorWallpapers.find(state.Screen.monitors[i].name);
        if (stored != state.MonitorWallpapers.end() && IsRegularFile(stored->second.Path)) {
            others.push_back(stored->second);
            continue;
        }
        // Picked as a change would pick it, after the monitor before this one.
        if (!candidatesBuilt) {
            m_database.SortWallpaperPaths();
            FolderWalkCache walkCache(m_database.ProfileFilePath(kFolderWalkCacheFile));
            candidates = BuildCandidateList(m_database.WallpaperPaths(), m_database.Categories(),
                                            m_clock.now(), &walkCache);
            walkCache.Save();
            if (sequence == 4)
                deck = ReadShuffleDeck(m_database.ProfileFilePath(kShuffleDeckFile), &candidates);
            candidatesBuilt = true;
        }
        const COVWallpaperPath& before = others.empty() ? state.CurrentWallpaper : others.back();
        const auto draw = [this] { return m_host.DrawSelectionNumber(); };
        COVWallpaperPath next = PickForMonitor(
            candidates, sequence, deck, ReadMonitorCategory(m_settings, state.Screen.monitors[i].name),
            MonitorFit(Read(m_settings, kMatchOrientation) == 1, state.Screen, i, sizes), before, draw);
        // With no candidate today, the monitor shows the first monitor's wallpaper.
        const bool found = !next.Path.empty();
        picked = picked || found;
        others.push_back(found ? std::move(next) : state.CurrentWallpaper);
    }
    sizes.Save();
    if (picked) {
        if (sequence == 4)
            SaveShuffleDeck(m_database.ProfileFilePath(kShuffleDeckFile), deck);
        StoreMonitorWallpapers(state.Screen, others);
    }
    return others;
}

bool WallpaperChanger::StoreMonitorWallpapers(const ScreenLayout& layout,
                                              const std::vector<COVWallpaperPath>& others) {
    std::vector<NamedWallpaper> named;
    for (size_t i = 0; i < others.size() && i + 1 < layout.monitors.size(); ++i) {
        m_database.Changer().MonitorWallpapers[layout.monitors[i + 1].name] = others[i];
        named.emplace_back(layout.monitors[i + 1].name, others[i]);
    }
    return named.empty() || WriteMonitorWallpapers(m_settings, named);
}

void WallpaperChanger::RecordShown() {
    const ChangerState& state = m_database.Changer();
    const std::vector<Monitor>& monitors = state.Screen.monitors;
    ShownSet shown{{monitors.empty() ? std::string() : monitors.front().name, state.CurrentWallpaper}};
    if (EachMonitorHasItsOwn()) {
        for (size_t i = 1; i < monitors.size(); ++i) {
            const auto own = state.MonitorWallpapers.find(monitors[i].name);
            if (own != state.MonitorWallpapers.end())
                shown.push_back({monitors[i].name, own->second});
        }
    }
    WallpaperHistory history(m_database.ProfileFilePath(kHistoryFile));
    history.Record(std::move(shown));
    history.Save();
}

bool WallpaperChanger::EachMonitorHasItsOwn() {
    if (Read(m_settings, kMonitorMode) == 1)
        return true;
    const std::vector<Monitor>& monitors = m_database.Changer().Screen.monitors;
    return monitors.size() > 1 &&
           std::any_of(monitors.begin(), monitors.end(), [this](const Monitor& monitor) {
               return !ReadMonitorCategory(m_settings, monitor.name).empty();
           });
}

bool WallpaperChanger::StoreLastWallpaper(const COVWallpaperPath& wallpaper, std::time_t when) {
    const bool wallpaperWritten = WriteLastWallpaper(m_settings, wallpaper);
    const bool timeWritten = WriteLastWallpaperChangeTime(m_settings, when);
    return wallpaperWritten && timeWritten;
}
