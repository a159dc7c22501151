#pragma once

class QThreadPool;

// The threads the panes decode and compose their pictures on. Not Qt's global pool: Qt draws on
// that one too, and a decode stuck on a slow file there would hold up the window's painting.
QThreadPool& PictureThreadPool();
