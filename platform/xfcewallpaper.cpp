/*
 * Sets the XFCE desktop background through xfconf-query, one run per property written.
 * lastImageProperties lists the channel and keeps the existing /backdrop/.../last-image
 * properties, and every public method starts from that list, failing when it is empty.
 * setLastImage and setImageStyle write one property each, and query turns a failed run into this
 * backend's error. Each method stops at the first failed write, so the properties written before
 * it keep their new values.
 */
#include "xfcewallpaper.h"

#include "programtranslations.h"
#include "runprogram.h"

namespace {

const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kLastImage = QStringLiteral("/last-image");
// xfdesktop's image styles.
constexpr int kStyleNone = 0;
// Style 0 is written by remove and style 1 by both apply methods.
constexpr int kStyleCentred = 1;

} // namespace

XfceWallpaper::XfceWallpaper() : BasicDesktopWallpaper("xfce") {}

// Every call is prefixed with "-c xfce4-desktop". output may be null when the caller needs no text
// back.
bool XfceWallpaper::query(const QStringList& arguments, QString* output) {
    QString error;
    if (!RunProgram(QStringLiteral("xfconf-query"), QStringList{QStringLiteral("-c"), kChannel} + arguments,
                    output, &error))
        return fail(error);
    return true;
}

bool XfceWallpaper::lastImageProperties(QStringList* properties) {
    QString list;
    if (!query({QStringLiteral("-l")}, &list))
        return false;
    // "-l" prints one property name per line, and blank lines are skipped.
    for (const QString& property : list.split('\n', Qt::SkipEmptyParts)) {
        if (property.startsWith(QStringLiteral("/backdrop/")) && property.endsWith(kLastImage))
            *properties << property;
    }
    if (properties->isEmpty())
        return fail(DesktopBackendText::tr("the xfconf channel xfce4-desktop has no /backdrop/.../last-image "
                                           "property yet (xfdesktop creates them when it first shows a "
                                           "wallpaper)"));
    return true;
}

bool XfceWallpaper::setImageStyle(const QString& lastImage, int style) {
    // Swaps the trailing "/last-image" for "/image-style". For example,
    // "/backdrop/screen0/monitorDP-1/workspace0/last-image" becomes
    // "/backdrop/screen0/monitorDP-1/workspace0/image-style".
    const QString property = lastImage.chopped(kLastImage.size()) + QStringLiteral("/image-style");
    // -n creates the property where xfdesktop has not written one yet; -t is needed with it.
    return query({QStringLiteral("-p"), property, QStringLiteral("-n"), QStringLiteral("-t"),
                  QStringLiteral("int"), QStringLiteral("-s"), QString::number(style)});
}

bool XfceWallpaper::setLastImage(const QString& property, const QString& path) {
    // xfdesktop reloads only when last-image changes, and the bitmap keeps its name on every
    // change: writing an empty value first makes the real one a change. -n creates the property of
    // a monitor xfdesktop has not shown a wallpaper on yet.
    for (const QString& value : {QString(), path}) {
        if (!query({QStringLiteral("-p"), property, QStringLiteral("-n"), QStringLiteral("-t"),
                    QStringLiteral("string"), QStringLiteral("-s"), value}))
            return false;
    }
    return true;
}

bool XfceWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QStringList properties;
    // The properties are listed before the path is decoded, so a channel without last-image
    // properties is reported first. Each property costs three runs: two for last-image and one for
    // the style.
    if (!lastImageProperties(&properties))
        return false;
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    for (const QString& property : properties) {
        if (!setLastImage(property, path) || !setImageStyle(property, kStyleCentred))
            return false;
    }
    return true;
}

bool XfceWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    clearError();
    QStringList properties;
    if (!lastImageProperties(&properties))
        return false;
    // "/backdrop/SCREEN/monitorNAME/WORKSPACE/last-image": the screens and workspaces seen are given
    // to a monitor that xfdesktop has no properties for yet.
    QStringList places;
    for (const QString& property : properties) {
        // "/backdrop/screen0/monitorDP-1/workspace0/last-image" splits into "", "backdrop",
        // "screen0", "monitorDP-1", "workspace0" and "last-image". Only names of this six-part
        // shape give a place, here "screen0/workspace0", and duplicates are dropped.
        const QStringList parts = property.split('/');
        if (parts.size() == 6 && parts[3].startsWith(QStringLiteral("monitor")) &&
            !places.contains(parts[2] + '/' + parts[4]))
            places << parts[2] + '/' + parts[4];
    }
    // With no monitor-shaped properties at all, new ones go to screen0 and workspace0.
    if (places.isEmpty())
        places << QStringLiteral("screen0/workspace0");
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors) {
        QString path;
        if (!decodePath(monitor.path, &path))
            return false;
        const QString segment = QStringLiteral("monitor") + QString::fromStdString(monitor.name);
        QStringList own;
        for (const QString& property : properties) {
            // value(3) gives an empty string for names with fewer parts, so those never match.
            if (property.split('/').value(3) == segment)
                own << property;
        }
        if (own.isEmpty()) {
            for (const QString& place : places)
                own << QStringLiteral("/backdrop/%1/%2/%3%4")
                           .arg(place.section('/', 0, 0), segment, place.section('/', 1, 1), kLastImage);
        }
        for (const QString& property : own) {
            if (!setLastImage(property, path) || !setImageStyle(property, kStyleCentred))
                return false;
        }
    }
    return true;
}

// Only the style changes, so every last-image still names the last bitmap.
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
