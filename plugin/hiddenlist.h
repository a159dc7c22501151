#pragma once

#include "cnewwallpaperdef.h"

#include <QString>

#include <span>
#include <vector>

// The user's hidden wallpapers: "NuvoraHiddenWallpapers.dat" in the data folder, one decimal id a
// line. It is the plug-in's only lasting memory of what the user has seen.
namespace HiddenList {

// The file in dataFolder (trailing white space of the folder removed); empty when the folder is
// (the host gave none), since there is then no place of the user's for it.
QString FilePath(const QString& dataFolder);

// Clears m_bShow of the first entry carrying each listed id. A missing file (or an empty path)
// hides nothing; a line that is not a number reads as id 0.
void Apply(const QString& path, std::vector<CNewWallpaperDef>& entries);

// Replaces the file by the ids of the entries that are not shown, in order; writes nothing for
// an empty path. Nothing is reported when it cannot be written.
void Write(const QString& path, std::span<const CNewWallpaperDef> entries);

} // namespace HiddenList
