#pragma once

#include <string>

// The per-user data folder: $XDG_DATA_HOME/Tellbrook/Orviascape (by default
// ~/.local/share/Tellbrook/Orviascape). The folder is not created here.
std::string GetDataFolderPath();

// The per-user temporary folder handed to the plug-ins: $XDG_CACHE_HOME/Orviascape/ (by default
// ~/.cache/Orviascape/), always ending in a slash. The folder is not created here.
std::string GetTempFolderPath();

// The folder that holds the running program file, without the file name; empty if it cannot be found.
std::string GetProgramFolderPath();

// The path without trailing slashes; the root folder "/" stays "/".
std::string RemoveTrailingSlashes(std::string path);

// Creates the folder and any missing parent folders; true when path is a folder afterwards.
bool CreateFolder(const std::string& path);

// Creates the folder and any missing folders above it, each new one private to the user (mode 0700).
// 0 when path is a folder afterwards, else the system's error number (ENOTDIR when a file stands in
// the way, ENOENT for an empty path).
int CreatePrivateFolder(const std::string& path);
