#pragma once

#include "changerstate.h"
#include "covcategory.h"
#include "coveffect.h"
#include "covwallpaperpath.h"
#include "ctbkxmldata.h"
#include "foldertreecopy.h"
#include "settingsbackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The user's collection: categories, wallpaper paths filed under them and effects assigned to
// them, kept in memory as plain lists and stored per profile in Categories.dat, Wallpapers.dat and
// Effects.dat under <data folder>/Profiles/<profile>. The owner creates one, calls Initialize and
// then loads a profile; screens change the lists in place and save the files they touched.
//
// Pointers returned by the Find/Get methods point into the lists and are valid until the next
// change of that list.
class COVDatabase {
public:
    // A data file of the current profile that the last load could not read whole: cut short,
    // malformed, unreadable, or not a regular file at all (which is never opened).
    struct DamagedFile {
        std::string path;
        // Where the damaged file is kept: path + ".damaged-YYYYMMDD-HHMMSS".
        std::string copy;
        // True once the copy exists. A regular file is kept there as soon as the damage is found;
        // anything else is moved there just before a save would replace it.
        bool kept = false;
    };

    // A data file whose last save failed, and the system's reason (an errno value).
    struct SaveFailure {
        std::string path;
        int error = 0;
    };

    // Called whenever a data file could not be written; see PostSaveError.
    void SetSaveErrorCallback(std::function<void()> callback) { m_saveErrorCallback = std::move(callback); }
    // Reports a failed save through the callback, if one is set. SaveAll and the clean-up after
    // loading call it themselves; callers of a single Save* call it when that returns false.
    void PostSaveError() const;

    // Sets up the data folder, the "Default" profile folder and the marker file, reads the profile
    // list and selects the profile "Default". Returns true.
    bool Initialize();
    bool IsInitialized() const { return m_initialized; }

    // Reloads the lists from the current profile's data files and repairs them: All Categories
    // and "Default" are added when missing, a position, quality or background colour of All
    // Categories that is missing or "Default" reads as a new collection's (Best Fit, Best Quality,
    // Global Tint; the file keeps it until the next save), wallpaper paths of unknown categories are dropped
    // (and the cleaned files written back), and the paths are sorted. A damaged data file keeps the complete
    // records before the damage and is listed in DamagedFiles; while any file is damaged, no wallpaper path
    // is dropped and nothing is written back. False, with empty lists, when the profile folder does not
    // exist.
    bool LoadCollection();
    // The data files the last load found damaged and no save has replaced since.
    const std::vector<DamagedFile>& DamagedFiles() const { return m_damagedFiles; }

    // Each writes one data file from its list, creating the profile folder when missing; false
    // when the file cannot be written, in which case the file on disk is unchanged. A damaged file
    // (see DamagedFiles) is kept beside it before it is replaced; false when it cannot be.
    // SaveCategories also writes the monitors' categories when they changed (SaveMonitorCategories).
    bool SaveCategories();
    bool SaveWallpaperPaths();
    bool SaveEffects();
    // All three, each attempted; reports a failure through PostSaveError. True if all succeeded.
    bool SaveAll();
    // The data files whose last save failed, in the order they failed; a save that succeeds takes its
    // file off the list.
    const std::vector<SaveFailure>& SaveFailures() const { return m_saveFailures; }

    // The first category whose name is exactly name; the empty name finds All Categories.
    COVCategory* FindCategory(const std::string& name);
    const COVCategory* FindCategory(const std::string& name) const;

    std::string GetDataFolder() const { return m_dataFolder; }
    std::string GetProfilesFolder() const;
    std::string GetCurrentProfile() const { return m_currentProfile; }
    // The path of a file of that name in the current profile's folder; empty before Initialize.
    std::string ProfileFilePath(const char* fileName) const;

    // --- Profiles (covdatabaseprofiles.cpp). A profile is a folder under the profiles folder,
    // named after the profile. Every name is checked with IsValidProfileName before any folder is
    // touched, so no operation reaches outside the profiles folder; a refused name gives false.

    // True for a name that can only mean a folder directly under the profiles folder: not empty,
    // not "." or "..", no "/" and no control characters.
    static bool IsValidProfileName(const std::string& name);

