/*
 * Runs the listening side of the channel between copies. listen takes the instance lock, removes a
 * leftover socket file and starts accepting connections, and each connection then moves through
 * probe, request and reply in that order. A connection is dropped without a word on a wrong probe,
 * an unreadable request, an oversized frame, or an idle timeout before the request has arrived.
 * Once the request is read, the handler gets the words and a reply function that sends at most one
 * reply, then disconnects. On destruction the socket file is removed before the lock is released.
 */
#include "instanceserver.h"

#include "programtranslations.h"
#include "runtimefolder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

namespace {

// What is known of one client while its probe and request come in.
struct Connection {
    enum class Stage { Probe, Request, Answered };
    Stage stage = Stage::Probe;
    // Holds the bytes received that do not yet form a whole frame, from one readyRead to the next.
    QByteArray buffer;
};

void Drop(QLocalSocket* socket) {
    // abort closes at once and discards unwritten data. deleteLater defers the deletion because
    // this runs inside the socket's own signal handlers.
    socket->abort();
    socket->deleteLater();
}

} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() {
    if (m_server) {
        const QString path = m_server->fullServerName();
        m_server->close();
        QLocalServer::removeServer(path);
    }
    // m_lock goes after this body: the socket file is gone before the lock is released.
}

bool InstanceServer::listen(QString* error) {
    error->clear();
    // A second call keeps the existing server and lock and succeeds without doing anything.
    if (m_server)
        return true;
    const QString folder = RuntimeFolderPath();
    if (folder.isEmpty()) {
        *error = CommandLineText::tr(
            "There is no per-user runtime folder: XDG_RUNTIME_DIR is not an absolute path, "
            "or it is unset and Qt knows no other runtime location.");
        return false;
    }
    if (!CreateRuntimeFolder(folder, error))
        return false;

    auto lock = std::make_unique<QLockFile>(InstanceLockPath(folder));
    // Held for as long as the copy runs; only a dead holder makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    // The lock is not waited for. When another live copy holds it, the result is false with the
    // error left empty, and only other failures get a message.
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            *error = CommandLineText::tr("Cannot create the lock file %1.").arg(InstanceLockPath(folder));
        return false;
    }

    // Holding the lock, this is the only live copy: a socket file here was left by a dead one.
    const QString path = InstanceSocketPath(folder);
    // Any leftover socket file is removed first, since listening on a path whose file exists would
    // fail.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    // Only the owning user may connect to the socket.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        *error = CommandLineText::tr("Cannot listen on %1: %2").arg(path, server->errorString());
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
    m_server = server;
    // The lock is kept only once listening succeeds. On every earlier return, the unique_ptr
    // releases the lock as it goes out of scope.
    m_lock = std::move(lock);
    return true;
}

void InstanceServer::setRequestHandler(RequestHandler handler) {
    m_handler = std::move(handler);
}

void InstanceServer::setIdleTimeout(int milliseconds) {
    m_idleTimeoutMs = milliseconds;
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection())
        serve(socket);
}

void InstanceServer::serve(QLocalSocket* socket) {
    auto connection = std::make_shared<Connection>();
    // The timer is the socket's child and dies with it. Both the probe and the request must arrive
    // within m_idleTimeoutMs of the connection.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] { Drop(socket); });
    idle->start(m_idleTimeoutMs);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, connection, idle] {
        Connection& c = *connection;
        if (c.stage == Connection::Stage::Answered) {
            socket->readAll(); // nothing more is expected; the reply is on its way
            return;
        }
        c.buffer += socket->readAll();
        QByteArray payload;
        // One readyRead can carry both the probe and the request, so after answering the probe the
        // loop goes on to the next frame.
        for (;;) {
            const FrameStatus status = TakeFrame(c.buffer, &payload);
            if (status == FrameStatus::Incomplete)
                return;
            if (status == FrameStatus::TooLarge) {
                Drop(socket);
                return;
            }
            if (c.stage == Connection::Stage::Probe) {
                // Not our program or not our protocol version: no answer at all.
                if (!IsProbe(payload)) {
                    Drop(socket);
                    return;
                }
                socket->write(MakeFrame(ProbeAnswerPayload()));
                socket->flush();
                c.stage = Connection::Stage::Request;
                continue;
            }
            QStringList words;
            if (!ReadRequest(payload, &words)) {
                Drop(socket);
                return;
            }
            c.stage = Connection::Stage::Answered;
            // Bytes after the request are discarded, and later reads are simply drained.
            c.buffer.clear();
            idle->stop();
            handle(socket, words);
            return;
        }
    });
}

void InstanceServer::handle(QLocalSocket* socket, const QStringList& words) {
    QPointer<QLocalSocket> client(socket);
    // The flag is shared by every copy of the reply function, so only the first call sends a
    // reply. The QPointer becomes null if the socket has been deleted in the meantime.
    auto replied = std::make_shared<bool>(false);
    ReplyFunction reply = [client, replied](const InstanceReply& answer) {
        if (*replied)
            return;
        *replied = true;
        if (!client || client->state() != QLocalSocket::ConnectedState)
            return;
        client->write(MakeFrame(ReplyPayload(answer)));
        client->flush();
        // One connection carries one exchange, so the connection is closed after the reply is
        // flushed.
        client->disconnectFromServer();
    };
    if (m_handler)
        m_handler(words, reply);
    else
        reply({1,
               {},
               {{{},
                 "CommandLineText",
                 QT_TRANSLATE_NOOP("CommandLineText", "The running copy of Orviascape takes no commands."),
                 {}}}});
}
