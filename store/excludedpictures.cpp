/*
 * Keeps a profile's list of excluded picture paths in a record-lines file with one field a line,
 * and applies it. RemoveExcludedPictures filters candidates by exact path. ExcludePicture first
 * removes the picture's file records from the database and saves them. It then adds the path to
 * the list only when a folder record still covers it or no file record named it. The list is read,
 * extended without duplicates and rewritten whole each time.
 */
#include "excludedpictures.h"

#include "covdatabase.h"
#include "datafilenames.h"
#include "recordlinesfile.h"

#include <algorithm>
#include <unordered_set>

namespace {

// One line a picture: its path.
const char kHeader[] = "Orviascape excluded pictures 1";

// Whether the folder record's tree holds path.
bool HoldsPath(const COVWallpaperPath& record, const std::string& path) {
    if (record.Type != WPT_Folder || record.Path.empty())
        return false;
    const std::string& folder = record.Path;
    // prefix is the folder's length with its separating slash: "/pics" and "/pics/" both give 6,
    // so path[prefix - 1] is the slash right after the folder name.
    const size_t prefix = folder.back() == '/' ? folder.size() : folder.size() + 1;
    // The slash test keeps "/pics" from holding "/picsold/a.jpg", and size > prefix keeps the
    // folder from holding itself.
    return path.size() > prefix && path.starts_with(folder) && path[prefix - 1] == '/';
}

} // namespace

std::vector<std::string> ReadExcludedPictures(const std::string& path) {
    std::vector<FieldRecord> records;
    std::vector<std::string> paths;
    if (!ReadRecordLinesFile(path, kHeader, records))
        return paths;
    for (FieldRecord& record : records) {
        // A line with other than one field marks the file as damaged, and the whole list is
        // dropped rather than kept in part.
        if (record.size() != 1)
            return {};
        paths.push_back(std::move(record[0]));
    }
    return paths;
}

bool WriteExcludedPictures(const std::string& path, const std::vector<std::string>& paths) {
    std::vector<FieldRecord> records;
    records.reserve(paths.size());
    for (const std::string& picture : paths)
        records.push_back({picture});
    return WriteRecordLinesFile(path, kHeader, records);
}

void RemoveExcludedPictures(std::vector<COVWallpaperPath>& candidates,
                            const std::vector<std::string>& excluded) {
    if (excluded.empty())
        return;
    const std::unordered_set<std::string> paths(excluded.begin(), excluded.end());
    std::erase_if(candidates,
                  [&](const COVWallpaperPath& candidate) { return paths.contains(candidate.Path); });
}

size_t RemoveFileRecords(COVDatabase& database, const std::string& path) {
    return std::erase_if(database.WallpaperPaths(), [&](const COVWallpaperPath& record) {
        return record.Type == WPT_File && record.Path == path;
    });
}

PictureExclusion ExcludePicture(COVDatabase& database, const std::string& path) {
    PictureExclusion exclusion;
    exclusion.recordsRemoved = RemoveFileRecords(database, path);
    // Only the first failure is reported: a failed save of Wallpapers.dat stays in unsavedFile
    // even if writing the list fails later.
    if (exclusion.recordsRemoved > 0 && !database.SaveWallpaperPaths())
        exclusion.unsavedFile = database.ProfileFilePath(kWallpapersFile);
    const std::vector<COVWallpaperPath>& records = database.WallpaperPaths();
    const bool inFolder = std::any_of(records.begin(), records.end(), [&](const COVWallpaperPath& record) {
        return HoldsPath(record, path);
    });
    // A picture named only by file records has left the rotation once they are removed, so it is
    // not listed.
    if (!inFolder && exclusion.recordsRemoved > 0)
        return exclusion;
    const std::string listPath = database.ProfileFilePath(kExcludedPicturesFile);
    // A missing list reads as empty and is created by the write below.
    std::vector<std::string> excluded = ReadExcludedPictures(listPath);
    if (std::find(excluded.begin(), excluded.end(), path) == excluded.end())
        excluded.push_back(path);
    exclusion.listed = WriteExcludedPictures(listPath, excluded);
    if (!exclusion.listed && exclusion.unsavedFile.empty())
        exclusion.unsavedFile = listPath;
    return exclusion;
}
