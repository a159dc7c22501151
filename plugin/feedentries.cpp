/*
 * Turns a parsed feed document into wallpaper entries, and supplies helpers for ids, thumbnail
 * file names and gallery addresses. Read walks only two levels: the "Wallpaper" children of the
 * first top-level element, then each one's fields.
 */
#include "feedentries.h"

#include "ctbkxmldata.h"

#include <QCryptographicHash>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace FeedEntries {

std::vector<CNewWallpaperDef> Read(const CTBKXMLData& document) {
    std::vector<CNewWallpaperDef> entries;
    // An empty document yields no entries, so GetChild(0) is only reached when a top-level element
    // exists.
    if (document.GetChildCount() == 0)
        return entries;
    const CTBKXMLData& root = document.GetChild(0);
    for (size_t i = 0; i < root.GetChildCount(); ++i) {
        const CTBKXMLData& wallpaper = root.GetChild(i);
        if (wallpaper.GetName() != "Wallpaper")
            continue;
        CNewWallpaperDef entry;
        for (size_t j = 0; j < wallpaper.GetChildCount(); ++j) {
            const CTBKXMLData& field = wallpaper.GetChild(j);
            const std::string& name = field.GetName();
            // Unknown field names are skipped. A repeated field keeps its last value, and a
            // missing one leaves the entry's default.
            if (name == "WallpaperID")
                entry.m_nWallpaperID = ToWallpaperId(field.GetText());
            else if (name == "Title")
                entry.m_strTitle = field.GetText();
            else if (name == "GalleryURL")
                entry.m_strGalleryURL = field.GetText();
            else if (name == "ThumbnailURL")
                entry.m_strThumbnailURL = field.GetText();
        }
        // An entry with no fields at all is still added.
        entries.push_back(std::move(entry));
    }
    return entries;
}

int ToWallpaperId(std::string_view text) {
    // strtol needs a terminated string, which a string_view does not promise. For example, "
    // 42abc" gives 42 and "x" gives 0.
    const std::string terminated(text);
    const long value = std::strtol(terminated.c_str(), nullptr, 10);
    // long may be wider than int, so "9999999999" clamps to INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

QString ThumbnailFileName(const std::string& thumbnailUrl) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(thumbnailUrl), QCryptographicHash::Sha256)
            .toHex());
}

bool IsWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    const QString scheme = url.scheme();
    // An address without a host is refused even when its scheme matches.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme.compare("http", Qt::CaseInsensitive) == 0 ||
            scheme.compare("https", Qt::CaseInsensitive) == 0);
}

} // namespace FeedEntries
