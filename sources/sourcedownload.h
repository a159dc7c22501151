#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// How far a download of an online source may go.
struct DownloadLimits {
    // A feed's or provider's answer, and a picture.
    qint64 maxAnswerBytes = qint64(4) << 20;
    qint64 maxPictureBytes = qint64(64) << 20;
    // Longest wait for a connection or for the next bytes, and for the whole transfer.
    int stallTimeoutMs = 30000;
    int transferTimeoutMs = 300000;
    int maxRedirects = 5;
};

// Downloads for one fetch of an online source, one at a time, each waited for on the calling
// thread (a worker's, or the command line's), which must have no other work meanwhile. Only http
// and https addresses are fetched and every redirect is checked again as a new address; a body
// beyond the limit is refused, a declared Content-Length beyond it before anything is read.
class SourceDownload {
public:
    // cancel, when given, is set from another thread to stop the download under way at once.
    explicit SourceDownload(const DownloadLimits& limits, const std::atomic<bool>* cancel = nullptr);
    ~SourceDownload();
    SourceDownload(const SourceDownload&) = delete;
    SourceDownload& operator=(const SourceDownload&) = delete;

    // A feed's or provider's answer into body. False with the reason, in English, on failure.
    bool GetAnswer(const QUrl& url, QByteArray& body, QString& reason);
    // A picture into the file at path (created or truncated), with the SHA-256 of its bytes in
    // hexadecimal. False with the reason on failure; the file may then hold part of the bytes.
    bool GetFile(const QUrl& url, const QString& path, QByteArray& sha256, QString& reason);

    // True for an address that may be fetched: http or https with a host.
    static bool IsWebUrl(const QUrl& url);

private:
    // Calls take for every piece of the body; take returns false to stop.
    bool Get(const QUrl& url, qint64 maxBytes, const std::function<bool(const QByteArray&)>& take,
             QString& reason);

    DownloadLimits m_limits;
    const std::atomic<bool>* m_cancel;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
