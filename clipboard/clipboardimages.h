#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// The clipboard-images folder and the naming of the pictures pasted from the clipboard into it.

// What the wallpaper list shows, with the error icon, when the clipboard's picture cannot be read.
inline constexpr char kClipboardImageErrorText[] =
    QT_TRANSLATE_NOOP("CWallpaperListCtrl",
                      "The file could not be saved.  The image format is not recognized by the application.");
// ... and when the picture could not be written: %1 the folder, %2 the system's reason.
inline constexpr char kClipboardImageFolderErrorText[] =
    QT_TRANSLATE_NOOP("CWallpaperListCtrl", "The file could not be saved in the folder \"%1\".  %2.");
inline constexpr char kClipboardImageErrorCaption[] = QT_TRANSLATE_NOOP("CWallpaperListCtrl", "Error");

// The names (without folder) of the files in folder that match one of the "|"-separated extension
// patterns (".bmp|.jpg"), compared without regard to case; ".*" matches every file. Folders are left
// out; the order is the file system's. Empty when the folder cannot be read.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& patterns);

// The clipboard-images folder the setting names: trailing white space and slashes removed.
std::string ClipboardImagesFolder(const std::string& setting);

// Makes folder (as ClipboardImagesFolder gives it) ready to take a pasted picture. The user's
// pictures folder, the default, is created when missing with any missing folders above it, private
// to the user (CreatePrivateFolder); another folder, one the user chose, is created when missing and
// the folder above it exists. 0 when folder is a folder afterwards, else the system's error number.
int PrepareClipboardImagesFolder(const std::string& folder);

// "Orviascape - %05d.bmp" for number.
std::string ClipboardImageName(int number);

// The name of the lowest number from 1 up that none of existing carries, compared without regard to case.
std::string NextClipboardImageName(const std::vector<std::string>& existing);

// Where the next pasted picture goes: ClipboardImagesFolder(folder), a slash and the next free name
// among the folder's files.
std::string NextClipboardImagePath(const std::string& folder);
