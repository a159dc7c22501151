/*
 * Shows the wallpaper through a swaybg process: apply and applyLayout turn bitmap paths into
 * swaybg arguments, one "-o OUTPUT -i PATH -m center" group per output, and show hands them to
 * SwaybgProcess::Replace. Under sway, sway's own swaybg is ended only after Replace succeeds.
 */
#include "wlrootswallpaper.h"

#include "swaybgprocess.h"

#include <utility>

namespace {

QStringList OutputArguments(const QString& output, const QString& path) {
    return {QStringLiteral("-o"),    output, QStringLiteral("-i"), path, QStringLiteral("-m"),
            QStringLiteral("center")};
}

} // namespace

WlrootsWallpaper::WlrootsWallpaper(std::string name, bool sway)
    : BasicDesktopWallpaper(std::move(name)), m_sway(sway) {}

bool WlrootsWallpaper::show(const QStringList& arguments, int outputs) {
    QString error;
    if (!SwaybgProcess::Replace(arguments, outputs, &error))
        return fail(error);
    if (m_sway)
        SwaybgProcess::EndSwaysOwn();
    return true;
}

// "*" as the output name puts the one bitmap on every output, and it is passed as one output.
bool WlrootsWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    return decodePath(bitmapPath, &path) && show(OutputArguments(QStringLiteral("*"), path), 1);
}

bool WlrootsWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    clearError();
    QStringList arguments;
    // Every path is decoded before Replace runs, so one bad path leaves the running swaybg as it
    // was. For example, two monitors give two argument groups, passed as two outputs.
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors) {
        QString path;
        if (!decodePath(monitor.path, &path))
            return false;
        arguments += OutputArguments(QString::fromStdString(monitor.name), path);
    }
    return show(arguments, int(bitmaps.monitors.size()));
}

bool WlrootsWallpaper::remove() {
    clearError();
    SwaybgProcess::End();
    return true;
}
