/*
 * Fetches http and https addresses with a private network manager, blocking in a local event loop
 * until each reply ends. Get does the work for both public calls: it follows redirects by hand and
 * checks every hop, enforces a byte limit, a stall timeout, a whole-transfer deadline and the
 * optional cancel flag, and hands the body on in pieces to a callback. GetAnswer's callback
 * appends each piece to a byte array; GetFile's writes it to a file and feeds it to a SHA-256
 * hash.
 */
#include "sourcedownload.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The reply is read in pieces of this size, so a large picture never sits in memory whole.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// How often a download looks whether its fetch was stopped.
constexpr int kCancelCheckMs = 100;

QString SizeText(qint64 bytes) {
    // From one MiB up the size is shown in whole MiB, rounded down: 5,000,000 bytes give 4 MiB,
    // while 1000 bytes stay 1000 bytes.
    return bytes >= (qint64(1) << 20) ? QString("%1 MiB").arg(bytes >> 20) : QString("%1 bytes").arg(bytes);
}

} // namespace

SourceDownload::SourceDownload(const DownloadLimits& limits, const std::atomic<bool>* cancel)
    : m_limits(limits), m_cancel(cancel), m_manager(std::make_unique<QNetworkAccessManager>()) {}

SourceDownload::~SourceDownload() = default;

bool SourceDownload::IsWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

bool SourceDownload::GetAnswer(const QUrl& url, QByteArray& body, QString& reason) {
    // Cleared first, so the body holds only this call's bytes.
    body.clear();
    return Get(
        url, m_limits.maxAnswerBytes,
        [&body](const QByteArray& piece) {
            body += piece;
            return true;
        },
        reason);
}

