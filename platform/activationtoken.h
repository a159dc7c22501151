#pragma once

#include <QString>

class QWindow;

// A token that hands the focus on to the window of a program the desktop is asked to show (a file
// manager through D-Bus, say), so that the desktop's focus-stealing prevention lets it come to the
// front. On Wayland it is an xdg-activation token from the compositor, for window (its surface and
// the user's last input in it, when there are); on X11 a startup notification id that carries the
// time of the user's last input. Empty where the desktop gives none (a compositor without
// xdg-activation, an offscreen platform). window may be null.
QString ActivationToken(QWindow* window);
