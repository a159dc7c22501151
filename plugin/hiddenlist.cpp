#include "hiddenlist.h"

#include "feedentries.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace HiddenList {

QString FilePath(const QString& dataFolder) {
    QString folder = dataFolder;
    while (!folder.isEmpty() && folder.back().isSpace())
        folder.chop(1);
    // Never a file at the top of the file system.
    if (folder.isEmpty())
        return {};
    return folder + "/NuvoraHiddenWallpapers.dat";
}

void Apply(const QString& path, std::vector<CNewWallpaperDef>& entries) {
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The list holds a few ids; anything far longer than a line is not one of ours.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096);
        const int id = FeedEntries::ToWallpaperId(std::string_view(line.constData(), line.size()));
        const auto first = std::find_if(entries.begin(), entries.end(), [id](const CNewWallpaperDef& entry) {
            return entry.m_nWallpaperID == id;
        });
        if (first != entries.end())
            first->m_bShow = false;
    }
}

void Write(const QString& path, std::span<const CNewWallpaperDef> entries) {
    if (path.isEmpty())
        return;
    QByteArray text;
    for (const CNewWallpaperDef& entry : entries) {
        if (!entry.m_bShow)
            text += QByteArray::number(entry.m_nWallpaperID) + '\n';
    }
    // Written aside and renamed into place, so that a full disk never leaves half a list.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

} // namespace HiddenList
