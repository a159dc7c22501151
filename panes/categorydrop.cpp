#include "categorydrop.h"

#include "covdatabase.h"
#include "nocase.h"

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

void DropWallpapers(COVDatabase& database, const std::vector<COVWallpaperPath>& records,
                    const std::string& source, const std::string& target, bool copy) {
    // The target holds these already: adding them is refused, and removing them from the source
    // would lose them.
    if (!copy && EqualsNoCase(source, target))
        return;
    for (const COVWallpaperPath& record : records) {
        database.AddWallpaperPath(record.Type, target, record.Path);
        if (!copy)
            database.RemoveWallpaperPath(source, record.Path);
    }
}
