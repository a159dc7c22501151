#include "instanceclient.h"

#include "programtranslations.h"
#include "runtimefolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

// The process that holds the lock file, or 0 when none does: no lock file, or one left by a process
// that has died or whose number now belongs to another program. QLockFile judges a lock stale by the
// same two signs before it takes it over, so a starting copy and this function agree.
//
// The file is only read. Taking the lock to test it (tryLock, then unlock) would hold it for a
// moment, and a copy starting in that moment would find it held and give up being the running copy.
qint64 LockHolder(const QString& lockPath) {
    qint64 pid = 0;
    QString host, program;
    if (!QLockFile(lockPath).getLockInfo(&pid, &host, &program))
        return 0;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return 0;
    QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (running.endsWith(QStringLiteral(" (deleted)"))) // the program file was replaced as it ran
        running.chop(10);
    if (QFileInfo(running).fileName() != program)
        return 0;
    return pid;
}

// Reads until buffer holds a whole frame and puts its payload in payload. False with the reason in
// error when the connection ends first, the frame is too large, or the deadline passes.
bool ReadFrame(QLocalSocket& socket, QByteArray& buffer, QByteArray* payload, QDeadlineTimer deadline,
               QString& error) {
    for (;;) {
        buffer += socket.readAll();
        switch (TakeFrame(buffer, payload)) {
        case FrameStatus::Complete:
            return true;
        case FrameStatus::TooLarge:
            error = CommandLineText::tr("it sent a message larger than %1 bytes").arg(kMaxFramePayload);
            return false;
        case FrameStatus::Incomplete:
            break;
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
            error = CommandLineText::tr("it closed the connection");
            return false;
        }
        if (deadline.hasExpired()) {
            error = CommandLineText::tr("it did not answer in time");
            return false;
        }
        socket.waitForReadyRead(int(deadline.remainingTime()));
    }
}

bool Send(QLocalSocket& socket, const QByteArray& payload, QDeadlineTimer deadline) {
    const QByteArray frame = MakeFrame(payload);
    if (socket.write(frame) != frame.size())
        return false;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    return true;
}

InstanceLookup Exchange(QLocalSocket& socket, const QByteArray& request, int probeTimeoutMs,
                        int replyTimeoutMs, InstanceReply& reply, QString& error) {
    const QString path = socket.fullServerName();
    const QDeadlineTimer probeDeadline(probeTimeoutMs);
    QByteArray buffer, payload;
    QString reason;
    if (!Send(socket, ProbePayload(), probeDeadline) ||
        !ReadFrame(socket, buffer, &payload, probeDeadline, reason)) {
        error = CommandLineText::tr(
                    "The program listening on %1 did not answer as Orviascape does (%2); it may be "
                    "another version. The command was not sent.")
                    .arg(path, reason.isEmpty() ? socket.errorString() : reason);
        return InstanceLookup::Failed;
    }
    if (!IsProbeAnswer(payload)) {
        error = CommandLineText::tr(
                    "The program listening on %1 is not Orviascape (wrong answer to the probe), so "
                    "no running copy was reached. The command was not sent.")
                    .arg(path);
        return InstanceLookup::Failed;
    }
    const QDeadlineTimer replyDeadline(replyTimeoutMs);
    if (!Send(socket, request, replyDeadline)) {
        error = CommandLineText::tr("Cannot send the command to the running copy of Orviascape: %1")
                    .arg(socket.errorString());
        return InstanceLookup::Failed;
    }
    if (!ReadFrame(socket, buffer, &payload, replyDeadline, reason)) {
        error = CommandLineText::tr("No reply from the running copy of Orviascape: %1.").arg(reason);
        return InstanceLookup::Failed;
    }
    if (!ReadReply(payload, &reply)) {
        error = CommandLineText::tr("The running copy of Orviascape sent a reply that cannot be read.");
        return InstanceLookup::Failed;
    }
    return InstanceLookup::Sent;
}

} // namespace

InstanceLookup SendToRunningCopy(const QStringList& words, InstanceReply& reply, QString& error,
                                 int probeTimeoutMs, int replyTimeoutMs) {
    error.clear();
    const QString folder = RuntimeFolderPath();
    if (folder.isEmpty())
        return InstanceLookup::NoRunningCopy;
    switch (CheckRuntimeFolder(folder, &error)) {
    case RuntimeFolderState::Missing:
        return InstanceLookup::NoRunningCopy;
    case RuntimeFolderState::Unusable:
        return InstanceLookup::Failed;
    case RuntimeFolderState::Usable:
        break;
    }
    const QByteArray request = RequestPayload(words);
    if (request.size() > kMaxFramePayload) {
        error = CommandLineText::tr("The command is too long to pass on to the running copy of Orviascape.");
        return InstanceLookup::Failed;
    }

    const QString socketPath = InstanceSocketPath(folder);
    const QDeadlineTimer probeDeadline(probeTimeoutMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(probeDeadline.remainingTime())))
            return Exchange(socket, request, probeTimeoutMs, replyTimeoutMs, reply, error);
        const qint64 holder = LockHolder(InstanceLockPath(folder));
        if (holder == 0)
            return InstanceLookup::NoRunningCopy;
        if (probeDeadline.hasExpired()) {
            error = CommandLineText::tr(
                        "A copy of Orviascape (process %1) is running but does not take commands on "
                        "%2: %3")
                        .arg(holder)
                        .arg(socketPath, socket.errorString());
            return InstanceLookup::Failed;
        }
        const qint64 remaining = probeDeadline.remainingTime(); // -1: no deadline
        QThread::msleep(remaining < 0 ? 20 : std::min<qint64>(20, remaining));
    }
}

bool IsRunningCopyLocked() {
    const QString folder = RuntimeFolderPath();
    return !folder.isEmpty() && LockHolder(InstanceLockPath(folder)) != 0;
}
