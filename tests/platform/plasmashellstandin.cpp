// Stands in for the Plasma shell on a test's private session bus: registers org.kde.plasmashell,
// writes every script evaluateScript receives to the file named by its first argument, and says
// "ready" on its output once it can be called.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>

#include <cstdio>

class PlasmaShell : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    explicit PlasmaShell(QString journal) : m_journal(std::move(journal)) {}

public slots:
    QString evaluateScript(const QString& script) {
        QFile file(m_journal);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(script.toUtf8());
        return QString();
    }

private:
    QString m_journal;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PlasmaShell shell(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/PlasmaShell"), &shell, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.kde.plasmashell")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "plasmashellstandin.moc"
