#include "boundeddownload.h"

#include "nuvorabuildsettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Only the web: a feed must never make the plug-in read a local file (file:) or the program's own
// resources (qrc:) and copy them where others can read them.
bool IsWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

} // namespace

BoundedDownload::BoundedDownload(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                                 QObject* parent)
    : QObject(parent) {
    if (!IsWebUrl(url)) {
        // Told from the event loop, as any other result is.
        QMetaObject::invokeMethod(
            this, [this] { Finish(Result::Refused); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(NuvoraBuildSettings::kApplicationTitle) +
                                                            '/' + NuvoraBuildSettings::kApplicationVersion);
    // Always from the server, never from a cache on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = manager.get(request);
    // Without a bound Qt keeps reading whatever the server sends, however much, before this object
    // sees it; bounded, the socket waits until the piece read is counted against the body's limit.
    m_reply->setReadBufferSize(kReadBufferSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &BoundedDownload::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BoundedDownload::OnFinished);
    // A server that accepts and never answers, or trickles, must not hold anyone.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { Finish(Result::Unreachable); });
    m_deadline.start(timeoutMs);
}

// The reply is deleted here and never later: no deferred deletion may outlive the plug-in's code.
// Owners therefore keep a download until they themselves go, never deleting it from its signal.
BoundedDownload::~BoundedDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply.data();
    }
}

void BoundedDownload::OnReadyRead() {
    if (m_result != Result::Running)
        return;
    const QByteArray piece = m_reply->readAll();
    if (m_body.size() + piece.size() > kMaxBodySize) {
        Finish(Result::Refused);
        return;
    }
    m_body += piece;
}

void BoundedDownload::OnFinished() {
    OnReadyRead();
    if (m_result != Result::Running)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // An answer with an error status came from the server; anything else never reached it.
        const bool answered = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        Finish(answered ? Result::Refused : Result::Unreachable);
        return;
    }
    // Qt follows only redirects to the web; this holds whatever it would follow.
    if (!IsWebUrl(m_reply->url())) {
        Finish(Result::Refused);
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Finish(status >= 200 && status < 300 ? Result::Succeeded : Result::Refused);
}

void BoundedDownload::Finish(Result result) {
    m_deadline.stop();
    if (result != Result::Succeeded)
        m_body.clear();
    m_result = result;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    emit finished();
}
