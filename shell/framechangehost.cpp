#include "framechangehost.h"

#include "randomsource.h"
#include "wallpaperinstaller.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QScreen>
#include <QThread>

FrameChangeHost::FrameChangeHost(QObject* mainThreadObject, RandomSource& random,
                                 WallpaperInstaller& installer, std::function<void(bool)> setRotationTimer)
    : m_mainThreadObject(mainThreadObject), m_random(random), m_installer(installer),
      m_setRotationTimer(std::move(setRotationTimer)) {}

int FrameChangeHost::DrawSelectionNumber() {
    if (QThread::currentThread() == m_mainThreadObject->thread())
        return m_random.next();
    int number = 0;
    QMetaObject::invokeMethod(m_mainThreadObject, "DrawRandomNumber", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(int, number));
    return number;
}

bool FrameChangeHost::ReadScreenSize(int& width, int& height) {
    if (m_readScreen)
        return m_readScreen(width, height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    if (size.isEmpty())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

bool FrameChangeHost::InstallWallpaper(const std::string& source, const WallpaperSettings& settings,
                                       int width, int height) {
    return m_installer.InstallWallpaper(source, settings, width, height);
}
