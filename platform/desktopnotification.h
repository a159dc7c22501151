#pragma once

#include <QString>

// Shows a notification through the desktop's notification service (org.freedesktop.Notifications on
// the session bus), without waiting for it. False when there is no session bus to send it on; a
// desktop without the service drops it.
bool SendDesktopNotification(const QString& summary, const QString& body, const QString& iconName);
