// The running copy's wire format: frames and the payloads they carry, read back exactly as written.

#include "instanceprotocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// Bytes arrive one at a time, so TakeFrame sees every partial header and body; each Complete takes
// one payload off the front of the buffer. The while loop drains every frame finished by a single
// byte. The payloads are empty, one byte, and exactly kMaxFramePayload bytes, so the limit itself
// must be accepted.
TEST(InstanceProtocol, FramesComeOutWholeHoweverTheBytesArrive) {
    const QByteArray payloads[] = {QByteArray(), QByteArray("a"), QByteArray(kMaxFramePayload, 'z')};
    QByteArray stream;
    for (const QByteArray& payload : payloads)
        stream += MakeFrame(payload);
    QByteArray buffer, payload;
    std::vector<QByteArray> frames;
    for (char byte : stream) {
        buffer += byte;
        while (TakeFrame(buffer, &payload) == FrameStatus::Complete)
            frames.push_back(payload);
    }
    ASSERT_EQ(frames.size(), std::size(payloads));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], payloads[i]) << i;
    // Leftover bytes would mean part of a frame already returned was left in the buffer.
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(InstanceProtocol, AFrameOverTheLimitIsRefusedFromItsLength) {
    // Only a 4-byte big-endian length, one over the limit, with no body: the refusal must come
    // from the header alone, without waiting for the payload.
    QByteArray buffer(4, '\0');
    qToBigEndian(quint32(kMaxFramePayload + 1), buffer.data());
    QByteArray payload("untouched");
    EXPECT_EQ(TakeFrame(buffer, &payload), FrameStatus::TooLarge);
    // A refused frame changes neither the output payload nor the buffer.
    EXPECT_EQ(payload, "untouched");
    EXPECT_EQ(buffer.size(), 4);
}

TEST(InstanceProtocol, ReadersAcceptExactlyWhatTheWritersWrite) {
    EXPECT_TRUE(IsProbe(ProbePayload()));
    // A probe built with a different magic value is not a probe.
    EXPECT_FALSE(IsProbe(ProbePayload(0x4F525654)));
    // A copy of another version, whose replies this one could not read.
    for (const quint32 version : {kInstanceProtocolVersion - 1, kInstanceProtocolVersion + 1})
        EXPECT_FALSE(IsProbe(ProbePayload(kInstanceMagic, version)));
    // One extra byte or a probe cut to six bytes is rejected, so a reader accepts only the exact
    // length.
    EXPECT_FALSE(IsProbe(ProbePayload() + '\0'));
    EXPECT_FALSE(IsProbe(ProbePayload().left(6)));
    EXPECT_TRUE(IsProbeAnswer(ProbeAnswerPayload()));
    // A probe must not pass as its own answer.
    EXPECT_FALSE(IsProbeAnswer(ProbePayload()));
    EXPECT_FALSE(IsProbeAnswer(ProbeAnswerPayload() + '\0'));

    // A non-Latin letter, a character outside the Basic Multilingual Plane that takes two UTF-16
    // units, and an empty string all have to round-trip.
    const QStringList words{QStringLiteral("profile"), QStringLiteral("Sommer Ü 🌄"), QString()};
    QStringList read;
    ASSERT_TRUE(ReadRequest(RequestPayload(words), &read));
    EXPECT_EQ(read, words);
    // Each reader fails on one trailing byte and on one byte missing.
    EXPECT_FALSE(ReadRequest(RequestPayload(words) + '\0', &read));
    EXPECT_FALSE(ReadRequest(RequestPayload(words).chopped(1), &read));

    // A negative exit status, a message with no parts, and one with two parts, the second with its
    // flag set to true, so that every field is compared after the round trip.
    const InstanceReply reply{
        -3,
        QStringLiteral("out ✓\n"),
        {{"previous", "CMainFrame", "There is no previous wallpaper.", {}},
         {"change",
          "CommandLineText",
          "%1 and %2",
          {{QStringLiteral("/p/ä ✗.png")}, {QStringLiteral("cannot compose /p"), true}}}}};
    InstanceReply back;
    ASSERT_TRUE(ReadReply(ReplyPayload(reply), &back));
    EXPECT_EQ(back.exitStatus, -3);
    EXPECT_EQ(back.output, reply.output);
    EXPECT_EQ(back.messages, reply.messages);
    EXPECT_FALSE(ReadReply(ReplyPayload(reply) + '\0', &back));
    EXPECT_FALSE(ReadReply(ReplyPayload(reply).chopped(1), &back));
}

TEST(InstanceProtocol, ARequestClaimingMoreWordsThanItHoldsIsRefused) {
    QByteArray payload(4, '\0');
    // The leading count claims 0xFFFFFFF0 words while the body still holds only the one word
    // "show"; ReadRequest must fail when the data runs out.
    qToBigEndian(quint32(0xFFFFFFF0), payload.data());
    payload += RequestPayload({QStringLiteral("show")}).mid(4);
    QStringList words;
    EXPECT_FALSE(ReadRequest(payload, &words));
}

TEST(InstanceProtocol, RepliesTooLongForAFrameAreCutToFit) {
    struct Case {
        QString output, error;
    };
    // 30000 three-byte characters and 20000 four-byte emoji make 170000 bytes of UTF-8, or 70000
    // UTF-16 units.
    const QString pictures = QString(30000, QChar(0x2600)) + QStringLiteral("🌄").repeated(20000);
    const Case cases[] = {
        {pictures, QStringLiteral("short error")},
        {QStringLiteral("short output"), pictures},
        {pictures, pictures},
    };
    for (const Case& c : cases) {
        // The error as the part of a message, after a short message.
        const CommandMessage said{"change", {}, "%1", {{c.error}}};
        // The short message comes first, so cutting has to shorten the long part and still keep
        // both messages.
        const QByteArray payload = ReplyPayload({4, c.output, {{"change", {}, "short", {}}, said}});
        EXPECT_LE(payload.size(), kMaxFramePayload);
        InstanceReply back;
        ASSERT_TRUE(ReadReply(payload, &back));
        EXPECT_EQ(back.exitStatus, 4);
        ASSERT_EQ(back.messages.size(), 2);
        EXPECT_EQ(back.messages[0].text, "short");
        ASSERT_EQ(back.messages[1].parts.size(), 1);
        for (const auto& [sent, arrived] :
             {std::pair{c.output, back.output}, std::pair{c.error, back.messages[1].parts[0].text}}) {
            // Inputs under 100 units are the short strings, which must arrive unchanged; the long
            // ones must come back shorter and marked as cut.
            if (sent.size() < 100) {
                EXPECT_EQ(arrived, sent);
                continue;
            }
            EXPECT_LT(arrived.size(), sent.size());
            EXPECT_TRUE(arrived.contains(QStringLiteral("cut short")));
            // No half of a surrogate pair is left at the cut.
            EXPECT_EQ(QString::fromUtf8(arrived.toUtf8()), arrived);
            // The text before the cut marker must be an exact prefix of what was sent.
            EXPECT_TRUE(sent.startsWith(arrived.left(arrived.indexOf(QStringLiteral("\n[cut short")))));
        }
    }
}

} // namespace
