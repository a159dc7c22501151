#include "categorydrop.h"

#include "covdatabase.h"
#include "folderpaths.h"
#include "imagefile.h"
#include "nocase.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

namespace {

bool IsThisHost(const QString& host) {
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList LocalPathsOfUriList(const QByteArray& uriList) {
    QStringList paths;
    // Lines end with CR LF by the format, with LF alone in practice too.
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && IsThisHost(url.host()))
            paths << url.toLocalFile();
    }
    return paths;
}

void AddDroppedPaths(COVDatabase& database, const QStringList& localPaths, const QString& category) {
    if (category.isEmpty())
        return;
    const std::string categoryName = category.toStdString();
    for (const QString& path : localPaths) {
        const std::string name = RemoveTrailingSlashes(QFile::encodeName(path).toStdString());
        if (QFileInfo(path).isDir())
            database.AddWallpaperPath(WPT_Folder, categoryName, name);
        else if (ImageFormatFromPath(name) != ImageFormat::Unsupported)
            database.AddWallpaperPath(WPT_File, categoryName, name);
    }
}

void DropWallpapers(COVDatabase& database, const std::vector<COVWallpaperPath>& records,
                    const std::string& source, const std::string& target, bool copy) {
    // The target holds these already: adding them is refused, and removing them from the source
    // would lose them.
    if (!copy && EqualsNoCase(source, target))
        return;
    std::vector<std::string> moved;
    for (const COVWallpaperPath& record : records) {
        database.AddWallpaperPath(record.Type, target, record.Path);
        if (!copy)
            moved.push_back(record.Path);
    }
    // The adds touch only target's entries, so removing from source afterwards, in one pass, takes
    // the same entries as removing each right after its add.
    if (!copy)
        database.RemoveWallpaperPaths(source, moved);
}
