#include "wallpaperchanger.h"

#include "candidatelist.h"
#include "clock.h"
#include "randomdraw.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "timestamp.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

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

// The wallpapers of count monitors, drawn one after another by the sequence, each from the one
// before it (the first from current), so that an ascending sequence gives the next count entries.
std::vector<COVWallpaperPath> SelectMonitorWallpapers(const std::vector<COVWallpaperPath>& candidates,
                                                      int32_t sequence, const COVWallpaperPath& current,
                                                      size_t count, const std::function<int()>& draw) {
    std::vector<COVWallpaperPath> chosen;
    for (size_t i = 0; i < count; ++i)
        chosen.push_back(SelectWallpaper(candidates, sequence, i == 0 ? current : chosen.back(), draw));
    return chosen;
}

std::time_t ToTheMinute(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return moment - local.tm_sec;
}

} // namespace

COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw) {
    if (candidates.empty())
        return {};
    const size_t count = candidates.size();
    if (sequence == 1)
        return candidates[DrawIndex(count, draw)];
    if (sequence != 2 && sequence != 3)
        return {};
    if (current.Path.empty())
        return candidates.front();
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const COVWallpaperPath& entry) {
        return entry.Path == current.Path && entry.Category == current.Category;
    });
    if (found == candidates.end())
        return sequence == 2 ? candidates.front() : candidates.back();
    const size_t index = static_cast<size_t>(found - candidates.begin());
    return sequence == 2 ? candidates[(index + 1) % count] : candidates[(index + count - 1) % count];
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
    job.monitorMode = Read(m_settings, kMonitorMode);
    return true;
}

ChangeOutcome WallpaperChanger::RunChange(ChangeJob job, const Clock& clock, ChangeHost& host) {
    ChangeOutcome outcome;
    const std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(job.wallpaperPaths, job.categories, clock.now());
    outcome.candidateCount = static_cast<int>(candidates.size());
    if (candidates.empty())
        return outcome;
    outcome.selected = true;
    const size_t monitors = job.monitorMode == 1 ? std::max<size_t>(job.layout.monitors.size(), 1) : 1;
    std::vector<COVWallpaperPath> chosen =
        SelectMonitorWallpapers(candidates, job.sequence, job.currentWallpaper, monitors,
                                [&host] { return host.DrawSelectionNumber(); });
    outcome.currentWallpaper = std::move(chosen.front());
    outcome.otherWallpapers.assign(std::make_move_iterator(chosen.begin() + 1),
                                   std::make_move_iterator(chosen.end()));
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
        state.OtherMonitorWallpapers = outcome.otherWallpapers;
        m_lastWallpaperStored = StoreLastWallpaper(outcome.currentWallpaper, outcome.changeTime);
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
    FinishSetWallpaper(wallpaper);
    return installed;
}

RefreshJob WallpaperChanger::PrepareSetWallpaper(const COVWallpaperPath& wallpaper) {
    m_host.StopRotationTimer();
    m_database.Changer().CurrentWallpaper = wallpaper;
    return PrepareRefresh();
}

void WallpaperChanger::FinishSetWallpaper(const COVWallpaperPath& wallpaper) {
    m_lastWallpaperStored = StoreLastWallpaper(wallpaper, m_clock.now());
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

// With a wallpaper of its own on each monitor, the monitors keep the wallpapers of the last change;
// one that had none (it was plugged in since, or the program started since) shows the current one.
std::vector<MonitorPicture> WallpaperChanger::CurrentPictures() {
    ChangerState& state = m_database.Changer();
    LoadWallpaperSettings(state.CurrentSettings, state.CurrentWallpaper.Category, m_database.Categories(),
                          m_database.Effects());
    std::vector<COVWallpaperPath> others;
    if (Read(m_settings, kMonitorMode) == 1) {
        for (size_t i = 1; i < state.Screen.monitors.size(); ++i)
            others.push_back(i - 1 < state.OtherMonitorWallpapers.size() ? state.OtherMonitorWallpapers[i - 1]
                                                                         : state.CurrentWallpaper);
    }
    return MonitorPictures(state.CurrentWallpaper, state.CurrentSettings, others, m_database.Categories(),
                           m_database.Effects());
}

bool WallpaperChanger::StoreLastWallpaper(const COVWallpaperPath& wallpaper, std::time_t when) {
    const bool wallpaperWritten = WriteLastWallpaper(m_settings, wallpaper);
    const bool timeWritten = WriteLastWallpaperChangeTime(m_settings, when);
    return wallpaperWritten && timeWritten;
}
