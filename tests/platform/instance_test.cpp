/*
 * Tests the runtime folder, the lock and the framed local-socket exchange between
 * SendToRunningCopy and InstanceServer. Real copies are the helper program RUNNING_COPY started as
 * child processes, which say "listening" or "locked" first. HandMadeServer plays listeners that
 * are not an InstanceServer, and ExchangeRaw sends hand-built bytes to a real copy. A client sends
 * a probe frame and must get the probe answer before its request frame goes out; a reply frame
 * then comes back.
 */
#include "instanceclient.h"
#include "instanceprotocol.h"
#include "instanceserver.h"
#include "runtimefolder.h"

#include "childprocess.h"
#include "tempdir.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only a broken program makes a test wait this long.
constexpr int kPatience = 30000;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// lstat reports a symbolic link itself, not its target; a missing path gives 0, which no mode test
// matches.
mode_t Mode(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode;
}

// Sets, or with nullptr unsets, an environment variable for the lifetime of the object.
class ScopedVariable {
public:
    // A variable set to the empty string counts as set and is restored as empty.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_saved = old;
            m_had = true;
        }
        Set(m_name, value);
    }
    ~ScopedVariable() { Set(m_name, m_had ? m_saved.c_str() : nullptr); }

private:
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    const char* m_name;
    std::string m_saved;
    bool m_had = false;
};

// The messages of a reply that says text, as a message of no command; none for no text.
QList<CommandMessage> Said(const QString& text) {
    if (text.isEmpty())
        return {};
    return {{{}, {}, text, {}}};
}

struct Outcome {
    InstanceLookup lookup = InstanceLookup::Failed;
    InstanceReply reply;
    QString error;
};

// The probe gets probeTimeoutMs; kPatience is passed as the second limit.
Outcome Ask(const QStringList& words, int probeTimeoutMs = 1000) {
    Outcome outcome;
    outcome.lookup = SendToRunningCopy(words, outcome.reply, outcome.error, probeTimeoutMs, kPatience);
    return outcome;
}

// A listener that is not an InstanceServer, on a thread of its own with an event loop. To the n-th
// frame a client sends it writes responses[n]; an empty response closes the connection instead.
// It starts listening listenAfterMs after it is made, and keeps every byte it receives.
class HandMadeServer {
public:
    HandMadeServer(const QString& path, std::vector<QByteArray> responses, int listenAfterMs = 0)
        : m_responses(std::move(responses)) {
        // m_context lives on m_thread. Blocking until the timer is made there means the server and
        // its sockets are created and served on that thread.
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this, path, listenAfterMs] {
                QTimer::singleShot(listenAfterMs, &m_context, [this, path] { listen(path); });
            },
            Qt::BlockingQueuedConnection);
    }

    ~HandMadeServer() {
        // The server and sockets are children of m_context and are deleted on their own thread
        // before it stops.
        QMetaObject::invokeMethod(
            &m_context, [this] { qDeleteAll(m_context.children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Everything the first client sent, once it has gone.
    QByteArray received() {
        // Waits up to kPatience for a socket's destroyed signal.
        if (!m_clientGone.tryAcquire(1, kPatience))
            ADD_FAILURE() << "the client did not close its connection";
        QMutexLocker locker(&m_mutex);
        return m_received;
    }

private:
    void listen(const QString& path) {
        auto* server = new QLocalServer(&m_context);
        if (!server->listen(path))
            qWarning("hand-made server cannot listen on %s", qPrintable(path));
        QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
            while (QLocalSocket* socket = server->nextPendingConnection())
                serve(socket);
        });
    }

    void serve(QLocalSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        auto frames = std::make_shared<size_t>(0);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer, frames] {
            keep(socket->readAll(), buffer.get());
            QByteArray payload;
            // Complete frames are answered in order. Frames past the last response get no answer,
            // and an empty response aborts the connection.
            while (*frames < m_responses.size() && TakeFrame(*buffer, &payload) == FrameStatus::Complete) {
                const QByteArray& response = m_responses[(*frames)++];
                if (response.isEmpty()) {
                    socket->abort();
                    socket->deleteLater();
                    return;
                }
                socket->write(response);
            }
        });
        // Bytes still unread at disconnection are kept too.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, buffer] {
            keep(socket->readAll(), buffer.get());
            socket->deleteLater();
        });
        QObject::connect(socket, &QObject::destroyed, [this] { m_clientGone.release(); });
    }

    // buffer is per connection, for cutting frames. m_received gathers every connection's bytes
    // for received(), read on the test's thread under the mutex.
    void keep(const QByteArray& bytes, QByteArray* buffer) {
        *buffer += bytes;
        QMutexLocker locker(&m_mutex);
        m_received += bytes;
    }

    const std::vector<QByteArray> m_responses;
    QThread m_thread;
    QObject m_context;
    QMutex m_mutex;
    QByteArray m_received;
    QSemaphore m_clientGone;
};

