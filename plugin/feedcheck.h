#pragma once

#include "cnewwallpaperdef.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class BoundedDownload;
class QNetworkAccessManager;
class QThread;

// One check of the maker's feed: the download runs asynchronously on the caller's thread, then a
// worker stores the body in the cache file "NuvoraUpdate.dat" and parses it into entries. The
// cache file is replaced only by a body that was downloaded whole with a success status.
class FeedCheck final : public QObject {
    Q_OBJECT

public:
    FeedCheck(QNetworkAccessManager& manager, QString requestUrl, QString cacheFolder, int timeoutMs,
              QObject* parent = nullptr);
    // Waits for the worker, which never runs long.
    ~FeedCheck() override;

    // The feed address (ORVIASCAPE_FEED_URL from the environment, else the build setting) with
    // "?appversion=" and the program version; empty when there is no address.
    static QString RequestUrl();
    // The user's cache folder with "Orviascape/" (the program's temporary folder).
    static QString CacheFolder();

    void Start();
    // Valid after ready(): the feed's "Wallpaper" entries in order, and the cache file written.
    std::vector<CNewWallpaperDef>& Entries() { return m_entries; }
    const QString& CacheFilePath() const { return m_cacheFilePath; }

signals:
    // The feed was read and its document has a top-level element (possibly without entries).
    void ready();
    // No connection, an error status, a body over 1 MiB, an unwritable cache or an unreadable
    // document.
    void failed();

private:
    void OnDownloaded();
    void OnWorkerDone();

    QNetworkAccessManager& m_manager;
    QString m_requestUrl;
    QString m_cacheFolder;
    int m_timeoutMs;
    std::unique_ptr<BoundedDownload> m_download;
    std::unique_ptr<QThread> m_worker;
    // Written by the worker only, read here after it has finished.
    bool m_workerSucceeded = false;
    std::vector<CNewWallpaperDef> m_entries;
    QString m_cacheFilePath;
};
