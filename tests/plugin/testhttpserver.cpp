/*
 * Runs a minimal HTTP responder on the loopback interface for tests. Serve, Hang and Redirect fill
 * a per-path answer table, keyed by path without query. Each accepted socket buffers its bytes
 * until the blank line ending the header, then records the request target and User-Agent and looks
 * up the answer. It writes one response with Connection: close and disconnects, or writes nothing
 * when the path hangs.
 */
#include "testhttpserver.h"

#include <QTcpSocket>

#include <memory>

TestHttpServer::TestHttpServer() {
    // Clients in this process reach it directly, never through a proxy of the machine.
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::OnConnection);
}

void TestHttpServer::Serve(const QString& path, const QByteArray& body, int status) {
    m_answers[path] = Answer{status, body, false};
}

void TestHttpServer::Hang(const QString& path) {
    m_answers[path] = Answer{200, {}, true};
}

void TestHttpServer::Redirect(const QString& path, const QByteArray& location) {
    m_answers[path] = Answer{302, {}, false, location};
}

QString TestHttpServer::Url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::OnConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            // complete is read before appending, so only the readyRead that first brings the blank
            // line answers; bytes arriving after a finished header, such as a request body, cause
            // no second answer.
            const bool complete = received->contains("\r\n\r\n");
            *received += socket->readAll();
            if (complete || !received->contains("\r\n\r\n"))
                return;
            // The target is the second space-separated word of the request line, so "GET /a?b=1
            // HTTP/1.1" gives "/a?b=1"; a request line without a space gives an empty target.
            const QString target = QString::fromLatin1(received->split(' ').value(1));
            m_requests.append(target);
            QByteArray agent;
            for (const QByteArray& line : received->left(received->indexOf("\r\n\r\n")).split('\n')) {
                if (line.toLower().startsWith("user-agent:"))
                    agent = line.mid(int(sizeof("user-agent:")) - 1).trimmed();
            }
            m_userAgents.append(agent);
            // The query is ignored for the lookup, so "/a?b=1" uses the answer stored for "/a"; a
            // path without an answer gets 404.
            const Answer answer = m_answers.value(target.section('?', 0, 0), Answer{404, "not found", false});
            if (answer.hang)
                return;
            const QByteArray location =
                answer.location.isEmpty() ? QByteArray() : "\r\nLocation: " + answer.location;
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Status" + location +
                          "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
        });
    }
}
