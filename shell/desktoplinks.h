#pragma once

#include <QString>

// Opens the help page in the browser, at the section of contextId (0: the top). Says nothing when
// the page is missing: it is looked for beside the program, then where it is installed.
void OpenHelpPage(int contextId = 0);

// Opens a web page in the browser; only http and https addresses are opened. False otherwise.
bool OpenWebPage(const QString& address);

// Opens the picture file at path in the desktop's default viewer. False when none could be started.
bool OpenPictureFile(const QString& path);

// Shows the file at path in the desktop's file manager, selected (ShowItemInFileManager), or opens
// its folder when no file manager takes the call. Returns at once; the folder, when needed, opens
// once the bus has answered.
void ShowFileInFolder(const QString& path);
