#pragma once

#include <QString>
#include <QStringList>

// The swaybg that this user's program keeps running for the Wayland display of the session. It is
// started detached, so that it outlives the process that started it (a command-line change ends at
// once, the wallpaper stays), and any later process of the program finds it again through a file in
// the runtime folder naming its process id and start time, checked against /proc before it is ended.
class SwaybgProcess {
public:
    // Starts swaybg with arguments, waits until it has drawn (it reads its outputs, then settles),
    // then ends the one started before and records the new one. False with the reason in error when
    // swaybg is not installed, cannot start or ends at once; the previous one then keeps running.
    // outputs: how many outputs the arguments name ("*" counts once).
    static bool Replace(const QStringList& arguments, int outputs, QString* error);
    // Ends the recorded swaybg, if it still runs, and forgets it.
    static void End();
    // Ends the swaybg that sway starts itself for the background of its configuration ("output *
    // bg"), which it stacks above ours: a swaybg of this user that sway handed its connection
    // (WAYLAND_SOCKET) and that names this session's sway (SWAYSOCK). sway starts it again only when
    // its configuration is reloaded.
    static void EndSwaysOwn();
    // The process id of the recorded swaybg while it runs; 0 otherwise.
    static qint64 Running();
};
