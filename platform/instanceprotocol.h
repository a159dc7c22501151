#pragma once

#include "commandmessage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The running copy's answer to a command, as a run of the command line would have ended.
struct InstanceReply {
    int exitStatus = 0;
    QString output;                 // for standard output: data, the same in every language
    QList<CommandMessage> messages; // for standard error, put into words by the copy that asked
};

// The channel between a copy of the program and the copy already running: the local socket
// "instance" and the lock file "instance.lock" in the runtime folder. Every message is a frame, a
// big-endian quint32 payload length and the payload, written with QDataStream (Qt_6_0). One
// connection carries one exchange:
//   client: probe (kInstanceMagic, kInstanceProtocolVersion)   server: kProbeAnswer
//   client: request (QStringList, the command's words)          server: reply (qint32, QString, messages)
// The messages are a quint32 count and, for each, its command, context and text (QString) and its
// parts: a quint32 count and, for each, a bool (a text of the core) and a QString.
constexpr quint32 kInstanceMagic = 0x4F525653; // "ORVS"
constexpr quint32 kInstanceProtocolVersion = 2;
constexpr quint32 kProbeAnswer = 0x4F52564B; // "ORVK"
constexpr qsizetype kMaxFramePayload = 64 * 1024;
constexpr qsizetype kMaxReplyMessages = 8;
constexpr qsizetype kMaxMessageParts = 9;

QString InstanceSocketPath(const QString& runtimeFolder);
QString InstanceLockPath(const QString& runtimeFolder);

// The length prefix followed by payload.
QByteArray MakeFrame(const QByteArray& payload);

enum class FrameStatus { Incomplete, Complete, TooLarge };

// Takes the first whole frame off the front of buffer and puts its payload in payload. TooLarge,
// with nothing taken, when the frame announces a payload over kMaxFramePayload.
FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload);

// The payloads, and their readers, which accept exactly what the writer writes and nothing else.
QByteArray ProbePayload(quint32 magic = kInstanceMagic, quint32 version = kInstanceProtocolVersion);
bool IsProbe(const QByteArray& payload);
QByteArray ProbeAnswerPayload();
bool IsProbeAnswer(const QByteArray& payload);
QByteArray RequestPayload(const QStringList& words);
bool ReadRequest(const QByteArray& payload, QStringList* words);
// Texts too long for one frame are cut short, with a note saying so; at most kMaxReplyMessages
// messages of at most kMaxMessageParts parts are sent.
QByteArray ReplyPayload(const InstanceReply& reply);
bool ReadReply(const QByteArray& payload, InstanceReply* reply);
