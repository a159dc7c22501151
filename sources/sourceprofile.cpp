/*
 * Ties the online sources to a profile's collection. It covers the layout of download folders
 * under the user's Pictures folder and the paired sources and credits files. It also covers the
 * category and folder records each source needs in the database, and the stamping of fetch times.
 * RemoveSource finds the files to delete through the credits, so it only touches pictures that
 * credits name for that source. It leaves alone any picture that a file record of the collection
 * names.
 */
#include "sourceprofile.h"

#include "covdatabase.h"
#include "userfolders.h"

#include <QDateTime>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

std::string SourcesPicturesFolder() {
    return GetUserFolderPath(UserFolder::Pictures) + "/Orviascape";
}

std::string SourcePicturesFolder(const std::string& sourceName) {
    return SourcesPicturesFolder() + '/' + sourceName;
}

bool ProfileSources::Load(const COVDatabase& database) {
    sourcesPath = database.ProfileFilePath(kSourcesFile);
    creditsPath = database.ProfileFilePath(kCreditsFile);
    // Both files are read even when the first one fails, so each list ends up filled or empty
    // according to its own file.
    const bool sourcesRead = sources.Load(sourcesPath);
    const bool creditsRead = credits.Load(creditsPath);
    return sourcesRead && creditsRead;
}

bool EnsureSourceRecords(COVDatabase& database, const OnlineSource& source) {
    bool categoriesSaved = true;
    // Each record is saved only when it was added. A failed category save does not stop the folder
    // record from being added.
    if (!database.FindCategory(source.Category)) {
        database.AddCategory(source.Category);
        categoriesSaved = database.SaveCategories();
    }
    bool pathsSaved = true;
    const std::string folder = SourcePicturesFolder(source.Name);
    if (!database.FindWallpaperPath(source.Category, folder)) {
        database.AddWallpaperPath(WPT_Folder, source.Category, folder);
        database.SortWallpaperPaths();
        pathsSaved = database.SaveWallpaperPaths();
    }
    return categoriesSaved && pathsSaved;
}

std::set<std::string> RecordedFiles(const COVDatabase& database) {
    std::set<std::string> files;
    for (const COVWallpaperPath& path : database.WallpaperPaths()) {
        // Only single-file records count here; files that a folder record covers are not
        // protected.
        if (path.Type == WPT_File)
            files.insert(path.Path);
    }
    return files;
}

void RecordFetch(OnlineSource& source, const FetchOutcome& outcome) {
    // Stored as UTC ISO text, which IsFetchDue parses back.
    source.LastFetch = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    source.LastResult = outcome.Summary().toStdString();
    source.LastFailed = outcome.Failed();
}

bool IsFetchDue(const OnlineSource& source) {
    const QDateTime last = QDateTime::fromString(QString::fromStdString(source.LastFetch), Qt::ISODate);
    // An empty or unparsable time counts as due. With a 7-day interval and a last fetch on day 1
    // at 10:00, the source is due from day 8 at 10:00.
    return !last.isValid() || last.addDays(source.IntervalDays) <= QDateTime::currentDateTimeUtc();
}

bool RemoveSource(COVDatabase& database, ProfileSources& profile, const std::string& name,
                  bool deletePictures) {
    const OnlineSource* source = profile.sources.Find(name);
    if (!source)
        return false;
    bool saved = true;
    if (deletePictures) {
        const std::string folder = SourcePicturesFolder(name);
        const std::set<std::string> recorded = RecordedFiles(database);
        for (PictureCredit& credit : profile.credits.Credits()) {
            // Skips other sources' credits, credits whose file is already gone, files a record
            // names, and any path that is not directly inside the source's folder.
            if (credit.Source != name || credit.Path.empty() || recorded.contains(credit.Path) ||
                fs::path(credit.Path).parent_path() != fs::path(folder))
                continue;
            // A file that is already missing counts as deleted. The credit stays in the list, with
            // its path cleared.
            if (::unlink(credit.Path.c_str()) == 0 || errno == ENOENT)
                credit.Path.clear();
        }
        saved = profile.SaveCredits();
        std::error_code error;
        // The folder goes only when empty; errors such as a missing folder are swallowed by the
        // error code.
        if (fs::is_empty(folder, error))
            fs::remove(folder, error);
        // source is still valid here because Remove has not yet erased it from the vector.
        if (database.RemoveWallpaperPath(source->Category, folder))
            saved = database.SaveWallpaperPaths() && saved;
    }
    profile.sources.Remove(name);
    // The sources file is saved last, and false results from any earlier save carry through.
    return profile.SaveSources() && saved;
}
