#include "filemanagerlink.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace {

QDBusConnection Bus(const QString& address) {
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    // Named after the address: a connection of that name to another bus would be taken instead.
    return QDBusConnection::connectToBus(address, QStringLiteral("orviascape-file-manager ") + address);
}

// A reply that did not come in time says nothing about the file manager: it may still be starting.
bool IsRealError(const QDBusError& error) {
    return error.isValid() && error.type() != QDBusError::NoReply && error.type() != QDBusError::Timeout;
}

} // namespace

void ShowItemInFileManager(const QString& path, const QString& startupId,
                           std::function<void(bool failed)> answered, const QString& busAddress,
                           int timeoutMs) {
    QDBusConnection bus = Bus(busAddress);
    if (!bus.isConnected()) {
        // Told from the event loop, as every other answer is.
        QTimer::singleShot(0, [answered = std::move(answered)] { answered(true); });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())} << startupId;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         answered(IsRealError(done->error()));
                     });
}
