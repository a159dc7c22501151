// Stands in for a StatusNotifierItem tray on a test's private session bus: registers
// org.kde.StatusNotifierWatcher with a host already registered, appends "item PID" to the file named
// by its argument for each item that registers (PID: the process that registered it), and says
// "ready" on its output once it can be called.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QObject>
#include <QStringList>

#include <cstdio>

class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit StatusNotifierWatcher(QString journal) : m_journal(std::move(journal)) {}

    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item may name its object path instead of its service: then the caller is the service.
        const QString name = service.startsWith('/') ? message.service() : service;
        m_items << name;
        const uint pid = QDBusConnection::sessionBus().interface()->servicePid(message.service());
        QFile file(m_journal);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write("item " + QByteArray::number(pid) + '\n');
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QString m_journal;
    QStringList m_items;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    StatusNotifierWatcher watcher(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "statusnotifierwatcherstandin.moc"
