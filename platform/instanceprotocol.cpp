/*
 * Builds and reads the frames and payloads that pass between two copies of the program. It gives
 * the socket and lock paths, wraps each payload in a big-endian length prefix, and writes and
 * reads the probe, probe answer, request and reply with QDataStream at one fixed version, so both
 * sides agree on every byte. A reader accepts a payload only when every field reads without error
 * and no bytes are left over. The reply writer shortens its texts so that the encoded reply stays
 * under kMaxFramePayload, the limit that TakeFrame enforces on the other side.
 */
#include "instanceprotocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qsizetype kLengthSize = sizeof(quint32);
const QString kCutNote = QStringLiteral("\n[cut short: too long to pass on]\n");

// The version is fixed so that copies built with different Qt releases still write the same bytes.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

bool ReadToEnd(const QDataStream& in) {
    // Requiring atEnd rejects trailing bytes, so a payload that carries more than its fields is
    // not accepted.
    return in.status() == QDataStream::Ok && in.atEnd();
}

// At most keep characters of text (fewer rather than half a surrogate pair), then the note.
QString Cut(const QString& text, qsizetype keep) {
    if (text.size() <= keep)
        return text;
    // With "ab" followed by a surrogate pair and keep 3, index 2 is the high surrogate, so only
    // "ab" is kept before the note.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + kCutNote;
}

} // namespace

QString InstanceSocketPath(const QString& runtimeFolder) {
    return runtimeFolder + QStringLiteral("/instance");
}

QString InstanceLockPath(const QString& runtimeFolder) {
    return runtimeFolder + QStringLiteral("/instance.lock");
}

QByteArray MakeFrame(const QByteArray& payload) {
    QByteArray frame(kLengthSize, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload) {
    if (buffer.size() < kLengthSize)
        return FrameStatus::Incomplete;
    // The length is checked before the rest arrives, so an oversized announcement is refused at
    // once instead of buffered, and the buffer is left untouched.
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > quint32(kMaxFramePayload))
        return FrameStatus::TooLarge;
    if (buffer.size() < kLengthSize + qsizetype(length))
        return FrameStatus::Incomplete;
    *payload = buffer.mid(kLengthSize, length);
    // Only this frame is removed. A buffer of 4+10+3 bytes yields a 10-byte payload and keeps 3
    // bytes for the next call.
    buffer.remove(0, kLengthSize + length);
    return FrameStatus::Complete;
}

QByteArray ProbePayload(quint32 magic, quint32 version) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << magic << version;
    return payload;
}

bool IsProbe(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    // Both values must match, so a client speaking another protocol version fails the probe.
    return ReadToEnd(in) && magic == kInstanceMagic && version == kInstanceProtocolVersion;
}

QByteArray ProbeAnswerPayload() {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kProbeAnswer;
    return payload;
}

bool IsProbeAnswer(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 answer = 0;
    in >> answer;
    return ReadToEnd(in) && answer == kProbeAnswer;
}

QByteArray RequestPayload(const QStringList& words) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << words;
    return payload;
}

bool ReadRequest(const QByteArray& payload, QStringList* words) {
    // Read word by word rather than with operator>>, which reserves room for as many words as the
    // count claims before it reads any: every word takes at least its 4-byte length.
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 count = 0;
    in >> count;
    // Each word takes at least its 4-byte length, so a 12-byte payload can hold at most 3 words,
    // and a larger count is refused before anything is reserved.
    if (in.status() != QDataStream::Ok || count > quint32(payload.size() / 4))
        return false;
    words->clear();
    // Reading stops at the first error, and ReadToEnd then rejects the payload.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString word;
        in >> word;
        words->append(word);
    }
    return ReadToEnd(in);
}

QByteArray ReplyPayload(const InstanceReply& reply) {
    // Room in characters, two bytes each, after the status, the counts, the lengths and the flags of
    // the most strings a reply can hold, and a cut note for each.
    constexpr qsizetype kMostStrings = 1 + kMaxReplyMessages * (4 + kMaxMessageParts);
    // Here kMostStrings is 1 + 8 × (4 + 9) = 105 and the note is 34 characters long. That gives
    // (65536 − 8 − 525) / 2 − 3570 = 28931 characters.
    qsizetype room = (kMaxFramePayload - 8 - kMostStrings * 5) / 2 - kMostStrings * kCutNote.size();
    QList<CommandMessage> messages = reply.messages.first(std::min(reply.messages.size(), kMaxReplyMessages));
    qsizetype messageSize = 0;
    for (CommandMessage& message : messages) {
        message.parts = message.parts.first(std::min(message.parts.size(), kMaxMessageParts));
        messageSize += message.command.size() + message.context.size() + message.text.size();
        for (const MessagePart& part : message.parts)
            messageSize += part.text.size();
    }
    // The messages get at least half the room, and all of it that the output leaves; each of their
    // texts in turn takes what it needs of what is left.
    qsizetype messageRoom = std::min(messageSize, std::max(room / 2, room - reply.output.size()));
    const QString output = Cut(reply.output, room - messageRoom);
    const auto fit = [&messageRoom](QString& text) {
        // The note's own length is subtracted as well, so messageRoom can go below zero. The max
        // keeps keep at 0, and later non-empty texts then become the note alone.
        text = Cut(text, std::max<qsizetype>(0, messageRoom));
        messageRoom -= text.size();
    };
    for (CommandMessage& message : messages) {
        for (QString* text : {&message.command, &message.context, &message.text})
            fit(*text);
        for (MessagePart& part : message.parts)
            fit(part.text);
    }
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // This order must match ReadReply field for field: status, output and count, then for each
    // message command, context, text and part count, then each part's flag and text.
    out << qint32(reply.exitStatus) << output << quint32(messages.size());
    for (const CommandMessage& message : messages) {
        out << message.command << message.context << message.text << quint32(message.parts.size());
        for (const MessagePart& part : message.parts)
            out << part.coreText << part.text;
    }
    return payload;
}

bool ReadReply(const QByteArray& payload, InstanceReply* reply) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    InstanceReply read;
    qint32 status = 0;
    quint32 count = 0;
    in >> status >> read.output >> count;
    read.exitStatus = status;
    // The message and part counts are checked against their limits before anything is read, so a
    // false count cannot make the reader loop or allocate beyond them.
    if (in.status() != QDataStream::Ok || count > quint32(kMaxReplyMessages))
        return false;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        CommandMessage message;
        quint32 parts = 0;
        in >> message.command >> message.context >> message.text >> parts;
        if (parts > quint32(kMaxMessageParts))
            return false;
        for (quint32 k = 0; k < parts && in.status() == QDataStream::Ok; ++k) {
            MessagePart part;
            in >> part.coreText >> part.text;
            message.parts.append(part);
        }
        read.messages.append(message);
    }
    if (!ReadToEnd(in))
        return false;
    *reply = read;
    return true;
}
