#include "swaywallpaper.h"

#include "programtranslations.h"
#include "runprogram.h"

#include <QRegularExpression>

namespace {

// swaymsg joins its arguments into one sway command, which sway splits again and whose words it
// expands like a shell's. A word goes in double quotes; the characters that would still be
// interpreted there are refused rather than guessed at.
bool Quotable(const QString& word) {
    static const QRegularExpression interpreted(QStringLiteral("[\"\\\\$`\\n]"));
    return !word.contains(interpreted);
}

} // namespace

SwayWallpaper::SwayWallpaper() : BasicDesktopWallpaper("sway") {}

bool SwayWallpaper::output(const QString& name, const QStringList& arguments) {
    QString error;
    if (!RunProgram(QStringLiteral("swaymsg"), QStringList{QStringLiteral("output"), name} + arguments,
                    nullptr, &error))
        return fail(error);
    return true;
}

bool SwayWallpaper::background(const QString& name, const std::string& bitmapPath) {
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    if (!Quotable(path))
        return fail(DesktopBackendText::tr("sway cannot be given the path %1 safely: it contains one of "
                                           "\" \\ $ ` or a line break")
                        .arg(path));
    return output(name, {QStringLiteral("bg"), '"' + path + '"', QStringLiteral("center")});
}

bool SwayWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    return background(QStringLiteral("*"), bitmapPath);
}

bool SwayWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    clearError();
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors) {
        const QString name = QString::fromStdString(monitor.name);
        if (!Quotable(name))
            return fail(DesktopBackendText::tr("sway cannot be given the output name %1 safely: it contains "
                                               "one of \" \\ $ ` or a line break")
                            .arg(name));
        if (!background('"' + name + '"', monitor.path))
            return false;
    }
    return true;
}

bool SwayWallpaper::remove() {
    clearError();
    return output(QStringLiteral("*"),
                  {QStringLiteral("bg"), QStringLiteral("#000000"), QStringLiteral("solid_color")});
}
