#pragma once

#include <QString>

#include <functional>

// Asks the desktop's file manager to open the folder of the file at path with the file selected,
// through the freedesktop call org.freedesktop.FileManager1.ShowItems on the session bus (the bus
// at busAddress when one is given), handing it startupId (an ActivationToken, or empty) so that its
// window may take the focus. Returns at once: a file manager that the bus starts on demand
// may take seconds to answer, and the window goes on meanwhile. answered is called later on this
// thread with failed true only for a real error (no bus, no file manager, the call refused); an
// answer that comes after timeoutMs (-1: the bus's default), or never, is no failure, since the
// file manager may still be starting and will show the file itself.
void ShowItemInFileManager(const QString& path, const QString& startupId,
                           std::function<void(bool failed)> answered, const QString& busAddress = {},
                           int timeoutMs = -1);
