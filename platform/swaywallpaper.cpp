#include "swaywallpaper.h"

#include "runprogram.h"

#include <QRegularExpression>

SwayWallpaper::SwayWallpaper() : BasicDesktopWallpaper("sway") {}

bool SwayWallpaper::output(const QStringList& arguments) {
    QString error;
    if (!RunProgram(QStringLiteral("swaymsg"),
                    QStringList{QStringLiteral("output"), QStringLiteral("*")} + arguments, nullptr, &error))
        return fail(error.toStdString());
    return true;
}

bool SwayWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    // swaymsg joins its arguments into one sway command, which sway splits again and whose
    // background path it expands like a shell word. The path goes in double quotes; the characters
    // that would still be interpreted there are refused rather than guessed at.
    static const QRegularExpression interpreted(QStringLiteral("[\"\\\\$`\\n]"));
    if (path.contains(interpreted))
        return fail("sway cannot be given the path " + bitmapPath +
                    " safely: it contains one of \" \\ $ ` or a line break");
    return output({QStringLiteral("bg"), '"' + path + '"', QStringLiteral("center")});
}

bool SwayWallpaper::remove() {
    clearError();
    return output({QStringLiteral("bg"), QStringLiteral("#000000"), QStringLiteral("solid_color")});
}
