#include "wallpaperremoval.h"

#include "covdatabase.h"
#include "datafilenames.h"
#include "excludedpictures.h"
#include "programtranslations.h"

#include <QFile>

namespace {

QString Text(const char* text) {
    return ProgramText("WallpaperRemoval", text);
}

QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString NotWritten(const std::string& file) {
    return Text(QT_TRANSLATE_NOOP("WallpaperRemoval", "%1 could not be written.")).arg(PathText(file));
}

} // namespace

QString ExcludeWallpaperPicture(COVDatabase& database, const std::string& path) {
    if (path.empty())
        return NothingShownText();
    const PictureExclusion exclusion = ExcludePicture(database, path);
    return exclusion.unsavedFile.empty() ? QString() : NotWritten(exclusion.unsavedFile);
}

QString TrashWallpaperPicture(COVDatabase& database, const std::string& path) {
    if (path.empty())
        return NothingShownText();
    QFile file(PathText(path));
    if (!file.moveToTrash()) {
        const QString reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
        return Text(QT_TRANSLATE_NOOP("WallpaperRemoval", "%1 could not be moved to the trash. %2"))
            .arg(PathText(path), reason)
            .trimmed();
    }
    if (RemoveFileRecords(database, path) > 0 && !database.SaveWallpaperPaths())
        return NotWritten(database.ProfileFilePath(kWallpapersFile));
    return {};
}

QString NothingShownText() {
    return Text(QT_TRANSLATE_NOOP("WallpaperRemoval", "No wallpaper has been shown yet."));
}
