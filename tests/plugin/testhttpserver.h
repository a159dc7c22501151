#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for the plug-in's tests, answering on the test's own event
// loop. Each path gets a fixed status and body, or a redirect; a path marked as hanging is
// accepted and never answered; any other path gets 404.
class TestHttpServer final : public QObject {
    Q_OBJECT

public:
    TestHttpServer();

    void Serve(const QString& path, const QByteArray& body, int status = 200);
    void Hang(const QString& path);
    // Answers path with "302 Found" and a Location of location.
    void Redirect(const QString& path, const QByteArray& location);
    // The address of path on this server.
    QString Url(const QString& path) const;
    // The request targets (path and query) in the order they came.
    const QList<QString>& Requests() const { return m_requests; }
    // The User-Agent header of each request, in the same order (empty when there was none).
    const QList<QByteArray>& UserAgents() const { return m_userAgents; }

private:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;
        QByteArray location;
    };

    void OnConnection();

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QList<QString> m_requests;
    QList<QByteArray> m_userAgents;
};