    // Rebuilds the profile list from the subfolders of the profiles folder whose names pass
    // IsValidProfileName, sorted without regard to case. Returns true.
    bool EnumerateProfiles();
    // The listed profile that name selects: the one spelt exactly so, else the first equal
    // without regard to case; nullptr when none is or the name is refused.
    const std::string* FindProfile(const std::string& name) const;
    // Selects the listed profile that name finds (its folder's spelling), or "Default" when none,
    // writes it to CurrentUserProfile in settings and loads its collection. When that load fails,
    // or the settings give the stored name back changed, selects, stores and loads "Default" and
    // returns false.
    bool SetCurrentProfile(const std::string& name, SettingsBackend& settings);
    // Creates the empty profile folder; false if the path exists or cannot be made.
    bool AddProfile(const std::string& name);
    // Creates the profile newName holding copies of source's three data files and of its monitors'
    // categories when it has them, never overwriting a file. False if newName exists or a copy fails;
    // the new folder then stays, with the files copied so far, and is listed.
    bool CopyProfile(const std::string& source, const std::string& newName);
    // Deletes the profile folder with everything in it, going on past what cannot be deleted.
    // Symbolic links are removed, never followed. False if anything stayed (the list is then not
    // rebuilt).
    bool DeleteProfile(const std::string& name);
    // Renames the profile folder; false if newName exists or the rename fails. Renaming the current
    // profile changes the current name in memory only; SetCurrentProfile stores it.
    bool RenameProfile(const std::string& oldName, const std::string& newName);

    // True if folder holds the data-folder marker file "OrviascapeDataDir.dat".
    static bool IsDataFolder(const std::string& folder);
    // Copies folder's tree over the data folder: missing folders are created, files of the same name
    // replaced, files only the data folder holds kept. Each file is replaced in one rename, so a data
    // file is always whole, the old or the restored one, even after a failure part-way. Symbolic links
    // and special files of the source are skipped; a link in the data folder where the source holds a
    // file or folder is replaced, never written through. Failures make the result false but the copy
    // goes on; progress, when given, counts the files (see CopyFolderTree). Touches no list, so it may
    // run on a worker thread while nothing else uses the database.
    bool RestoreDataFolder(const std::string& folder, const CopyProgress& progress = {}) const;

    // --- Monitors' categories (covdatabasemonitors.cpp): the category each monitor draws its
    // wallpapers from, by the monitor's name as the screen layout gives it, kept per profile in
    // MonitorCategories.txt beside the data files and read with them (a missing or damaged file
    // gives none). A monitor not listed draws from any category. RenameCategory and DeleteCategory
    // carry them along.

    // The monitor's category; empty for any category.
    std::string GetMonitorCategory(const std::string& monitorName) const;
    // Gives the monitor the category, empty for any; kept in memory until the next save.
    void SetMonitorCategory(const std::string& monitorName, const std::string& category);
    // Writes MonitorCategories.txt when the monitors' categories changed since it was read or
    // written; true when nothing was to be written. False when it could not be written.
    bool SaveMonitorCategories();

    // --- Editing (covdatabaseediting.cpp). Category names compare without regard to case
    // unless said otherwise; paths compare exactly. Nothing here writes a file.

    // False if a category of that name exists; otherwise appends one with Default resize
    // position and quality.
    bool AddCategory(const std::string& name);
    // False if two categories or fewer exist or none has the name; otherwise removes it with its
    // wallpaper paths and effects; monitors that drew from it draw from any category.
    bool DeleteCategory(const std::string& name);
    // False if a category is named exactly newName; otherwise renames the category and moves its
    // wallpaper paths, effects and the monitors drawing from it along.
    bool RenameCategory(const std::string& oldName, const std::string& newName);
    // True if a category other than oldName is named newName without regard to case: renaming
    // oldName so would give two categories that count as one wherever names compare so.
    bool IsNameOfAnotherCategory(const std::string& oldName, const std::string& newName) const;
    int CountPathsInCategory(const std::string& name) const;

    // type is WPT_Folder or WPT_File. False if the category already holds the path (of any type).
    bool AddWallpaperPath(int32_t type, const std::string& category, const std::string& path);
    // Removes the first entry with that category and path; false if there is none.
    bool RemoveWallpaperPath(const std::string& category, const std::string& path);
    // RemoveWallpaperPath for each of paths, in one pass over the list however many there are.
    // Returns how many entries were removed.
    size_t RemoveWallpaperPaths(const std::string& category, const std::vector<std::string>& paths);
    // The entry whose category and path are both exactly equal, or nullptr.
    COVWallpaperPath* FindWallpaperPath(const std::string& category, const std::string& path);
    // The n-th entry (from 0) filed under the category in list order, or nullptr.
    const COVWallpaperPath* GetNthPathInCategory(const std::string& category, int n) const;
    // Category without regard to case, then folders before files, then path without regard to case.
    void SortWallpaperPaths();
    // Copies of the entries whose folder or file does not exist on disk, in list order. A path that
    // cannot be looked at (a link that loops, a folder that cannot be entered) counts as missing.
    void FindMissingPaths(std::vector<COVWallpaperPath>& missing) const;
    // The same over a copy of the list, for a check on a worker thread: progress, when given, is
    // called after each entry with the number checked so far; false stops the check, which then
    // returns false (missing holds what was found until then). exists, when given, looks at an entry
    // instead of the disk.
    static bool FindMissingPaths(const std::vector<COVWallpaperPath>& paths,
                                 std::vector<COVWallpaperPath>& missing,
                                 const std::function<bool(size_t checked)>& progress,
                                 const std::function<bool(const COVWallpaperPath&)>& exists = {});

