#pragma once

#include "changehost.h"
#include "covdatabase.h"
#include "monitorcandidates.h"
#include "shuffledeck.h"
#include "wallpapersettings.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Clock;
class SettingsBackend;

// A copy of what one wallpaper change needs, taken on the main thread, so that the change itself
// can run on a worker thread while the user goes on editing the collection.
struct ChangeJob {
    std::vector<COVCategory> categories;
    std::vector<COVWallpaperPath> wallpaperPaths;
    std::vector<COVEffect> effects;
    COVWallpaperPath currentWallpaper;
    WallpaperSettings currentSettings;
    ScreenLayout layout;
    int32_t sequence = 1;
    // 1: each monitor gets a wallpaper of its own (so set, or a monitor has a category of its own);
    // anything else: one wallpaper on every monitor.
    int32_t monitorMode = 0;
    // The category each monitor of the layout draws from, in its order; empty for any category.
    std::vector<std::string> monitorCategories;
    // The other monitors' wallpapers of the last change, where a monitor with a category of its own
    // goes on from its own wallpaper.
    std::vector<COVWallpaperPath> otherWallpapers;
    // Whether each monitor prefers pictures shaped like it.
    bool matchOrientation = false;
    // The profile's files the change reads: the shuffle deck (read when the sequence is 4, for the
    // candidates of the change), the folder walk cache and the picture size cache.
    std::string deckPath;
    std::string walkCachePath;
    std::string sizeCachePath;
};

// A copy of what composing the current wallpaper again needs, for a worker thread.
struct RefreshJob {
    std::vector<MonitorPicture> pictures;
    ScreenLayout layout;
};

// What a change hands back to the main thread.
struct ChangeOutcome {
    int candidateCount = 0;
    // False when there was no candidate: nothing was installed and nothing is to be stored.
    bool selected = false;
    bool installed = false;
    COVWallpaperPath currentWallpaper;
    WallpaperSettings currentSettings;
    // The wallpapers of the monitors after the first, when each has its own, and the layout they
    // were chosen for.
    std::vector<COVWallpaperPath> otherWallpapers;
    ScreenLayout layout;
    std::time_t changeTime = 0;
    // The shuffle deck after dealing, to be kept, when the sequence was 4.
    bool dealt = false;
    ShuffleDeck deck;
};

// How "Previous Wallpaper" ended.
enum class PreviousResult { NoPrevious, Shown, NotShown };

// Decides which wallpaper to show and when. Its state lives in the database (ChangerState);
// settings, time, the random draw, the rotation timer, the screen and the desktop come through the
// interfaces given to the constructor. All members run on the main thread; only RunChange may run
// on another.
class WallpaperChanger {
public:
    WallpaperChanger(COVDatabase& database, SettingsBackend& settings, const Clock& clock, ChangeHost& host);

    // Reads the screen layout and restores the last wallpaper as the current one.
    void InitChanger();
    // One change: the next wallpaper of today's candidates, installed. Unless forced, nothing happens
    // (and the result is true) while automatic changes or the wallpaper are switched off. False when
    // there was no candidate or the installation failed.
    bool ChangeWallpaper(bool force);
    // Called every minute by the rotation timer: changes after the set number of minutes, or once a
    // day at the set time (catching up at the first tick after it).
    void OnRotationTick();
    // The counting half of OnRotationTick: true when a change is due now. A host that runs changes on
    // a worker thread calls this and starts the unforced change itself.
    bool CountRotationTick();
    // Makes the given wallpaper the current one and installs it, whatever AutoChange says.
    bool SetWallpaper(const COVWallpaperPath& wallpaper);
    // SetWallpaper in three steps, so that the middle one (RunRefresh) can run on a worker thread.
    // The first stops the rotation timer, makes the wallpaper the current one and copies what
    // composing it needs; the last stores it as the last wallpaper and restarts the timer.
    // The last also records the wallpaper in the profile's history when shown.
    RefreshJob PrepareSetWallpaper(const COVWallpaperPath& wallpaper);
    void FinishSetWallpaper(const COVWallpaperPath& wallpaper, bool shown);
    // "Previous Wallpaper": goes back one entry in the profile's history (WallpaperHistory::StepBack)
    // and shows it, with each monitor's own wallpaper when the entry has them; the effects are drawn
    // anew. Whatever AutoChange says. NoPrevious, and nothing done, when there is nothing to go back to.
    PreviousResult PreviousWallpaper();
    // PreviousWallpaper in three steps like SetWallpaper: the first stops the rotation timer, takes
    // the entry off the history and makes it the current wallpaper (false, and nothing done, when
    // there is none); the last stores it as the last wallpaper and restarts the timer.
    bool PreparePrevious(RefreshJob& job);
    void FinishPrevious();
    // Installs the current wallpaper again with its category's present settings. With a wallpaper of
    // its own on each monitor, every other monitor shows its stored wallpaper; one with none stored,
    // or whose file is gone, gets the next one by the sequence, as a change would give it, and keeps it.
    bool RefreshWallpaper();
    // RefreshWallpaper in two steps: the first loads the settings (and picks what a monitor lacks)
    // on the main thread, the second composes and installs, and may run on a worker thread.
    RefreshJob PrepareRefresh();
    static bool RunRefresh(const RefreshJob& job, ChangeHost& host);
    // True when the screen layout changed so that the wallpaper must be composed anew: for one
    // monitor its size, for several any monitor's name or rectangle. The layout read is stored.
    bool CheckScreenSize();