bool SourceDownload::GetFile(const QUrl& url, const QString& path, QByteArray& sha256, QString& reason) {
    QFile file(path);
    // Truncating makes a reused path start empty, so the file and the hash hold the same bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = QString("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const bool got = Get(
        url, m_limits.maxPictureBytes,
        [&](const QByteArray& piece) {
            hash.addData(piece);
            // A short write returns false, which makes Get stop with a storing error.
            return file.write(piece) == piece.size();
        },
        reason);
    if (got && !file.flush()) {
        reason = QString("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    // Set even when the download failed; it only describes the file when true is returned.
    sha256 = hash.result().toHex();
    return got;
}

bool SourceDownload::Get(const QUrl& start, qint64 maxBytes,
                         const std::function<bool(const QByteArray&)>& take, QString& reason) {
    QUrl url = start;
    // Each pass fetches one address; a redirect resolves the next address and loops, and redirects
    // counts the hops already followed.
    for (int redirects = 0;; ++redirects) {
        if (!IsWebUrl(url)) {
            reason = QString("refused the address %1: only http and https are fetched")
                         .arg(url.toString(QUrl::RemoveUserInfo));
            return false;
        }
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Orviascape/1.21"));
        // Redirects are followed here, so that each new address is checked like the first.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Qt aborts the reply when no bytes move for this long; that shows up after the loop as a
        // canceled or timeout error.
        request.setTransferTimeout(m_limits.stallTimeoutMs);
        std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
        // A bounded read buffer makes Qt pause receiving when it is full, which is why readyRead
        // drains it completely each time.
        reply->setReadBufferSize(kReadBufferBytes);

        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        qint64 received = 0;
        bool stopped = false;
        // Several handlers can call stop; only the first reason is kept, and the abort and the
        // loop's end happen once.
        auto stop = [&](const QString& why) {
            if (stopped)
                return;
            stopped = true;
            reason = why;
            reply->abort();
            loop.quit();
        };
        auto isRedirect = [&] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            return status >= 300 && status < 400;
        };
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // Redirect responses are exempt since their body is never used; a declared length over
            // the limit refuses the download before any body arrives.
            if (!isRedirect() && length.isValid() && length.toLongLong() > maxBytes)
                stop(QString("refused %1: it declares %2, more than the %3 allowed")
                         .arg(url.toString(QUrl::RemoveUserInfo), SizeText(length.toLongLong()),
                              SizeText(maxBytes)));
        });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            // All that is buffered: a full buffer that is not emptied stops the reading from the network.
            while (!stopped && !isRedirect() && reply->bytesAvailable() > 0) {
                const QByteArray piece = reply->read(kReadBufferBytes);
                // received counts every body byte across readyRead calls, so the limit holds
                // however the pieces are split.
                received += piece.size();
                if (received > maxBytes)
                    stop(QString("refused %1: it is larger than the %2 allowed")
                             .arg(url.toString(QUrl::RemoveUserInfo), SizeText(maxBytes)));
                else if (!take(piece))
                    stop(QString("cannot store the download of %1").arg(url.toString(QUrl::RemoveUserInfo)));
            }
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            stop(QString("%1 took longer than %2 seconds")
                     .arg(url.toString(QUrl::RemoveUserInfo))
                     .arg(m_limits.transferTimeoutMs / 1000));
        });
        // The deadline covers this hop's whole transfer and is not reset by arriving bytes, unlike
        // the stall timeout.
        deadline.start(m_limits.transferTimeoutMs);
        // A fetch that is stopped (the program ends) does not wait for the download under way.
        QTimer cancelCheck;
        if (m_cancel) {
            QObject::connect(&cancelCheck, &QTimer::timeout, &loop, [&] {
                if (m_cancel->load())
                    stop("the fetch was stopped");
            });
            cancelCheck.start(kCancelCheckMs);
        }
        if (!reply->isFinished())
            loop.exec();
        // Every stop has already set reason: size, storage, deadline or cancel.
        if (stopped)
            return false;
        // What is left in the buffer when the reply ended.
        while (!isRedirect() && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(kReadBufferBytes);
            received += piece.size();
            if (received > maxBytes) {
                reason = QString("refused %1: it is larger than the %2 allowed")
                             .arg(url.toString(QUrl::RemoveUserInfo), SizeText(maxBytes));
                return false;
            }
            if (!take(piece)) {
                reason = QString("cannot store the download of %1").arg(url.toString(QUrl::RemoveUserInfo));
                return false;
            }
        }
        if (isRedirect()) {
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            if (target.isEmpty()) {
                reason = QString("%1 redirects nowhere").arg(url.toString(QUrl::RemoveUserInfo));
                return false;
            }
            // With the default of five, the first five redirects are followed and the sixth is
            // refused, since redirects counts those already followed.
            if (redirects >= m_limits.maxRedirects) {
                reason = QString("%1 redirects more than %2 times")
                             .arg(start.toString(QUrl::RemoveUserInfo))
                             .arg(m_limits.maxRedirects);
                return false;
            }
            // A relative target is resolved against the current address; the next pass checks the
            // result with IsWebUrl.
            url = url.resolved(target);
            continue;
        }
        // Stops returned earlier, so a canceled or timeout error here comes from the stall
        // timeout's abort.
        if (reply->error() == QNetworkReply::OperationCanceledError ||
            reply->error() == QNetworkReply::TimeoutError) {
            reason = QString("%1 sent nothing for %2 seconds")
                         .arg(url.toString(QUrl::RemoveUserInfo))
                         .arg(m_limits.stallTimeoutMs / 1000);
            return false;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Checked before the general error so that an HTTP failure is reported by its status; a
        // reply without a status falls through to the error check.
        if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300)) {
            reason = QString("%1 answered with the status %2")
                         .arg(url.toString(QUrl::RemoveUserInfo))
                         .arg(status.toInt());
            return false;
        }
        if (reply->error() != QNetworkReply::NoError) {
            reason = QString("%1: %2").arg(url.toString(QUrl::RemoveUserInfo), reply->errorString());
            return false;
        }
        return true;
    }
}
