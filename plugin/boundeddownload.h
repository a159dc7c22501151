#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// One HTTP download into memory, never blocking the thread it runs on: the body is bounded to
// 1 MiB, the whole transfer to a timeout, and only a success status counts. Only http and https
// addresses are fetched (and followed when redirected); any other is refused. Requests name the
// program ("Orviascape/1.21") as their agent.
class BoundedDownload final : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxBodySize = 1024 * 1024;
    // What the network reply may hold unread at a time.
    static constexpr qint64 kReadBufferSize = 64 * 1024;
    enum class Result { Running, Succeeded, Refused, Unreachable };

    BoundedDownload(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs,
                    QObject* parent = nullptr);
    ~BoundedDownload() override;

    Result result() const { return m_result; }
    // The body of a successful download.
    const QByteArray& body() const { return m_body; }

signals:
    // Emitted once, when the result is known.
    void finished();

private:
    void OnReadyRead();
    void OnFinished();
    void Finish(Result result);

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_body;
    Result m_result = Result::Running;
};
