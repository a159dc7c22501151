// Stands in for the Plasma shell on a test's private session bus: registers org.kde.plasmashell,
// writes every script evaluateScript receives to the file named by its first argument, and says
// "ready" on its output once it can be called.
// With a second argument N it also runs each script as the shell would, with node, on N desktops,
// and answers a script that throws as the shell does: with a D-Bus error carrying the exception.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QObject>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace {

// What the shell's scripting offers that our scripts use, with desktops desktops on one screen.
QString Harness(int desktops, const QString& script) {
    return QStringLiteral("function Desktop() {\n"
                          "    this.screen = 0;\n"
                          "    this.writeConfig = function(key, value) {};\n"
                          "}\n"
                          "function screenGeometry(n) { return {x: 0, y: 0, width: 1920, height: 1080}; }\n"
                          "var made = [];\n"
                          "for (var n = 0; n < %1; ++n)\n"
                          "    made.push(new Desktop());\n"
                          "function desktops() { return made; }\n")
               .arg(desktops) +
           script;
}

} // namespace

class PlasmaShell : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    PlasmaShell(QString journal, std::optional<int> desktops)
        : m_journal(std::move(journal)), m_desktops(desktops) {}

public slots:
    QString evaluateScript(const QString& script) {
        QFile file(m_journal);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(script.toUtf8());
        if (m_desktops) {
            QProcess node;
            node.start(QStringLiteral("node"), {QStringLiteral("-e"), Harness(*m_desktops, script)});
            node.waitForFinished();
            if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0)
                sendErrorReply(QDBusError::Failed,
                               QStringLiteral("Error: ") + QString::fromUtf8(node.readAllStandardError()));
        }
        return QString();
    }

private:
    QString m_journal;
    std::optional<int> m_desktops;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    std::optional<int> desktops;
    if (argc == 3)
        desktops = QString::fromLocal8Bit(argv[2]).toInt();
    PlasmaShell shell(QString::fromLocal8Bit(argv[1]), desktops);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/PlasmaShell"), &shell, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.kde.plasmashell")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "plasmashellstandin.moc"
