#pragma once

#include "monitorcomposer.h"
#include "screenlayout.h"

#include <vector>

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
    // The monitors of the desktop in device pixels, the primary one first; false when they cannot
    // be read.
    virtual bool ReadScreenLayout(ScreenLayout& layout) = 0;
    // Composes the pictures for the layout (one picture for every monitor, or one per monitor) and
    // makes them the desktop wallpaper.
    virtual bool InstallWallpaper(const std::vector<MonitorPicture>& pictures,
                                  const ScreenLayout& layout) = 0;
};
