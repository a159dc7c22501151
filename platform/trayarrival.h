#pragma once

#include <QObject>
#include <QTimer>

// Whether the desktop has a system tray now: a StatusNotifierItem host (the tray of KDE Plasma, of
// GNOME's AppIndicator extension, of waybar and most Wayland panels) registered with the session
// bus's StatusNotifierWatcher, or, on X11, a window that owns the X11 tray's selection. Asked
// without Qt's own check, which keeps its first answer about the StatusNotifierItem host for the
// rest of the process: asked before a host is there, it would never find one that comes later.
bool SystemTrayPresent();

// Watches a desktop that has no system tray for one to appear (a tray started, an extension that
// adds one switched on), so that the icon comes without a restart. It looks every few seconds, as
// nothing announces an X11 tray to a program that did not find one at its start, and a
// StatusNotifierItem host may register with a watcher that has been there all along.
class TrayArrival final : public QObject {
    Q_OBJECT

public:
    explicit TrayArrival(QObject* parent = nullptr);

signals:
    // A tray is there; sent once, then the watch ends.
    void arrived();

private:
    void Look();
    void Arrive();

    QTimer m_look;
    bool m_asking = false; // a question to the StatusNotifierWatcher is under way
};
