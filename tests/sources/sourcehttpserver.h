#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <memory>

class QTcpServer;

// An HTTP server on 127.0.0.1 on a thread of its own, so that it answers while the test's thread
// waits: in a download of its own, or for a child process. Each path, or path and query, gets a
// fixed answer; any other path gets 404.
class SourceHttpServer final {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        QByteArray location;
        // The Content-Length sent, when it is to differ from the body's (-1: the body's).
        qint64 declaredLength = -1;
        // Sends the body one byte at a time, this many milliseconds apart (0: at once).
        int trickleMs = 0;
    };

    SourceHttpServer();
    ~SourceHttpServer();

    void Serve(const QString& path, const Answer& answer);
    void Serve(const QString& path, const QByteArray& body, const QByteArray& contentType);
    void Redirect(const QString& path, const QByteArray& location);
    QString Url(const QString& path) const;
    // The paths asked for, in order.
    QList<QString> Requests() const;

private:
    void OnConnection();

    QThread m_thread;
    // Lives on m_thread, so that the server is made, used and ended there.
    QObject m_context;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    QList<QString> m_requests;
};
