#pragma once

#include "cnewwallpaperdef.h"

#include <QObject>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class BoundedDownload;
class QNetworkAccessManager;

// Fetches the thumbnails of the window's entries one after another into a folder of their own
// inside the host's thumbnail folder, each under a name made from its address
// (FeedEntries::ThumbnailFileName): the folder also holds the feed's cache, which no address may
// overwrite. An entry whose address is not an http or https address is skipped; a server that
// cannot be reached ends the run, and the entries after it get no file.
class ThumbnailDownloads final : public QObject {
    Q_OBJECT

public:
    // The folder of the thumbnails inside the host's thumbnail folder.
    static constexpr char kThumbnailsFolder[] = "NuvoraThumbnails";

    ThumbnailDownloads(QNetworkAccessManager& manager, const QString& thumbnailFolder, int timeoutMs,
                       QObject* parent = nullptr);
    ~ThumbnailDownloads() override;

    // Sets each entry's m_strThumbnailFile as its turn comes, before downloading it. entries must
    // outlive the run.
    void Start(std::span<CNewWallpaperDef> entries);

signals:
    void finished();

private:
    void Next();
    void OnDownloaded();

    QNetworkAccessManager& m_manager;
    QString m_folder;
    int m_timeoutMs;
    std::span<CNewWallpaperDef> m_entries;
    size_t m_next = 0;
    // Kept until this object goes: a download is never deleted from its own signal.
    std::vector<std::unique_ptr<BoundedDownload>> m_downloads;
};
