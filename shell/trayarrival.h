#pragma once

#include <QObject>
#include <QTimer>

// Watches an X11 desktop that has no system tray for one to appear (a tray started, an extension
// that adds one switched on), so that the icon comes without a restart. It looks every few seconds,
// as nothing announces an X11 tray to a program that did not find one at its start.
class TrayArrival final : public QObject {
    Q_OBJECT

public:
    explicit TrayArrival(QObject* parent = nullptr);

signals:
    // A tray is there; sent once, then the watch ends.
    void arrived();

private:
    QTimer m_look;
};
