#pragma once

#include "covwallpaperpath.h"

#include <string>
#include <vector>

class COVDatabase;

// The pictures of a profile that the user asked never to see again ("Don't Show This Wallpaper
// Again"): images found below the profile's folder records, kept by path in the profile's file
// kExcludedPicturesFile and left out of the candidates of every change.

// The paths in the file at path, in the order they were excluded; empty for a missing or damaged
// file.
std::vector<std::string> ReadExcludedPictures(const std::string& path);
// Replaces the file at path with paths, atomically.
bool WriteExcludedPictures(const std::string& path, const std::vector<std::string>& paths);

// Removes every candidate whose path is one of excluded (exact comparison).
void RemoveExcludedPictures(std::vector<COVWallpaperPath>& candidates,
                            const std::vector<std::string>& excluded);

// Removes the file records of the picture at path (in any category) from the database's list;
// how many there were. Nothing is saved.
size_t RemoveFileRecords(COVDatabase& database, const std::string& path);

// How taking a picture out of the rotation ended.
struct PictureExclusion {
    // File records of the picture removed from the collection, and Wallpapers.dat saved.
    size_t recordsRemoved = 0;
    // The picture joined the excluded list.
    bool listed = false;
    // The data file or list that could not be written; empty when everything was saved.
    std::string unsavedFile;
};

// Takes the picture at path out of the rotation of the database's current profile: its file
// records are removed (and Wallpapers.dat saved); when a folder record still holds it, or no
// record named it at all, it joins the profile's excluded list.
PictureExclusion ExcludePicture(COVDatabase& database, const std::string& path);
