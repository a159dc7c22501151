/*
 * Pairs a desktop backend with a lock-screen backend. apply, applyLayout and remove each run the
 * desktop's call first, then hand its result to outcome, which runs the lock screen's call only
 * when the desktop succeeded and the setting is on. The first failure's reason becomes this
 * object's lastError. CreateLockScreen picks the lock-screen backend by desktop name.
 */
#include "lockscreenwallpaper.h"

#include "createdesktopwallpaper.h"
#include "gsettingswallpaper.h"
#include "kdelockscreen.h"
#include "programtranslations.h"
#include "settingstable.h"

#include <utility>

LockScreenWallpaper::LockScreenWallpaper(std::unique_ptr<DesktopWallpaper> desktop,
                                         std::unique_ptr<DesktopWallpaper> lockScreen,
                                         SettingsBackend& settings)
    : m_desktop(std::move(desktop)), m_lockScreen(std::move(lockScreen)), m_settings(settings) {}

bool LockScreenWallpaper::on() const {
    // Any nonzero value counts as on. The setting is read on every call, so a change to it takes
    // effect at the next call.
    return Read(m_settings, kLockScreen) != 0;
}

// The desktop's call has already run as an argument. The lock screen's call waits in the lambda,
// so it is skipped when the desktop failed or the setting is off.
bool LockScreenWallpaper::outcome(bool desktopDone, const std::function<bool()>& lockScreen) {
    if (!desktopDone) {
        m_lastError = m_desktop->lastError();
        return false;
    }
    m_lastError.clear();
    if (!on() || lockScreen())
        return true;
    m_lastError = m_lockScreen->lastError();
    return false;
}

bool LockScreenWallpaper::apply(const std::string& bitmapPath) {
    return outcome(m_desktop->apply(bitmapPath), [&] { return m_lockScreen->apply(bitmapPath); });
}

bool LockScreenWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    return outcome(m_desktop->applyLayout(bitmaps), [&] {
        // The lock screen takes a single bitmap: the first monitor's, or the spanning one when
        // there are no monitors.
        return m_lockScreen->apply(bitmaps.monitors.empty() ? bitmaps.spanningPath
                                                            : bitmaps.monitors.front().path);
    });
}

int LockScreenWallpaper::bitmapsWanted() const {
    // Flags are combined with OR. While the setting is on, per-monitor bitmaps are asked for, so
    // the first monitor's bitmap exists for the lock screen.
    return m_desktop->bitmapsWanted() | (on() ? MonitorBitmaps : 0);
}

bool LockScreenWallpaper::remove() {
    return outcome(m_desktop->remove(), [&] { return m_lockScreen->remove(); });
}

std::unique_ptr<DesktopWallpaper> CreateLockScreen(const std::string& backend, QString* unavailable) {
    if (backend == "gnome")
        return GSettingsWallpaper::GnomeLockScreen();
    if (backend == "mate")
        return GSettingsWallpaper::MateLockScreen();
    if (backend == "kde")
        return std::make_unique<KdeLockScreen>();
    // Cinnamon's screensaver draws the desktop's own background and has no picture of its own.
    *unavailable =
        backend == "cinnamon"
            ? DesktopBackendText::tr("This desktop's lock screen always shows the desktop wallpaper.")
            : DesktopBackendText::tr("This desktop has no setting for the lock screen's picture.");
    return nullptr;
}

QString LockScreenUnavailableReason(SettingsBackend& settings) {
    std::string ignored;
    QString unavailable;
    // The lock-screen object that is built is dropped at once, and only the reason is kept. The
    // reason stays empty for a desktop that has a lock-screen backend.
    CreateLockScreen(ChooseDesktopBackend(DesktopSession::FromEnvironment(settings), &ignored), &unavailable);
    return unavailable;
}
