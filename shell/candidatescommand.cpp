/*
 * Prints today's candidate wallpapers: the stored profile is opened, its wallpaper paths sorted,
 * and the candidates built from them, the categories and the current time, helped by a folder-walk
 * cache kept in the profile's folder. Pictures on the profile's exclusion list are then taken out,
 * the cache is saved, and each candidate is written as its category and its path separated by a
 * tab.
 */
#include "candidatescommand.h"

#include "candidatelist.h"
#include "commandarguments.h"
#include "commandline.h"
#include "covdatabase.h"
#include "datafilenames.h"
#include "excludedpictures.h"
#include "folderwalkcache.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "qsettingsbackend.h"

#include <QtGlobal>

#include <ctime>
#include <ostream>

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape candidates\n\n"
    "Prints the wallpapers a change may choose from today, one a line: the category, a tab and the\n"
    "image file's path, in the order of the alphabetical sequences. Folders are searched with all\n"
    "their subfolders; categories outside their period of the year are left out, and so are the\n"
    "pictures excluded with 'orviascape exclude'.\n\n"
    "Exit status: 0 listed (the list may be empty), 1 the profile could not be loaded, 2 wrong usage.\n");

} // namespace

int RunCandidatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The null operand name means the command takes no operand, so the parsed string is never
    // used.
    std::string unused;
    if (const std::optional<int> exit =
            ParseCommandArguments({"candidates", kHelp, nullptr}, args, unused, out, err))
        return *exit;

    COVDatabase database;
    QSettingsBackend settings;
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    // A profile that does not load is reported under the command's name and gives the failure
    // status 1.
    if (!opened.loaded) {
        ReportProfileNotLoaded("candidates", opened, database, err);
        return ExitFailed;
    }
    database.SortWallpaperPaths();
    FolderWalkCache walkCache(database.ProfileFilePath(kFolderWalkCacheFile));
    std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(database.WallpaperPaths(), database.Categories(), std::time(nullptr), &walkCache);
    // Exclusions are removed after the list is built, so they apply to pictures found inside
    // folders as well as to listed files.
    RemoveExcludedPictures(candidates, ReadExcludedPictures(database.ProfileFilePath(kExcludedPicturesFile)));
    // A cache that could not be written is built again next time.
    walkCache.Save();
    // Written in large blocks: a library's list runs to megabytes.
    std::string lines;
    for (const COVWallpaperPath& candidate : candidates) {
        // Both fields pass through the same field writer, with a tab between them and a line feed
        // after the path.
        AppendOutputField(lines, candidate.Category);
        lines += '\t';
        AppendOutputField(lines, candidate.Path);
        lines += '\n';
        // The buffer is flushed whenever it reaches 1 << 16 = 65536 bytes, so memory stays bounded
        // however long the list grows while the stream still receives large writes.
        if (lines.size() >= 1 << 16) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    }
    // Writes what is left, under 64 KiB, or nothing at all when the list was empty.
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    return ExitOk;
}
