#include "trayarrival.h"

#include <QSystemTrayIcon>

TrayArrival::TrayArrival(QObject* parent) : QObject(parent) {
    m_look.setInterval(3000);
    connect(&m_look, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_look.stop();
        emit arrived();
    });
    m_look.start();
}
