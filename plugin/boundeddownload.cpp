#include "boundeddownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

BoundedDownload::BoundedDownload(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                                 QObject* parent)
    : QObject(parent) {
    QNetworkRequest request(url);
    // Always from the server, never from a cache on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = manager.get(request);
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
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Finish(status >= 200 && status < 300 ? Result::Succeeded : Result::Refused);
}

void BoundedDownload::Finish(Result result) {
    m_deadline.stop();
    if (result != Result::Succeeded)
        m_body.clear();
    m_result = result;
    m_reply->disconnect(this);
    m_reply->abort();
    emit finished();
}