class InstanceTest : public testing::Test {
protected:
    IsolatedHome home;
    fs::path folder = home.runtimeDir() / "orviascape";
    fs::path socketPath = folder / "instance";
    fs::path lockPath = folder / "instance.lock";

    // Starts the test program runningcopy and checks the first thing it says.
    static std::unique_ptr<ChildProcess> StartCopy(const std::string& name, const std::string& expected,
                                                   const std::string& idleTimeoutMs = "5000") {
        // The helper program takes a name and an idle timeout in milliseconds.
        auto copy =
            std::make_unique<ChildProcess>(std::vector<std::string>{RUNNING_COPY, name, idleTimeoutMs});
        EXPECT_EQ(copy->readLine(), expected) << name;
        return copy;
    }

    // Connects to the running copy, writes bytes, and returns all it wrote back by the time it closed
    // the connection; fails the test when the copy keeps the connection open.
    QByteArray ExchangeRaw(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(Q(socketPath));
        EXPECT_TRUE(socket.waitForConnected(kPatience)) << socket.errorString().toStdString();
        if (!bytes.isEmpty()) {
            socket.write(bytes);
            socket.waitForBytesWritten(kPatience);
        }
        QByteArray answer;
        // Reads until the copy disconnects or kPatience passes without data; the final readAll
        // takes what came with the disconnection.
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(kPatience))
            answer += socket.readAll();
        answer += socket.readAll();
        EXPECT_NE(socket.state(), QLocalSocket::ConnectedState) << "the copy kept the connection open";
        return answer;
    }

    // Creates the runtime folder and takes the lock, as a copy that is starting does.
    std::unique_ptr<QLockFile> HoldLock() {
        QString error;
        EXPECT_TRUE(CreateRuntimeFolder(Q(folder), &error)) << error.toStdString();
        auto lock = std::make_unique<QLockFile>(Q(lockPath));
        // tryLock(0) does not wait. The lock belongs to this test process, whose pid later errors
        // quote.
        EXPECT_TRUE(lock->tryLock(0));
        return lock;
    }
};

// --- the runtime folder ---

