/*
 * Connects the wallpaper changer to the running application. Random draws go to the main thread,
 * and the screen layout comes from an optional reader or from the platform's screens. Installs are
 * passed to the installer.
 */
#include "framechangehost.h"

#include "randomsource.h"
#include "screensize.h"
#include "wallpaperinstaller.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

FrameChangeHost::FrameChangeHost(QObject* mainThreadObject, RandomSource& random,
                                 WallpaperInstaller& installer, std::function<void(bool)> setRotationTimer)
    : m_mainThreadObject(mainThreadObject), m_random(random), m_installer(installer),
      m_setRotationTimer(std::move(setRotationTimer)) {}

int FrameChangeHost::DrawSelectionNumber() {
    // On the main thread the source is drawn from directly; a blocking queued call made from that
    // thread would wait on itself.
    if (QThread::currentThread() == m_mainThreadObject->thread())
        return m_random.next();
    int number = 0;
    // From any other thread, this blocks until the main thread's DrawRandomNumber returns, so
    // every draw comes from the one source in turn.
    QMetaObject::invokeMethod(m_mainThreadObject, "DrawRandomNumber", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(int, number));
    return number;
}

bool FrameChangeHost::ReadScreenLayout(ScreenLayout& layout) {
    if (m_readScreen) {
        int width = 0, height = 0;
        if (!m_readScreen(width, height))
            return false;
        layout = ScreenLayout::Single(width, height);
        return true;
    }
    layout = LayoutOfScreens();
    // A layout with no monitors counts as failure.
    return !layout.monitors.empty();
}

bool FrameChangeHost::InstallWallpaper(const std::vector<MonitorPicture>& pictures,
                                       const ScreenLayout& layout) {
    return m_installer.InstallWallpaper(pictures, layout);
}