    // ChangeWallpaper in three steps, so that the middle one can run on a worker thread.
    // PrepareChange stops the rotation timer, sorts the wallpaper list and copies what the change
    // needs; false (and nothing done) when an unforced change is not allowed now.
    bool PrepareChange(bool force, ChangeJob& job);
    // Builds the candidates, selects, loads the settings and installs. Touches only the job and the
    // host's DrawSelectionNumber and InstallWallpaper.
    static ChangeOutcome RunChange(ChangeJob job, const Clock& clock, ChangeHost& host);
    // Takes the outcome into the changer state, stores the last wallpaper and restarts the timer.
    // Returns the change's result.
    bool FinishChange(const ChangeOutcome& outcome);

    int CandidateCount() const { return m_database.Changer().CandidateCount; }
    // False when the last change or SetWallpaper could not store the wallpaper it installed in the
    // settings: the next alphabetical change would then start from the old one again.
    bool LastWallpaperStored() const { return m_lastWallpaperStored; }

private:
    bool StoreLastWallpaper(const COVWallpaperPath& wallpaper, std::time_t when);
    // Whether each monitor shows a wallpaper of its own: so set, or a monitor of the layout (of
    // several) has a category of its own.
    bool EachMonitorHasItsOwn();
    // Adds what the desktop shows now to the profile's history.
    void RecordShown();
    // Stores the wallpapers of the monitors after the first of layout by their names.
    bool StoreMonitorWallpapers(const ScreenLayout& layout, const std::vector<COVWallpaperPath>& others);
    // The wallpapers the monitors after the first show now: their stored ones, and for those with
    // none (or whose file is gone) the next ones by the sequence, which are stored.
    std::vector<COVWallpaperPath> OtherMonitorWallpapers();
    // The current wallpaper's pictures for the stored layout, the settings loaded anew.
    std::vector<MonitorPicture> CurrentPictures();

    COVDatabase& m_database;
    SettingsBackend& m_settings;
    const Clock& m_clock;
    ChangeHost& m_host;
    bool m_lastWallpaperStored = true;
};

// The next wallpaper by the sequence: 1 random (each candidate equally likely, however many, from
// draws of 0 to 32767), 2 the one after the current
// wallpaper, 3 the one before it, both wrapping around. An empty record for an empty list or an
// unknown sequence (4, the shuffle, deals from its deck instead: DealWallpaper). With a fit, random
// draws again (up to 32 draws in all) until a candidate fits and keeps the last draw; ascending and
// descending take the next fitting candidate in their order, or the plain next one when none fits.
COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw,
                                 const CandidateFit& fits = {});

// Fills the settings for a wallpaper of the category: its resize position, quality and background
// colour (kept as they were when the category does not exist), the All Categories record and the
// effects by the category's blend mode.
void LoadWallpaperSettings(WallpaperSettings& settings, const std::string& category,
                           const std::vector<COVCategory>& categories, const std::vector<COVEffect>& effects);

// The settings of a wallpaper of All Categories: the root record's resize position, quality and
// background colour, the record itself and its own effects once, whatever its blend mode.
WallpaperSettings AllCategoriesSettings(const std::vector<COVCategory>& categories,
                                        const std::vector<COVEffect>& effects);
