#pragma once

#include <string>

// The smallest picture a source brings: anything smaller (a tracking pixel, an icon) is no wallpaper.
inline constexpr int kMinPictureWidth = 320;
inline constexpr int kMinPictureHeight = 240;

// Checks that the file at path is a whole picture the program's own decoders read within their
// limits, telling its format by its first bytes, never by a name. True with the extension the file
// should have (".jpg", ".png", ".gif", ".bmp"); false with the reason, in English.
bool CheckDownloadedPicture(const std::string& path, std::string& extension, std::string& reason);
