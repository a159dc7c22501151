/*
 * Sets the Hyprland wallpaper through hyprpaper's IPC when "hyprctl hyprpaper listloaded" gives a
 * usable answer, and otherwise passes each call on to the layer-shell wallpaper in m_layerShell. A
 * change first reads the paths hyprpaper holds. It then gives it each bitmap under a fresh name in
 * the cache folder, preloads that name and assigns it to its monitor. After that it ends any
 * swaybg and unloads and deletes the older names of that folder. Each public call clears the error
 * first, and failures are reported through fail with a translated reason.
 */
#include "hyprlandwallpaper.h"

#include "programtranslations.h"
#include "runprogram.h"
#include "swaybgprocess.h"
#include "xdgbasefolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

// The folder of the bitmaps' names given to hyprpaper.
QString HyprpaperFolder() {
    // Only paths under this folder count as ours in unloadOurs, so pictures that hyprpaper loaded
    // in another way are never unloaded here.
    return QString::fromStdString(JoinPath(GetXdgCacheHome(), "Orviascape/hyprpaper"));
}

// hyprctl prints what hyprpaper answered, and says so in words when it could not reach it.
bool AnswerIsFailure(const QString& answer) {
    // The words are matched anywhere in the text and in any case, so a complaint from hyprctl and
    // a refusal from hyprpaper both count.
    static const char* const kFailures[] = {"couldn't", "could not", "error", "failed", "invalid"};
    for (const char* failure : kFailures) {
        if (answer.contains(QLatin1String(failure), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A new name for the bitmap in the folder: a hard link, or a copy where none can be made.
bool NewName(const QString& bitmap, const QString& folder, const QString& stamp, int index, QString* name) {
    *name = QStringLiteral("%1/Orviascape-%2-%3.bmp").arg(folder, stamp).arg(index);
    // The old file is removed first because link refuses an existing target and QFile::copy does
    // not overwrite one.
    QFile::remove(*name);
    // A hard link takes no room and needs no copy. When it cannot be made, for example because the
    // bitmap is on another filesystem, the bytes are copied instead. With stamp 123, the second
    // bitmap of a change is named "...-123-1.bmp".
    return link(QFile::encodeName(bitmap).constData(), QFile::encodeName(*name).constData()) == 0 ||
           QFile::copy(bitmap, *name);
}

} // namespace

HyprlandWallpaper::HyprlandWallpaper() : BasicDesktopWallpaper("hyprland"), m_layerShell("hyprland") {}

// A failed run or a failure word means hyprpaper cannot be used, and the callers then fall back to
// swaybg. Only trimmed lines that start with '/' are kept as loaded paths.
bool HyprlandWallpaper::hyprpaperAnswers(QStringList* loaded) {
    QString output, error;
    if (!RunProgram(QStringLiteral("hyprctl"), {QStringLiteral("hyprpaper"), QStringLiteral("listloaded")},
                    &output, &error) ||
        AnswerIsFailure(output))
        return false;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        if (line.trimmed().startsWith('/'))
            *loaded << line.trimmed();
    }
    return true;
}

// The request follows "hyprpaper". For example, {"preload", name} runs "hyprctl hyprpaper preload
// name", and a refusal quotes both the request and the answer.
bool HyprlandWallpaper::hyprpaper(const QStringList& request) {
    QString output, error;
    if (!RunProgram(QStringLiteral("hyprctl"), QStringList{QStringLiteral("hyprpaper")} + request, &output,
                    &error))
        return fail(error);
    if (AnswerIsFailure(output))
        return fail(
            DesktopBackendText::tr("hyprpaper refused \"%1\": %2").arg(request.join(' '), output.trimmed()));
    return true;
}

bool HyprlandWallpaper::unloadOurs(const QStringList& loaded, const QStringList& kept) {
    // The trailing slash keeps a sibling folder whose name starts with the same text from
    // matching.
    const QString folder = HyprpaperFolder() + '/';
    for (const QString& path : loaded) {
        if (path.startsWith(folder) && !kept.contains(path) && !hyprpaper({QStringLiteral("unload"), path}))
            return false;
    }
    // Names hyprpaper no longer holds, and any left by an earlier failure.
    const QDir dir(folder);
    // Files are deleted whether or not hyprpaper held them. With kept empty, as remove passes it,
    // every file in the folder goes.
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!kept.contains(dir.filePath(name)))
            QFile::remove(dir.filePath(name));
    }
    return true;
}

bool HyprlandWallpaper::showWithHyprpaper(const std::vector<std::pair<QString, std::string>>& monitors,
                                          const QStringList& loaded) {
    const QString folder = HyprpaperFolder();
    if (!QDir().mkpath(folder))
        return fail(DesktopBackendText::tr("cannot create the folder %1").arg(folder));
    // The millisecond stamp makes the names differ from those of earlier changes, so hyprpaper is
    // never handed a path it already holds with an older picture.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    QStringList given;
    for (const auto& [monitor, bitmapPath] : monitors) {
        QString bitmap, name;
        if (!decodePath(bitmapPath, &bitmap))
            return false;
        if (!NewName(bitmap, folder, stamp, int(given.size()), &name))
            return fail(
                DesktopBackendText::tr("cannot give hyprpaper the bitmap %1 as %2").arg(bitmap, name));
        given << name;
        // For apply the monitor is empty, so the assignment reads ",name". A failure here leaves
        // the names already given in place, and a later change deletes them.
        if (!hyprpaper({QStringLiteral("preload"), name}) ||
            !hyprpaper({QStringLiteral("wallpaper"), monitor + ',' + name}))
            return false;
    }
    // hyprpaper shows the new pictures: the swaybg of an earlier change without it is not needed.
    SwaybgProcess::End();
    // Old names are unloaded only after every new picture has been assigned.
    return unloadOurs(loaded, given);
}

bool HyprlandWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QStringList loaded;
    if (hyprpaperAnswers(&loaded))
        return showWithHyprpaper({{QString(), bitmapPath}}, loaded);
    return outcomeOf(m_layerShell.apply(bitmapPath), m_layerShell);
}

bool HyprlandWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    clearError();
    QStringList loaded;
    if (!hyprpaperAnswers(&loaded))
        return outcomeOf(m_layerShell.applyLayout(bitmaps), m_layerShell);
    std::vector<std::pair<QString, std::string>> monitors;
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors)
        monitors.emplace_back(QString::fromStdString(monitor.name), monitor.path);
    return showWithHyprpaper(monitors, loaded);
}

bool HyprlandWallpaper::remove() {
    clearError();
    QStringList loaded;
    // When hyprpaper answers, all our names are unloaded. The layer-shell removal runs in either
    // case, which ends a swaybg as well.
    if (hyprpaperAnswers(&loaded) && !unloadOurs(loaded, {}))
        return false;
    return outcomeOf(m_layerShell.remove(), m_layerShell);
}
