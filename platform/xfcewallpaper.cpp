#include "xfcewallpaper.h"

#include "runprogram.h"

namespace {

const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kLastImage = QStringLiteral("/last-image");
// xfdesktop's image styles.
constexpr int kStyleNone = 0;
constexpr int kStyleCentred = 1;

} // namespace

XfceWallpaper::XfceWallpaper() : BasicDesktopWallpaper("xfce") {}

bool XfceWallpaper::query(const QStringList& arguments, QString* output) {
    QString error;
    if (!RunProgram(QStringLiteral("xfconf-query"), QStringList{QStringLiteral("-c"), kChannel} + arguments,
                    output, &error))
        return fail(error.toStdString());
    return true;
}

bool XfceWallpaper::lastImageProperties(QStringList* properties) {
    QString list;
    if (!query({QStringLiteral("-l")}, &list))
        return false;
    for (const QString& property : list.split('\n', Qt::SkipEmptyParts)) {
        if (property.startsWith(QStringLiteral("/backdrop/")) && property.endsWith(kLastImage))
            *properties << property;
    }
    if (properties->isEmpty())
        return fail("the xfconf channel xfce4-desktop has no /backdrop/.../last-image property yet "
                    "(xfdesktop creates them when it first shows a wallpaper)");
    return true;
}

bool XfceWallpaper::setImageStyle(const QString& lastImage, int style) {
    const QString property = lastImage.chopped(kLastImage.size()) + QStringLiteral("/image-style");
    // -n creates the property where xfdesktop has not written one yet; -t is needed with it.
    return query({QStringLiteral("-p"), property, QStringLiteral("-n"), QStringLiteral("-t"),
                  QStringLiteral("int"), QStringLiteral("-s"), QString::number(style)});
}

bool XfceWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QStringList properties;
    if (!lastImageProperties(&properties))
        return false;
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    for (const QString& property : properties) {
        // xfdesktop reloads only when last-image changes, and the bitmap keeps its name on every
        // change: writing an empty value first makes the real one a change.
        if (!query({QStringLiteral("-p"), property, QStringLiteral("-s"), QString()}) ||
            !query({QStringLiteral("-p"), property, QStringLiteral("-s"), path}) ||
            !setImageStyle(property, kStyleCentred))
            return false;
    }
    return true;
}

bool XfceWallpaper::remove() {
    clearError();
    QStringList properties;
    if (!lastImageProperties(&properties))
        return false;
    for (const QString& property : properties) {
        if (!setImageStyle(property, kStyleNone))
            return false;
    }
    return true;
}
