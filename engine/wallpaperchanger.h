#pragma once

#include "changehost.h"
#include "covdatabase.h"
#include "monitorcandidates.h"
#include "wallpapersettings.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Clock;
class SettingsBackend;

// A copy of what one wallpaper change needs, taken on the main thread, so that the change itself
// can run on a worker thread while the user goes on editing the collection. Whatever may wait on the
// file system (the folders' walk, the pictures' headers, the shuffle deck) is left to that thread.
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
    // The category each monitor of the layout draws from, in its order, when each gets its own;
    // empty for any category.
    std::vector<std::string> monitorCategories;
    // The other monitors' wallpapers of the last change, where a monitor with a category of its own
    // goes on from its own wallpaper.
    std::vector<COVWallpaperPath> otherWallpapers;
    // Whether each monitor prefers pictures shaped like it.
    bool matchOrientation = false;
    // The files of the profile the change started in: the shuffle deck, read and written by the
    // change itself when the sequence is 4 (for the candidates of the change), the history, the list
    // of pictures the profile leaves out of its candidates, the folder walk cache and the picture
    // size cache. The change ends there, whatever profile is current by then.
    std::string deckPath;
    std::string historyPath;
    std::string excludedPath;
    std::string walkCachePath;
    std::string sizeCachePath;
};

// A copy of what composing the current wallpaper again needs, for a worker thread: the current
// wallpaper with its settings and, when each monitor shows a wallpaper of its own, the monitors'
// stored wallpapers and (with several monitors) the collection, from which a monitor with none
// stored, or whose file is gone, gets the next one by the sequence there, as a change would give it.
struct RefreshJob {
    ChangeJob wallpapers;
};

// What composing the current wallpaper again hands back to the main thread.
struct RefreshOutcome {
    bool shown = false;
    // When a monitor got a wallpaper picked: the wallpapers of every monitor after the first, to be
    // stored, and the layout they were picked for. Empty when nothing was picked.
    std::vector<COVWallpaperPath> pickedWallpapers;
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
    // Where the deck and the history of the change's profile are kept.
    std::string deckPath;
    std::string historyPath;
    // "Cannot write <file> (<the system's reason>)." when the shuffle deck could not be kept.
    std::string deckWriteFailure;
    // Why the change failed on its way (it ran out of memory, say), in words for the user; empty when
    // it did not. The desktop's own refusal is the installer's lastError.
    std::string error;
};

// How "Previous Wallpaper" ended.
enum class PreviousResult { NoPrevious, Shown, NotShown };

// Decides which wallpaper to show and when. Its state lives in the database (ChangerState);
// settings, time, the random draw, the rotation timer, the screen and the desktop come through the
// interfaces given to the constructor. All members run on the main thread; only RunChange and
// RunRefresh may run on another.
class WallpaperChanger {
public:
    WallpaperChanger(COVDatabase& database, SettingsBackend& settings, const Clock& clock, ChangeHost& host);

    // Reads the screen layout and restores the last wallpaper as the current one.
    void InitChanger();
    // One change: the next wallpaper of today's candidates, installed. Unless forced, nothing happens
    // (and the result is true) while automatic changes or the wallpaper are switched off. False when
    // there was no candidate, the installation failed, or the change failed on its way or could not
    // write the profile's deck or history (LastError).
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
    // the entry off the history, writing it (LastError says when it could not), and makes it the
    // current wallpaper (false, and nothing done, when there is none); the last stores it as the
    // last wallpaper and restarts the timer.
    bool PreparePrevious(RefreshJob& job);
    void FinishPrevious();
    // Installs the current wallpaper again with its category's present settings. With a wallpaper of
    // its own on each monitor, every other monitor shows its stored wallpaper; one with none stored,
    // or whose file is gone, gets the next one by the sequence, as a change would give it, and keeps it.
    bool RefreshWallpaper();
    // RefreshWallpaper in three steps: the first loads the settings and copies what the second needs;
    // the second picks what a monitor lacks, composes and installs, and may run on a worker thread;
    // the last stores what was picked. The last comes before FinishSetWallpaper and FinishPrevious.
    RefreshJob PrepareRefresh();
    static RefreshOutcome RunRefresh(RefreshJob job, const Clock& clock, ChangeHost& host);
    void FinishRefresh(const RefreshOutcome& outcome);
    // True when the screen layout changed so that the wallpaper must be composed anew: for one
    // monitor its size, for several any monitor's name or rectangle. The layout read is stored.
    bool CheckScreenSize();

