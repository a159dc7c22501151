#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// Naming of the pictures pasted from the clipboard into the clipboard-images folder.

// What the wallpaper list shows, with the error icon, when a pasted picture could not be saved.
inline constexpr char kClipboardImageErrorText[] =
    QT_TRANSLATE_NOOP("CWallpaperListCtrl",
                      "The file could not be saved.  The image format is not recognized by the application.");
inline constexpr char kClipboardImageErrorCaption[] = QT_TRANSLATE_NOOP("CWallpaperListCtrl", "Error");

// The names (without folder) of the files in folder that match one of the "|"-separated extension
// patterns (".bmp|.jpg"), compared without regard to case; ".*" matches every file. Folders are left
// out; the order is the file system's. Empty when the folder cannot be read.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& patterns);

// "Orviascape - %05d.bmp" for number.
std::string ClipboardImageName(int number);

// The name of the lowest number from 1 up that none of existing carries, compared without regard to case.
std::string NextClipboardImageName(const std::vector<std::string>& existing);

// Where the next pasted picture goes: folder (trailing white space removed), a slash and the next free
// name among the folder's files.
std::string NextClipboardImagePath(const std::string& folder);
