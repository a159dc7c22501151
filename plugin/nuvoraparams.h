#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What the host hands the plug-in with SetParam: copies, never the host's own objects.
struct NuvoraParams {
    // The host's object whose invokable "UnloadDLL(quintptr)" frees this library.
    QPointer<QObject> owner;
    // Returned unchanged with "UnloadDLL".
    quintptr handle = 0;
    // Receives the downloaded thumbnails.
    QString thumbnailFolder;
    // Holds "NuvoraHiddenWallpapers.dat".
    QString dataFolder;
};