    // ChangeWallpaper in three steps, so that the middle one can run on a worker thread.
    // PrepareChange stops the rotation timer, sorts the wallpaper list and copies what the change
    // needs; false (and nothing done) when an unforced change is not allowed now.
    bool PrepareChange(bool force, ChangeJob& job);
    // Builds the candidates, selects (dealing from the deck and keeping it, for the shuffle), loads
    // the settings and installs. Touches only the job, the deck's file and the host's
    // DrawSelectionNumber and InstallWallpaper. Never throws: what it throws on its way ends the
    // change with the reason in the outcome's error.
    static ChangeOutcome RunChange(ChangeJob job, const Clock& clock, ChangeHost& host);
    // Takes the outcome into the changer state, stores the last wallpaper, keeps the deck and the
    // history in the files of the outcome's profile and restarts the timer. Returns the change's
    // result: false also when the deck or the history could not be written.
    bool FinishChange(const ChangeOutcome& outcome);

    int CandidateCount() const { return m_database.Changer().CandidateCount; }
    const COVWallpaperPath& CurrentWallpaper() const { return m_database.Changer().CurrentWallpaper; }
    // False when the last change or SetWallpaper could not store the wallpaper it installed in the
    // settings: the next alphabetical change would then start from the old one again.
    bool LastWallpaperStored() const { return m_lastWallpaperStored; }
    // Why the last change, chosen or previous wallpaper failed other than by the desktop's refusal
    // (the installer's lastError): the change's own error, and "Cannot write <file> (<the system's
    // reason>)." for a shuffle deck or history that could not be kept. Empty when neither happened.
    const std::string& LastError() const { return m_lastError; }
    // Whether the last change put its wallpaper on the desktop, whatever it could write.
    bool LastChangeShown() const { return m_lastChangeShown; }

private:
    // RunChange's steps, which may throw.
    static void RunChangeSteps(ChangeJob job, const Clock& clock, ChangeHost& host, ChangeOutcome& outcome);
    bool StoreLastWallpaper(const COVWallpaperPath& wallpaper, std::time_t when);
    // Whether each monitor shows a wallpaper of its own: MonitorMode is 1.
    bool EachMonitorHasItsOwn();
    // Adds what the desktop shows now to the history kept at historyPath.
    void RecordShown(const std::string& historyPath);
    // Adds a failure line (WriteFailure's) to LastError.
    void NoteFailure(const std::string& line);
    // Stores the wallpapers of the monitors after the first of layout by their names.
    bool StoreMonitorWallpapers(const ScreenLayout& layout, const std::vector<COVWallpaperPath>& others);
    // Copies into job what a change or refresh needs but the collection's wallpaper paths.
    void CopyChangerState(ChangeJob& job);

    COVDatabase& m_database;
    SettingsBackend& m_settings;
    const Clock& m_clock;
    ChangeHost& m_host;
    bool m_lastWallpaperStored = true;
    std::string m_lastError;
    bool m_lastChangeShown = false;
};

// The next wallpaper by the sequence: 1 random (each candidate equally likely, however many, from
// draws of 0 to 32767), 2 the one after the current
// wallpaper, 3 the one before it, both wrapping around. An empty record for an empty list or an
// unknown sequence (4, the shuffle, deals from its deck instead: DealWallpaper). With a fit, random
// draws again (up to 32 draws in all) until a candidate fits and keeps the last draw; ascending and
// descending take the next fitting candidate in their order, or the plain next one when none fits.
// With allowed, only the candidates it allows are taken (all of them when it allows none): random
// draws among them, ascending and descending pass over the others.
COVWallpaperPath SelectWallpaper(const std::vector<COVWallpaperPath>& candidates, int32_t sequence,
                                 const COVWallpaperPath& current, const std::function<int()>& draw,
                                 const CandidateFit& fits = {}, const CandidateFit& allowed = {});

// Fills the settings for a wallpaper of the category: its resize position, quality and background
// colour (kept as they were when the category does not exist), the All Categories record and the
// effects by the category's blend mode.
void LoadWallpaperSettings(WallpaperSettings& settings, const std::string& category,
                           const std::vector<COVCategory>& categories, const std::vector<COVEffect>& effects);

// The settings of a wallpaper of All Categories: the root record's resize position, quality and
// background colour, the record itself and its own effects once, whatever its blend mode.
WallpaperSettings AllCategoriesSettings(const std::vector<COVCategory>& categories,
                                        const std::vector<COVEffect>& effects);