    // Appends an assignment with ActiveProbability 100. Returns true.
    bool AddEffect(const std::string& name, const std::string& category);
    // Removes the effect at index; false when index is out of range.
    bool RemoveEffectAt(size_t index);
    // Position in the effects list of the n-th effect (from 0) of the category, or -1.
    int GetEffectIndex(const std::string& category, int n) const;
    // Swaps the n-th and (n + step)-th effects of the category; step is -1 or +1.
    bool MoveEffect(const std::string& category, int n, int step);
    // The effects to try for a wallpaper of the category (exact name), in order, by its blend mode:
    // All Categories' then its own (ApplyAfter), its own then All Categories' (ApplyBefore), or
    // only its own (Replace).
    void GetEffectiveEffects(std::vector<COVEffect>& effects, const std::string& category) const;
    // The same over given lists, for work on a copy of the collection.
    static void GetEffectiveEffects(const std::vector<COVCategory>& categories,
                                    const std::vector<COVEffect>& allEffects, std::vector<COVEffect>& effects,
                                    const std::string& category);

    // --- The lists. Categories and effects are in file order, wallpaper paths sorted.
    std::vector<COVCategory>& Categories() { return m_categories; }
    const std::vector<COVCategory>& Categories() const { return m_categories; }
    std::vector<COVWallpaperPath>& WallpaperPaths() { return m_wallpaperPaths; }
    const std::vector<COVWallpaperPath>& WallpaperPaths() const { return m_wallpaperPaths; }
    std::vector<COVEffect>& Effects() { return m_effects; }
    const std::vector<COVEffect>& Effects() const { return m_effects; }
    const std::vector<std::string>& Profiles() const { return m_profiles; }

    // The wallpaper changer's state; the changer (engine/wallpaperchanger.h) keeps it here.
    ChangerState& Changer() { return m_changer; }
    const ChangerState& Changer() const { return m_changer; }

private:
    std::string ProfileFolder() const;
    // The folder of the named profile, or empty when the name is refused or there is no data folder.
    std::string ProfilePath(const std::string& name) const;
    std::string DataFilePath(const char* fileName) const;
    bool EnsureProfileFolder() const;
    // Each returns false when its file exists but could not be read whole.
    bool ReadCategories();
    bool ReadWallpaperPaths();
    bool ReadEffects();
    bool RemoveOrphanPaths();
    void ReadMonitorCategories();
    // Every monitor drawing from oldName draws from newName, or from any category when it is empty.
    void RenameMonitorCategory(const std::string& oldName, const std::string& newName);
    // Takes the monitors' categories older versions kept for the whole program as the current
    // profile's (its own win), and removes them from the settings once the profile keeps them.
    void AdoptProgramWideMonitorCategories(SettingsBackend& settings);
    void NoteDamagedFile(const char* fileName);
    // Saves root as the data file, keeping a damaged file of that name beside it first; notes a
    // failure in SaveFailures.
    bool SaveDataFile(const CTBKXMLData& root, const char* fileName);
    // SaveDataFile's work; false with errno telling why.
    bool WriteDataFile(const CTBKXMLData& root, const std::string& path);

    std::function<void()> m_saveErrorCallback;
    std::vector<SaveFailure> m_saveFailures;
    bool m_initialized = false;
    std::string m_dataFolder;
    std::string m_currentProfile = "Default";
    std::vector<std::string> m_profiles;
    std::vector<COVCategory> m_categories;
    std::vector<COVWallpaperPath> m_wallpaperPaths;
    std::vector<COVEffect> m_effects;
    std::vector<DamagedFile> m_damagedFiles;
    std::map<std::string, std::string> m_monitorCategories;
    // True while m_monitorCategories differ from MonitorCategories.txt.
    bool m_monitorCategoriesChanged = false;
    ChangerState m_changer;
};
