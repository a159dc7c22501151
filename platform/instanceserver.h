#pragma once

#include "instanceprotocol.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The running copy's end of the single-instance channel: holds the per-user lock and carries out
// the commands that later copies send over the local socket. Lives on a thread with an event loop;
// every connection is read as its bytes arrive, without blocking that loop.
class InstanceServer : public QObject {
public:
    using ReplyFunction = std::function<void(const InstanceReply&)>;
    using RequestHandler = std::function<void(const QStringList& words, ReplyFunction reply)>;

    explicit InstanceServer(QObject* parent = nullptr);
    // Stops listening, removes the socket file and releases the lock.
    ~InstanceServer() override;

    // Takes the lock, removes a socket file left by a copy that died, and listens. False when
    // another live copy holds the lock (error left empty), or when the runtime folder, the lock or
    // the socket cannot be used (error says why).
    bool listen(QString* error);

    // Called for each request, on this object's thread. reply may be called at once or at any
    // later time on this thread; the first call counts. A reply to a client that has gone since
    // is dropped. Without a handler every request gets exit status 1 and an error text.
    void setRequestHandler(RequestHandler handler);

    // A client that has not sent its whole request this long after connecting is dropped
    // (5 seconds unless changed); applies to connections accepted afterwards.
    void setIdleTimeout(int milliseconds);

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    void handle(QLocalSocket* socket, const QStringList& words);

    RequestHandler m_handler;
    int m_idleTimeoutMs = 5000;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
