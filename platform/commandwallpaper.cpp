/*
 * Runs a configured argument vector to set or clear the wallpaper. run fills in %f and %m argument
 * by argument and starts the program. apply and remove go through it once; applyLayout runs it
 * once per monitor when the apply vector mentions %m, and otherwise leaves the work to the base
 * class. Each public call first clears the previous error, and an empty vector fails with the
 * not-configured reason it is given.
 */
#include "commandwallpaper.h"

#include "programtranslations.h"
#include "runprogram.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

#include <memory>
#include <utility>

namespace {

// Why a call fails when its command template is empty.
const char kNoApplyCommand[] =
    QT_TRANSLATE_NOOP("DesktopBackendText", "no command is configured to show the wallpaper (settings "
                                            "Command and RemoveCommand of section Desktop)");
const char kNoRemoveCommand[] =
    QT_TRANSLATE_NOOP("DesktopBackendText", "no command is configured to show the desktop without a "
                                            "wallpaper (settings Command and RemoveCommand of section "
                                            "Desktop)");

} // namespace

CommandWallpaper::CommandWallpaper(std::string name, QStringList applyCommand, QStringList removeCommand)
    : BasicDesktopWallpaper(std::move(name)), m_applyCommand(std::move(applyCommand)),
      m_removeCommand(std::move(removeCommand)) {}

std::unique_ptr<CommandWallpaper> CommandWallpaper::FromTemplates(const QString& applyTemplate,
                                                                  const QString& removeTemplate) {
    // An empty template splits into an empty list, which run later turns into the not-configured
    // failure.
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

bool CommandWallpaper::run(const QStringList& command, const QString& bitmapPath, const QString& monitor,
                           const char* notConfigured) {
    if (command.isEmpty())
        return fail(DesktopBackendText::tr(notConfigured));
    // Only the arguments get placeholders filled in; the program, the first element, is run as
    // written.
    QStringList arguments = command.mid(1);
    // One pass over each argument, so that a path holding "%m" stays as it is.
    static const QRegularExpression placeholder(QStringLiteral("%[fm]"));
    for (QString& argument : arguments) {
        QString expanded;
        qsizetype done = 0;
        // Example: "--out=%m:%f" with monitor "DP-1" and path "/p.png" gives "--out=DP-1:/p.png";
        // the replacements are appended and not searched again.
        for (auto it = placeholder.globalMatch(argument); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            expanded += argument.mid(done, match.capturedStart() - done);
            // Without a monitor (one monitor, one bitmap) "%m" is left as it is written.
            expanded += match.captured() == QLatin1String("%f") ? bitmapPath
                        : monitor.isNull()                      ? match.captured()
                                                                : monitor;
            // done marks the end of the last match, and the text after it is appended once the
            // matches run out.
            done = match.capturedEnd();
        }
        argument = expanded + argument.mid(done);
    }
    QString error;
    if (!RunProgram(command.front(), arguments, nullptr, &error))
        return fail(error);
    return true;
}

bool CommandWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    // decodePath records its own reason when it fails; the monitor passed is null, so a "%m" is
    // left as written.
    return decodePath(bitmapPath, &path) && run(m_applyCommand, path, QString(), kNoApplyCommand);
}

int CommandWallpaper::bitmapsWanted() const {
    // Any "%m" in the apply vector switches to one bitmap per monitor.
    return perMonitor() ? MonitorBitmaps : SpanningBitmap;
}

bool CommandWallpaper::perMonitor() const {
    return std::any_of(m_applyCommand.begin(), m_applyCommand.end(),
                       [](const QString& argument) { return argument.contains(QStringLiteral("%m")); });
}

bool CommandWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    if (!perMonitor())
        return BasicDesktopWallpaper::applyLayout(bitmaps);
    clearError();
    // Stops at the first monitor that fails, leaving earlier monitors already changed; an empty
    // monitor list runs nothing and succeeds.
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors) {
        QString path;
        if (!decodePath(monitor.path, &path) ||
            !run(m_applyCommand, path, QString::fromStdString(monitor.name), kNoApplyCommand))
            return false;
    }
    return true;
}

bool CommandWallpaper::remove() {
    clearError();
    // A "%f" in the remove vector becomes an empty string, and a "%m" stays as written.
    return run(m_removeCommand, QString(), QString(), kNoRemoveCommand);
}
