/*
 * Dispatches the frame's timers by id. The rotation timer hands each tick to the wallpaper work.
 * Each check timer polls on every tick until its check is due, then stops itself and starts its
 * plug-in. Stopping it means a check starts at most once per run of its timer.
 */
#include "cmainframe.h"

#include "checkschedule.h"
#include "framecommands.h"
#include "resourceids.h"

#include <QTimer>

// The window's three timers: 1001 turns the rotation, 1002 and 1003 start the daily checks for new
// wallpapers and new versions when they are due.

void CMainFrame::SetRotationTimer(bool running) {
    // While the window is closing, start requests are refused so that no rotation tick runs during
    // shutdown; stopping always goes through.
    if (running && !m_closing)
        m_rotationTimer->start();
    else
        m_rotationTimer->stop();
}

// An unknown id reports false.
bool CMainFrame::IsTimerActive(int timerId) const {
    switch (timerId) {
    case TimerId::Rotation:
        return m_rotationTimer->isActive();
    case TimerId::NewWallpaperCheck:
        return m_newWallpaperTimer->isActive();
    case TimerId::VersionCheck:
        return m_versionTimer->isActive();
    default:
        return false;
    }
}

void CMainFrame::OnTimer(int timerId) {
    switch (timerId) {
    case TimerId::Rotation:
        m_work->OnRotationTick();
        break;
    case TimerId::NewWallpaperCheck:
        // Both conditions must hold, or the timer simply keeps polling. Stopping it before Run
        // means a later tick cannot launch the same check again.
        if (HasNewWallpaperFeed() && IsNewWallpaperCheckDue(m_services.settings, m_services.clock)) {
            m_newWallpaperTimer->stop();
            m_plugins.Run(Plugin::Nuvora, 0);
        }
        break;
    case TimerId::VersionCheck:
        if (ChecksVersions() && IsVersionCheckDue(m_services.settings, m_services.clock)) {
            m_versionTimer->stop();
            m_plugins.Run(Plugin::Verwatch, 0);
        }
        break;
    default:
        break;
    }
}
