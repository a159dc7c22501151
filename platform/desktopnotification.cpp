/*
 * Builds a Notify call for org.freedesktop.Notifications and sends it without waiting for a reply,
 * so true means only that the message went to a connected session bus.
 */
#include "desktopnotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

bool SendDesktopNotification(const QString& summary, const QString& body, const QString& iconName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection nothing can be sent, so it returns false before building the message.
    if (!bus.isConnected())
        return false;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Application name, id to replace (none), icon, summary, body, actions, hints, timeout (the
    // server's own).
    notify << QStringLiteral("Orviascape") << 0u << iconName << summary << body << QStringList()
           << QVariantMap() << -1;
    return bus.send(notify);
}
