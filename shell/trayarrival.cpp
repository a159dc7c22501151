#include "trayarrival.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

TrayArrival::TrayArrival(QObject* parent) : QObject(parent) {
    m_look.setInterval(3000);
    connect(&m_look, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_look.stop();
        emit arrived();
    });
    // Qt asks for a StatusNotifierItem host once, at its first question about the tray, and keeps
    // the answer: only an X11 tray, which it looks for afresh each time, can still come.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_look.start();
}
