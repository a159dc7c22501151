#pragma once

#include <QString>

// Asks the desktop's file manager to open the folder of the file at path with the file selected,
// through the freedesktop call org.freedesktop.FileManager1.ShowItems on the session bus (the bus
// at busAddress when one is given). False when no file manager answers the call or it fails.
bool ShowItemInFileManager(const QString& path, const QString& busAddress = {});
