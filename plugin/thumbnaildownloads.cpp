#include "thumbnaildownloads.h"

#include "boundeddownload.h"
#include "feedentries.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

ThumbnailDownloads::ThumbnailDownloads(QNetworkAccessManager& manager, const QString& thumbnailFolder,
                                       int timeoutMs, QObject* parent)
    : QObject(parent), m_manager(manager),
      m_folder(thumbnailFolder.isEmpty() ? QString() : QDir(thumbnailFolder).filePath(kThumbnailsFolder)),
      m_timeoutMs(timeoutMs) {}

ThumbnailDownloads::~ThumbnailDownloads() = default;

void ThumbnailDownloads::Start(std::span<CNewWallpaperDef> entries) {
    m_entries = entries;
    m_next = 0;
    Next();
}

void ThumbnailDownloads::Next() {
    while (m_next < m_entries.size()) {
        CNewWallpaperDef& entry = m_entries[m_next];
        const QString name = FeedEntries::ThumbnailFileName(entry.m_strThumbnailURL);
        const QUrl url(QString::fromStdString(entry.m_strThumbnailURL));
        // Without a folder from the host there is nowhere safe to put a file; an address off the
        // web (a local file, the program's resources) is never read.
        if (!FeedEntries::IsWebAddress(entry.m_strThumbnailURL) || m_folder.isEmpty()) {
            ++m_next;
            continue;
        }
        entry.m_strThumbnailFile = QFile::encodeName(QDir(m_folder).filePath(name)).toStdString();
        m_downloads.push_back(std::make_unique<BoundedDownload>(m_manager, url, m_timeoutMs));
        connect(m_downloads.back().get(), &BoundedDownload::finished, this,
                &ThumbnailDownloads::OnDownloaded);
        return;
    }
    emit finished();
}

void ThumbnailDownloads::OnDownloaded() {
    const BoundedDownload& download = *m_downloads.back();
    if (download.result() == BoundedDownload::Result::Unreachable) {
        // Waiting out the same dead server for every entry would only delay the window.
        m_entries = m_entries.first(m_next + 1);
    } else if (download.result() == BoundedDownload::Result::Succeeded) {
        const QString path =
            QFile::decodeName(QByteArray::fromStdString(m_entries[m_next].m_strThumbnailFile));
        QSaveFile file(path);
        if (QDir().mkpath(m_folder) && file.open(QIODevice::WriteOnly) &&
            file.write(download.body()) == download.body().size())
            file.commit();
    }
    ++m_next;
    // The next request starts from the event loop, not from inside this reply's signal.
    QMetaObject::invokeMethod(this, &ThumbnailDownloads::Next, Qt::QueuedConnection);
}
