/*
 * Takes the picture at a path out of the rotation in one of two ways. ExcludeWallpaperPicture goes
 * through ExcludePicture; TrashWallpaperPicture moves the file to the trash and drops its file
 * records. Each failure becomes a CommandMessage in the WallpaperRemoval context, with its
 * arguments still unworded, and an empty path gives NothingShownMessage in both.
 */
#include "wallpaperremoval.h"

#include "covdatabase.h"
#include "datafilenames.h"
#include "excludedpictures.h"

#include <QFile>

namespace {

// Turns the stored bytes into a QString through Qt's file name encoding.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The leading empty field is the command, which callers fill in, as the trash command does.
CommandMessage NotWritten(const std::string& file) {
    return {{},
            "WallpaperRemoval",
            QT_TRANSLATE_NOOP("WallpaperRemoval", "%1 could not be written."),
            {{PathText(file)}}};
}

} // namespace

std::optional<CommandMessage> ExcludeWallpaperPicture(COVDatabase& database, const std::string& path) {
    if (path.empty())
        return NothingShownMessage();
    const PictureExclusion exclusion = ExcludePicture(database, path);
    // A non-empty unsavedFile names the file that could not be saved, and the message names it.
    if (!exclusion.unsavedFile.empty())
        return NotWritten(exclusion.unsavedFile);
    return std::nullopt;
}

std::optional<CommandMessage> TrashWallpaperPicture(COVDatabase& database, const std::string& path) {
    if (path.empty())
        return NothingShownMessage();
    QFile file(PathText(path));
    if (!file.moveToTrash()) {
        // The system's reason as Qt gives it, in English for the usual ones: a text of the core, so
        // that it is put into words with the rest.
        const QString reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
        if (reason.isEmpty())
            return CommandMessage{
                {},
                "WallpaperRemoval",
                QT_TRANSLATE_NOOP("WallpaperRemoval", "%1 could not be moved to the trash."),
                {{PathText(path)}}};
        return CommandMessage{{},
                              "WallpaperRemoval",
                              QT_TRANSLATE_NOOP("WallpaperRemoval", "%1 could not be moved to the trash. %2"),
                              {{PathText(path)}, {reason, true}}};
    }
    // The wallpapers file is saved only when at least one record was removed. A failed save
    // happens after the picture is already in the trash.
    if (RemoveFileRecords(database, path) > 0 && !database.SaveWallpaperPaths())
        return NotWritten(database.ProfileFilePath(kWallpapersFile));
    return std::nullopt;
}

CommandMessage NothingShownMessage() {
    return {{},
            "WallpaperRemoval",
            QT_TRANSLATE_NOOP("WallpaperRemoval", "No wallpaper has been shown yet."),
            {}};
}