TEST_F(InstanceTest, TheFolderIsInTheRuntimeFolderOrQtsFallback) {
    EXPECT_EQ(RuntimeFolderPath(), Q(folder));

    // Qt's fallback is made in the temporary folder, which TMPDIR names.
    TempDir temp;
    // Qt's fallback is <TMPDIR>/runtime-<user>, so pointing TMPDIR at a new folder makes the
    // expected path known. It is used for both unset and empty XDG_RUNTIME_DIR.
    ScopedVariable tmpdir("TMPDIR", temp.str().c_str());
    const QString fallback =
        Q(temp / (std::string("runtime-") + getpwuid(geteuid())->pw_name) / "orviascape");
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedVariable runtime("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(RuntimeFolderPath(), fallback) << (value ? "empty" : "unset");
    }

    // A relative XDG_RUNTIME_DIR gives no path at all. listen fails and creates nothing in the
    // working folder.
    ScopedVariable relative("XDG_RUNTIME_DIR", "relative/runtime");
    EXPECT_EQ(RuntimeFolderPath(), QString());
    InstanceServer server;
    QString error;
    EXPECT_FALSE(server.listen(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("no per-user runtime folder"))) << error.toStdString();
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(InstanceTest, AnUnsafeRuntimeFolderIsRefused) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& folder, const fs::path& elsewhere);
        const char* reason;
    };
    // Even group execute alone (0710) is refused. A link is refused although its target is
    // private, and a plain file is refused too.
    const Case cases[] = {
        {"mode 0755",
         [](const fs::path& f, const fs::path&) {
             fs::create_directory(f);
             fs::permissions(f, fs::perms(0755));
         },
         "other users have access to it (mode 0755, it must be 0700)"},
        {"mode 0710",
         [](const fs::path& f, const fs::path&) {
             fs::create_directory(f);
             fs::permissions(f, fs::perms(0710));
         },
         "(mode 0710"},
        {"symbolic link to a private folder",
         [](const fs::path& f, const fs::path& elsewhere) {
             fs::create_directory(elsewhere);
             fs::permissions(elsewhere, fs::perms(0700));
             fs::create_directory_symlink(elsewhere, f);
         },
         "it is a symbolic link"},
        {"file", [](const fs::path& f, const fs::path&) { WriteFileBytes(f, "x"); }, "it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir other;
        c.make(folder, other / "real");

        InstanceServer server;
        QString error;
        EXPECT_FALSE(server.listen(&error));
        EXPECT_TRUE(error.contains(Q(folder))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        // Nothing may be created through the link.
        EXPECT_FALSE(fs::exists(other / "real" / "instance.lock"));
        EXPECT_FALSE(fs::exists(other / "real" / "instance"));

        const Outcome outcome = Ask({QStringLiteral("show")});
        EXPECT_EQ(outcome.lookup, InstanceLookup::Failed);
        // A client gets exactly the server's refusal.
        EXPECT_EQ(outcome.error, error);
        // Clears the folder, link or file for the next case.
        fs::remove(folder);
    }
}

TEST_F(InstanceTest, ARuntimeFolderOfAnotherUserIsRefused) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0700));
    // Giving the folder to ids 65534 works only for root; otherwise the test is skipped.
    if (chown(folder.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    InstanceServer server;
    QString error;
    EXPECT_FALSE(server.listen(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("it belongs to user id 65534, not to this user")))
        << error.toStdString();
    EXPECT_EQ(Ask({QStringLiteral("show")}).lookup, InstanceLookup::Failed);
}

// --- a real running copy ---

TEST_F(InstanceTest, WithoutARunningCopyTheCallerWorksAlone) {
    Outcome outcome = Ask({QStringLiteral("show")});
    EXPECT_EQ(outcome.lookup, InstanceLookup::NoRunningCopy) << outcome.error.toStdString();
    // Asking must not create the folder; with the folder but no lock, the answer is still
    // NoRunningCopy.
    EXPECT_FALSE(fs::exists(folder)) << "asking created the folder";

    QString error;
    ASSERT_TRUE(CreateRuntimeFolder(Q(folder), &error)) << error.toStdString();
    outcome = Ask({QStringLiteral("show")});
    EXPECT_EQ(outcome.lookup, InstanceLookup::NoRunningCopy) << outcome.error.toStdString();
    EXPECT_FALSE(IsRunningCopyLocked());
}

TEST_F(InstanceTest, TheRunningCopyCarriesOutRequestsAndRepliesInFull) {
    auto copy = StartCopy("A", "listening");
    EXPECT_TRUE(IsRunningCopyLocked());
    // The folder is 0700, and the socket has no group or other bits.
    EXPECT_EQ(Mode(folder) & 07777, 0700u);
    EXPECT_TRUE(S_ISSOCK(Mode(socketPath)));
    EXPECT_EQ(Mode(socketPath) & 0077, 0u);

    struct Case {
        QStringList words;
        int exitStatus;
        QString output;
        QString error; // the text of the one message, none when empty
    };
    // The helper program answers "who" with its name and "profile" with its words joined by "|".
    // "reply" gives the status, output and error it is told, and "later" does the same after a
    // delay. Negative statuses, empty words and non-ASCII text must all come back unchanged.
    const Case cases[] = {
        {{"who"}, 0, "A", ""},
        {{"show"}, 0, "show", ""},
        {{}, 0, "", ""},
        {{"profile", "Sommer Ü 🌄"}, 0, "profile|Sommer Ü 🌄", ""},
        {{"reply", "0", "", ""}, 0, "", ""},
        {{"reply", "3", "Ünïcødé 🌄\nzweite Zeile\n", "エラー: nope\n"},
         3,
         "Ünïcødé 🌄\nzweite Zeile\n",
         "エラー: nope\n"},
        {{"reply", "-2", "out", "err"}, -2, "out", "err"},
        {{"later", "7", "after a while ☕", "late error"}, 7, "after a while ☕", "late error"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Ask(c.words);
        SCOPED_TRACE(c.words.join(' ').toStdString());
        ASSERT_EQ(outcome.lookup, InstanceLookup::Sent) << outcome.error.toStdString();
        EXPECT_EQ(outcome.reply.exitStatus, c.exitStatus);
        EXPECT_EQ(outcome.reply.output, c.output);
        EXPECT_EQ(outcome.reply.messages, Said(c.error));
        EXPECT_TRUE(outcome.error.isEmpty());
    }
}

TEST_F(InstanceTest, ASecondCopyCannotListenUntilTheFirstHasEnded) {
    auto first = StartCopy("first", "listening");
    auto second = StartCopy("second", "locked");
    // An empty line means the copy ended.
    EXPECT_EQ(second->readLine(), "") << "the second copy should have ended";
    EXPECT_EQ(Ask({QStringLiteral("who")}).reply.output, "first");

    const Outcome bye = Ask({QStringLiteral("exit")});
    ASSERT_EQ(bye.lookup, InstanceLookup::Sent) << bye.error.toStdString();
    EXPECT_EQ(bye.reply.output, "bye");
    EXPECT_EQ(first->readLine(), "") << "the first copy should have ended";
    // After "exit", the socket and the lock are gone and a new copy can listen.
    EXPECT_FALSE(fs::exists(socketPath));
    EXPECT_FALSE(fs::exists(lockPath));
    EXPECT_FALSE(IsRunningCopyLocked());
    EXPECT_EQ(Ask({QStringLiteral("who")}).lookup, InstanceLookup::NoRunningCopy);

    auto third = StartCopy("third", "listening");
    const Outcome who = Ask({QStringLiteral("who")});
    ASSERT_EQ(who.lookup, InstanceLookup::Sent) << who.error.toStdString();
    EXPECT_EQ(who.reply.output, "third");
}

TEST_F(InstanceTest, WhatAKilledCopyLeftBehindStopsNobody) {
    auto killed = StartCopy("killed", "listening");
    // SIGKILL leaves the socket and lock files behind. They must neither count as a running copy
    // nor stop the next copy.
    killed->kill(SIGKILL);
    ASSERT_TRUE(fs::exists(socketPath));
    ASSERT_TRUE(fs::exists(lockPath));

    EXPECT_FALSE(IsRunningCopyLocked());
    const Outcome alone = Ask({QStringLiteral("who")});
    EXPECT_EQ(alone.lookup, InstanceLookup::NoRunningCopy) << alone.error.toStdString();

    auto next = StartCopy("next", "listening");
    EXPECT_TRUE(IsRunningCopyLocked());
    const Outcome who = Ask({QStringLiteral("who")});
    ASSERT_EQ(who.lookup, InstanceLookup::Sent) << who.error.toStdString();
    EXPECT_EQ(who.reply.output, "next");
}

TEST_F(InstanceTest, ALockNamingALiveProcessOfAnotherProgramIsStale) {
    // As after a reboot or a crash, when the process number was given to some other program since:
    // here this test, which is not the program named in the lock.
    QString error;
    ASSERT_TRUE(CreateRuntimeFolder(Q(folder), &error)) << error.toStdString();
    // The lock holds pid, program name and an empty host. The pid is this test's, alive but under
    // another name, so the lock counts as stale.
    WriteFileBytes(lockPath, std::to_string(getpid()) + "\nsome-other-program\n\n");
    EXPECT_FALSE(IsRunningCopyLocked());
    EXPECT_EQ(Ask({QStringLiteral("who")}).lookup, InstanceLookup::NoRunningCopy);

    auto copy = StartCopy("A", "listening");
    EXPECT_EQ(Ask({QStringLiteral("who")}).reply.output, "A");
}

TEST_F(InstanceTest, BadClientsAreCutOffAndTheNextOneIsServed) {
    // A ten-minute idle timeout means a bad client is cut off by the checks, not by idleness;
    // otherwise ExchangeRaw would find the connection still open.
    auto copy = StartCopy("A", "listening", "600000");
    const QByteArray probe = MakeFrame(ProbePayload());
    const QByteArray answer = MakeFrame(ProbeAnswerPayload());
    // Announces a frame over the limit and sends only its start: a copy that waited for the rest
    // would keep the connection open.
    QByteArray announced(4, '\0');
    // One byte over the limit in the length header.
    qToBigEndian(quint32(kMaxFramePayload + 1), announced.data());
    announced += ProbePayload();
    // A well-formed request, were it not too long.
    const QByteArray longRequest = MakeFrame(RequestPayload({QString(40000, QLatin1Char('w'))}));
    struct Case {
        const char* name;
        QByteArray sent;
        QByteArray expectedBack;
    };
    // A bad probe gets nothing back. When the probe is good and only the request is bad, the probe
    // answer comes back before the cut.
    const Case cases[] = {
        {"wrong magic", MakeFrame(ProbePayload(0x12345678)), {}},
        {"other version", MakeFrame(ProbePayload(kInstanceMagic, kInstanceProtocolVersion + 1)), {}},
        {"probe too long", MakeFrame(ProbePayload() + "extra"), {}},
        {"oversized probe", announced, {}},
        {"oversized request", probe + longRequest, answer},
        {"unreadable request", probe + MakeFrame("not a list"), answer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExchangeRaw(c.sent), c.expectedBack);
        // After each bad client, a normal client is still served.
        const Outcome next = Ask({QStringLiteral("who")});
        EXPECT_EQ(next.lookup, InstanceLookup::Sent) << next.error.toStdString();
        EXPECT_EQ(next.reply.output, "A");
    }
}

TEST_F(InstanceTest, AClientThatSaysTooLittleIsDropped) {
    // With 200 ms of idleness allowed, a client that sends nothing is closed with no reply. A
    // client that sends only the probe gets the answer, then is closed.
    auto copy = StartCopy("A", "listening", "200");
    EXPECT_EQ(ExchangeRaw({}), QByteArray());
    EXPECT_EQ(ExchangeRaw(MakeFrame(ProbePayload())), MakeFrame(ProbeAnswerPayload()));
    const Outcome next = Ask({QStringLiteral("who")});
    EXPECT_EQ(next.lookup, InstanceLookup::Sent) << next.error.toStdString();
}

TEST_F(InstanceTest, AReplyToAClientThatHasGoneIsDropped) {
    auto copy = StartCopy("A", "listening");
    {
        QLocalSocket leaving;
        leaving.connectToServer(Q(socketPath));
        ASSERT_TRUE(leaving.waitForConnected(kPatience));
        leaving.write(MakeFrame(ProbePayload()) +
                      MakeFrame(RequestPayload({"later", "1", "nobody", "reads this"})));
        ASSERT_TRUE(leaving.waitForBytesWritten(kPatience));
    }
    // Asked after the first request and answered just as late: its reply comes after the first
    // reply was due.
    const Outcome next = Ask({"later", "2", "still here", ""});
    ASSERT_EQ(next.lookup, InstanceLookup::Sent) << next.error.toStdString();
    EXPECT_EQ(next.reply.exitStatus, 2);
    EXPECT_EQ(next.reply.output, "still here");
    EXPECT_EQ(Ask({QStringLiteral("who")}).reply.output, "A");
}

// --- listeners that are not a running copy ---

TEST_F(InstanceTest, AListenerThatIsNotOrviascapeGetsNoCommand) {
    const QByteArray probe = MakeFrame(ProbePayload());
    QByteArray wrongAnswer;
    {
        // A 4-byte payload holding a value other than the probe answer.
        QByteArray payload(4, '\0');
        qToBigEndian(quint32(0x0BADC0DE), payload.data());
        wrongAnswer = MakeFrame(payload);
    }
    QByteArray oversizedHeader(4, '\0');
    qToBigEndian(quint32(kMaxFramePayload + 1), oversizedHeader.data());
    struct Case {
        const char* name;
        QByteArray response;
        const char* reason;
    };
    const Case cases[] = {
        {"wrong answer", wrongAnswer, "is not Orviascape (wrong answer to the probe)"},
        {"echo of the probe", probe, "is not Orviascape (wrong answer to the probe)"},
        {"no answer", QByteArray(), "it closed the connection"},
        {"oversized answer", oversizedHeader, "larger than 65536 bytes"},
    };
    // The lock is held so the client believes a copy runs and probes the socket.
    const auto lock = HoldLock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second response is a reply that would say "obeyed". received() must equal the probe
        // alone, proving "exit" was never sent.
        HandMadeServer foreign(Q(socketPath), {c.response, MakeFrame(ReplyPayload({0, "obeyed", {}}))});
        // A long probe timeout makes each failure come from the answer, not from waiting.
        const Outcome outcome = Ask({QStringLiteral("exit")}, kPatience);
        EXPECT_EQ(outcome.lookup, InstanceLookup::Failed);
        EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(c.reason))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("not sent"))) << outcome.error.toStdString();
        EXPECT_EQ(foreign.received(), probe) << "the listener got more than the probe";
    }
}

