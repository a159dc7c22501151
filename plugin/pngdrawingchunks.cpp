/*
 * Copies a PNG chunk by chunk, keeping only the chunks listed in kDrawingChunks and stopping at
 * IEND. Any framing fault returns an empty array, so the caller treats the file as unreadable.
 */
#include "pngdrawingchunks.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

constexpr QByteArrayView kSignature("\x89PNG\r\n\x1a\n", 8);
// A chunk is its length (4 bytes), its name (4), its data and its checksum (4).
constexpr qsizetype kChunkFrame = 12;
constexpr std::array<QByteArrayView, 5> kDrawingChunks{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};

} // namespace

bool HasPngSignature(const QByteArray& bytes) {
    return bytes.startsWith(kSignature);
}

QByteArray PngDrawingChunks(const QByteArray& bytes) {
    if (!HasPngSignature(bytes))
        return {};
    QByteArray kept(kSignature.data(), kSignature.size());
    qsizetype at = kSignature.size();
    while (bytes.size() - at >= kChunkFrame) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        // The comparison is done in 64 bits, so a length near 2^32 cannot wrap. The remaining
        // bytes must hold the chunk data plus its 12-byte frame.
        if (length > quint64(bytes.size() - at - kChunkFrame))
            return {};
        const QByteArrayView name(bytes.constData() + at + 4, 4);
        const qsizetype chunkSize = kChunkFrame + qsizetype(length);
        // Names are compared byte for byte, so case matters.
        if (std::find(kDrawingChunks.begin(), kDrawingChunks.end(), name) != kDrawingChunks.end())
            kept.append(bytes.constData() + at, chunkSize);
        at += chunkSize;
        if (name == "IEND")
            return kept;
    }
    // Running out of whole frames before IEND counts as a truncated file, and so do trailing bytes
    // shorter than a frame.
    return {};
}
