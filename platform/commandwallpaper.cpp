#include "commandwallpaper.h"

#include "runprogram.h"

#include <QProcess>

#include <memory>
#include <utility>

CommandWallpaper::CommandWallpaper(std::string name, QStringList applyCommand, QStringList removeCommand)
    : BasicDesktopWallpaper(std::move(name)), m_applyCommand(std::move(applyCommand)),
      m_removeCommand(std::move(removeCommand)) {}

std::unique_ptr<CommandWallpaper> CommandWallpaper::FromTemplates(const QString& applyTemplate,
                                                                  const QString& removeTemplate) {
    return std::make_unique<CommandWallpaper>("command", QProcess::splitCommand(applyTemplate),
                                              QProcess::splitCommand(removeTemplate));
}

std::unique_ptr<CommandWallpaper> CommandWallpaper::Lxqt() {
    return std::make_unique<CommandWallpaper>(
        "lxqt",
        QStringList{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper"), QStringLiteral("%f"),
                    QStringLiteral("--wallpaper-mode=center")},
        QStringList{QStringLiteral("pcmanfm-qt"), QStringLiteral("--wallpaper-mode=color")});
}

bool CommandWallpaper::run(const QStringList& command, const QString& bitmapPath, const char* what) {
    if (command.isEmpty())
        return fail(std::string("no command is configured to ") + what +
                    " (settings Command and RemoveCommand of section Desktop)");
    QStringList arguments = command.mid(1);
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%f"), bitmapPath);
    QString error;
    if (!RunProgram(command.front(), arguments, nullptr, &error))
        return fail(error.toStdString());
    return true;
}

bool CommandWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    return decodePath(bitmapPath, &path) && run(m_applyCommand, path, "show the wallpaper");
}

bool CommandWallpaper::remove() {
    clearError();
    return run(m_removeCommand, QString(), "show the desktop without a wallpaper");
}