TEST_F(InstanceTest, ACopyThatIsStillStartingIsWaitedFor) {
    const auto lock = HoldLock();
    // The listener starts 300 ms after the lock is taken; the client must keep waiting and then
    // send its request.
    HandMadeServer starting(
        Q(socketPath),
        {MakeFrame(ProbeAnswerPayload()), MakeFrame(ReplyPayload({5, "started", Said("late")}))}, 300);
    const Outcome outcome = Ask({QStringLiteral("show")}, kPatience);
    ASSERT_EQ(outcome.lookup, InstanceLookup::Sent) << outcome.error.toStdString();
    EXPECT_EQ(outcome.reply.exitStatus, 5);
    EXPECT_EQ(outcome.reply.output, "started");
    EXPECT_EQ(outcome.reply.messages, Said("late"));
    EXPECT_EQ(starting.received(),
              MakeFrame(ProbePayload()) + MakeFrame(RequestPayload({QStringLiteral("show")})));
}

TEST_F(InstanceTest, ALockedButSilentCopyIsAFailureNotAbsence) {
    const auto lock = HoldLock();
    // The lock is held but nothing listens. With 100 ms for the probe, the error names the lock's
    // pid, this process, and the socket path.
    const Outcome outcome = Ask({QStringLiteral("show")}, 100);
    EXPECT_EQ(outcome.lookup, InstanceLookup::Failed);
    EXPECT_TRUE(
        outcome.error.contains(QStringLiteral("(process %1) is running but does not take commands on %2")
                                   .arg(getpid())
                                   .arg(Q(socketPath))))
        << outcome.error.toStdString();
}

} // namespace
