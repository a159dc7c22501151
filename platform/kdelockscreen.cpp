/*
 * Sets the picture of the Plasma screen locker by running kwriteconfig on kscreenlockerrc. apply
 * decodes the bitmap path, then writes three keys in turn: the greeter's wallpaper plug-in, the
 * fill mode and the image as a file URL. remove deletes only the image key.
 */
#include "kdelockscreen.h"

#include "programtranslations.h"
#include "runprogram.h"

#include <QStandardPaths>
#include <QUrl>

namespace {

// Each entry becomes its own --group, in this order, so the key lands in the nested group Greeter,
// Wallpaper, org.kde.image, General.
const QStringList kImageGroups = {QStringLiteral("Greeter"), QStringLiteral("Wallpaper"),
                                  QStringLiteral("org.kde.image"), QStringLiteral("General")};

// Plasma's image plug-in takes the fill mode as a Qt Image.FillMode: 6 is Pad, the picture centred.
const QString kFillModeCentred = QStringLiteral("6");

} // namespace

KdeLockScreen::KdeLockScreen() : BasicDesktopWallpaper("kde") {}

bool KdeLockScreen::write(const QStringList& groups, const QString& key, const QString& value) {
    // The tool is looked up on every write, and kwriteconfig5 is tried only when kwriteconfig6 is
    // not found.
    QString program = QStringLiteral("kwriteconfig6");
    if (QStandardPaths::findExecutable(program).isEmpty())
        program = QStringLiteral("kwriteconfig5");
    if (QStandardPaths::findExecutable(program).isEmpty())
        return fail(
            DesktopBackendText::tr("neither kwriteconfig6 nor kwriteconfig5 is installed, which the lock "
                                   "screen is set with"));
    QStringList arguments{QStringLiteral("--file"), QStringLiteral("kscreenlockerrc")};
    for (const QString& group : groups)
        arguments << QStringLiteral("--group") << group;
    arguments << QStringLiteral("--key") << key;
    // An empty value is a deletion: kwriteconfig takes a value that is an empty argument as one.
    if (value.isNull())
        arguments << QStringLiteral("--delete");
    else
        arguments << value;
    QString error;
    if (!RunProgram(program, arguments, nullptr, &error))
        return fail(error);
    return true;
}

bool KdeLockScreen::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    // The chain stops at the first step that fails, so the later keys stay unwritten and that
    // step's reason is the one kept.
    return decodePath(bitmapPath, &path) &&
           write({QStringLiteral("Greeter")}, QStringLiteral("WallpaperPlugin"),
                 QStringLiteral("org.kde.image")) &&
           write(kImageGroups, QStringLiteral("FillMode"), kFillModeCentred) &&
           write(kImageGroups, QStringLiteral("Image"),
                 QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
}

bool KdeLockScreen::remove() {
    clearError();
    // A null QString makes write pass --delete; the plug-in and fill-mode keys stay as they were.
    return write(kImageGroups, QStringLiteral("Image"), QString());
}
