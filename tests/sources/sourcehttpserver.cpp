#include "sourcehttpserver.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The fallback for any target that matches neither a full registered key nor its path without the
// query.
SourceHttpServer::Answer NotFound() {
    SourceHttpServer::Answer answer;
    answer.status = 404;
    answer.body = "not found";
    answer.contentType = "text/plain";
    return answer;
}

} // namespace

SourceHttpServer::SourceHttpServer() {
    // Clients in this process and its children reach it directly, never through a proxy.
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
    // Moving the context object to the thread makes the lambda below run on that thread. The
    // server is then created there, and its sockets and signals belong to it.
    m_context.moveToThread(&m_thread);
    m_thread.start();
    // BlockingQueuedConnection makes the constructor wait until the lambda has run. That way
    // m_port is already set when Url() is first called.
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_server = std::make_unique<QTcpServer>();
            // No port is given, so the system picks a free one, and serverPort() reads it back.
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
            // Using m_server as the context keeps OnConnection on the server thread.
            QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                             [this] { OnConnection(); });
        },
        Qt::BlockingQueuedConnection);
}

// The server and its child sockets are deleted on their own thread before that thread is told to
// quit and is joined.
SourceHttpServer::~SourceHttpServer() {
    QMetaObject::invokeMethod(
        &m_context, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// The mutex is needed because the server thread reads m_answers while it answers. Serving a path
// again replaces its earlier answer.
void SourceHttpServer::Serve(const QString& path, const Answer& answer) {
    QMutexLocker lock(&m_mutex);
    m_answers[path] = answer;
}

void SourceHttpServer::Serve(const QString& path, const QByteArray& body, const QByteArray& contentType) {
    Answer answer;
    answer.body = body;
    answer.contentType = contentType;
    Serve(path, answer);
}

// A 302 with an empty body. The client is sent on to location, which is written verbatim into a
// Location header.
void SourceHttpServer::Redirect(const QString& path, const QByteArray& location) {
    Answer answer;
    answer.status = 302;
    answer.location = location;
    Serve(path, answer);
}

QString SourceHttpServer::Url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

// Returns a copy taken under the lock, so callers can read it while requests are still arriving.
QList<QString> SourceHttpServer::Requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void SourceHttpServer::OnConnection() {
    // Takes every connection waiting on each signal, because one newConnection can stand for
    // several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Parenting the socket to the server means m_server.reset() in the destructor also deletes
        // any connection still open.
        socket->setParent(m_server.get());
        // Data can arrive over several readyRead signals, so the bytes received so far live in a
        // shared buffer captured by the handler.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            // The check runs before appending. A connection whose header was already complete
            // ignores anything sent later, so each connection is answered once.
            const bool complete = received->contains("\r\n\r\n");
            *received += socket->readAll();
            if (complete || !received->contains("\r\n\r\n"))
                return;
            // In "GET /a?b HTTP/1.1" the second space-separated word is the target, "/a?b". It is
            // logged exactly as sent, with its query.
            const QString target = QString::fromLatin1(received->split(' ').value(1));
            Answer answer;
            {
                QMutexLocker lock(&m_mutex);
                m_requests.append(target);
                // An exact target wins. Otherwise the part before '?' is tried, so "/feed?x=1"
                // gets the answer for "/feed". Anything else gets NotFound().
                answer = m_answers.value(target, m_answers.value(target.section('?', 0, 0), NotFound()));
            }
            // A 10-byte body with declaredLength 20 announces 20 bytes but sends only 10.
            const qint64 length = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
            QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                              " Status\r\nContent-Type: " + answer.contentType +
                              "\r\nContent-Length: " + QByteArray::number(length) +
                              "\r\nConnection: close\r\n";
            if (!answer.location.isEmpty())
                head += "Location: " + answer.location + "\r\n";
            socket->write(head + "\r\n");
            // Without trickling, the body is written at once and the close is queued behind it.
            if (answer.trickleMs <= 0) {
                socket->write(answer.body);
                socket->disconnectFromHost();
                return;
            }
            // The timer is a child of the socket, so it goes away when the socket does.
            auto* timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.body] {
                // Each tick writes one byte, and the tick after the last byte stops the timer and
                // closes. A 3-byte body at 10 ms sends at 10, 20 and 30 ms and closes at 40 ms.
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(body.mid((*sent)++, 1));
            });
            timer->start(answer.trickleMs);
        });
    }
}
