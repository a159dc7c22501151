/*
 * Fetches the feed with a bounded download, then on a worker thread stores the body in a cache
 * file and parses that file into feed entries. The outcome reaches listeners as ready or failed,
 * always emitted on this object's own thread. Start begins a check. The worker's results sit in
 * members that are read once the thread has finished.
 */
#include "feedcheck.h"

#include "boundeddownload.h"
#include "ctbkxmldata.h"
#include "feedentries.h"
#include "nuvorabuildsettings.h"

#include <QDir>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

namespace {

// QSaveFile replaces the file only on commit, so a partial write leaves any earlier cache file
// untouched.
bool WriteCacheFile(const QString& folder, const QString& path, const QByteArray& body) {
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

} // namespace

FeedCheck::FeedCheck(QNetworkAccessManager& manager, QString requestUrl, QString cacheFolder, int timeoutMs,
                     QObject* parent)
    : QObject(parent), m_manager(manager), m_requestUrl(std::move(requestUrl)),
      m_cacheFolder(std::move(cacheFolder)), m_timeoutMs(timeoutMs) {}

// The worker's lambda writes this object's members, so it must end before they are destroyed.
FeedCheck::~FeedCheck() {
    if (m_worker)
        m_worker->wait();
}

// The environment variable overrides the built-in address; when both are empty the result is
// empty, which Start reports as failed.
QString FeedCheck::RequestUrl() {
    QString address = qEnvironmentVariable("ORVIASCAPE_FEED_URL");
    if (address.isEmpty())
        address = QString::fromUtf8(NuvoraBuildSettings::kFeedUrl);
    if (address.isEmpty())
        return {};
    return address + "?appversion=" + NuvoraBuildSettings::kApplicationVersion;
}

QString FeedCheck::CacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative or empty XDG_CACHE_HOME is not used; ~/.cache takes its place.
    if (!base.startsWith('/'))
        base = QDir::homePath() + "/.cache";
    return QDir::cleanPath(base) + "/Orviascape/";
}

void FeedCheck::Start() {
    const QUrl url(m_requestUrl);
    if (m_requestUrl.isEmpty() || !url.isValid()) {
        // Queued, so failed is never handled while Start is still running.
        QMetaObject::invokeMethod(this, &FeedCheck::failed, Qt::QueuedConnection);
        return;
    }
    m_download = std::make_unique<BoundedDownload>(m_manager, url, m_timeoutMs);
    connect(m_download.get(), &BoundedDownload::finished, this, &FeedCheck::OnDownloaded);
}

void FeedCheck::OnDownloaded() {
    if (m_download->result() != BoundedDownload::Result::Succeeded) {
        emit failed();
        return;
    }
    // Storing and parsing up to a megabyte happens off the user-interface thread.
    m_worker.reset(QThread::create([this, body = m_download->body()] {
        const QString path = QDir(m_cacheFolder).filePath("NuvoraUpdate.dat");
        if (!WriteCacheFile(m_cacheFolder, path, body))
            return;
        m_cacheFilePath = path;
        m_entries.clear();
        CTBKXMLData document;
        // A document with no top-level element counts as a failure, like an unreadable file.
        if (!document.Load(QFile::encodeName(path).toStdString()) || document.GetChildCount() == 0)
            return;
        m_entries = FeedEntries::Read(document);
        m_workerSucceeded = true;
    }));
    connect(m_worker.get(), &QThread::finished, this, &FeedCheck::OnWorkerDone);
    m_worker->start();
}

// QThread::finished is delivered here after the worker has stopped, so m_workerSucceeded is read
// only once the worker is done with it.
void FeedCheck::OnWorkerDone() {
    if (m_workerSucceeded)
        emit ready();
    else
        emit failed();
}
