#pragma once

#include "commandmessage.h"

#include <optional>
#include <string>

class COVDatabase;

// Taking the wallpaper shown out of the rotation, for the menus, the command line and the running
// copy alike. Each changes the current profile of database and saves what it changed; the caller
// then shows the next wallpaper. Each returns nothing when done, otherwise why not, as a message
// without its command that MessageText puts into the user's words (a running copy sends it as it
// is, so that the copy that asked words it in its own user's language).

// "Don't Show This Wallpaper Again": the picture at path leaves the rotation (ExcludePicture).
std::optional<CommandMessage> ExcludeWallpaperPicture(COVDatabase& database, const std::string& path);

// "Move This Wallpaper to Trash": the picture at path goes to the user's trash the freedesktop way,
// so that the file manager can restore it, and its file records leave the collection.
std::optional<CommandMessage> TrashWallpaperPicture(COVDatabase& database, const std::string& path);

// Why there is nothing to exclude or move: no wallpaper has been shown yet.
CommandMessage NothingShownMessage();
