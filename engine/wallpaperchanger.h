#pragma once

#include "changehost.h"
#include "covdatabase.h"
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
    // 1: each monitor gets a wallpaper of its own; anything else: one wallpaper on every monitor.
    int32_t monitorMode = 0;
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
    // The wallpapers of the monitors after the first, when each has its own.
    std::vector<COVWallpaperPath> otherWallpapers;
    std::time_t changeTime = 0;
};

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
    RefreshJob PrepareSetWallpaper(const COVWallpaperPath& wallpaper);
    void FinishSetWallpaper(const COVWallpaperPath& wallpaper);
    // Installs the current wallpaper again with its category's present settings.
    bool RefreshWallpaper();
    // RefreshWallpaper in two steps: the first loads the settings on the main thread, the second
    // composes and installs, and may run on a worker thread.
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
// unknown sequence.
COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw);

// Fills the settings for a wallpaper of the category: its resize position, quality and background
// colour (kept as they were when the category does not exist), the All Categories record and the
// effects by the category's blend mode.
void LoadWallpaperSettings(WallpaperSettings& settings, const std::string& category,
                           const std::vector<COVCategory>& categories, const std::vector<COVEffect>& effects);

// The settings of a wallpaper of All Categories: the root record's resize position, quality and
// background colour, the record itself and its own effects once, whatever its blend mode.
WallpaperSettings AllCategoriesSettings(const std::vector<COVCategory>& categories,
                                        const std::vector<COVEffect>& effects);
