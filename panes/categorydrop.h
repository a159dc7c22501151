#pragma once

#include "covwallpaperpath.h"

#include <QByteArray>
#include <QStringList>

#include <string>
#include <vector>

class COVDatabase;

// What a drop onto a category of the tree does to the collection, apart from the tree itself.

// The local paths of the file: addresses of a text/uri-list, in order. Comment lines, addresses of
// other schemes and files on other hosts are left out.
QStringList LocalPathsOfUriList(const QByteArray& uriList);

// Files dropped paths under category: folders as folder entries, files whose extension names a
// supported image format as file entries, anything else skipped, as are paths the category already
// holds. Nothing is added for an empty category. Nothing is sorted or saved.
void AddDroppedPaths(COVDatabase& database, const QStringList& localPaths, const QString& category);

// Files the dropped wallpapers under target: copies them (copy), or moves them out of source. Only
// the records' types and paths count. A wallpaper target already holds stays there once and still
// leaves source; a move onto source itself (the same name without regard to case) changes nothing.
// Nothing is sorted or saved.
void DropWallpapers(COVDatabase& database, const std::vector<COVWallpaperPath>& records,
                    const std::string& source, const std::string& target, bool copy);
