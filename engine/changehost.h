#pragma once

#include "wallpapersettings.h"

#include <string>

// The world outside the wallpaper changer: the user interface's rotation timer and random draw,
// the screen, and the desktop. The user interface implements it; tests give their own.
class ChangeHost {
public:
    virtual ~ChangeHost() = default;

    // The next number (0 to 32767) of the application random source, drawn for the selection.
    // A change on a worker thread calls this there; the host routes it to its main thread.
    virtual int DrawSelectionNumber() = 0;
    virtual void StopRotationTimer() = 0;
    virtual void StartRotationTimer() = 0;
    // The screen size in pixels; false when it cannot be read.
    virtual bool ReadScreenSize(int& width, int& height) = 0;
    // Composes the source for a width x height screen and makes it the desktop wallpaper.
    virtual bool InstallWallpaper(const std::string& source, const WallpaperSettings& settings, int width,
                                  int height) = 0;
};
