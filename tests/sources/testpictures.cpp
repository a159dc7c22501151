/*
 * Builds picture files in memory for tests. Encode fills an RGB32 image with a pattern computed
 * from x, y and the seed, then saves it through Qt's image writers. PngBomb instead assembles a
 * PNG by hand from pieces made by Chunk, so its header can declare a size that no writer would
 * produce.
 */
#include "testpictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace {

// Each channel is masked to 0–255. For example, at x=1, y=0 and seed=1 the pixel is (48, 13, 98).
QByteArray Encode(int width, int height, int seed, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + seed * 41) & 255, (y * 3 + seed * 13) & 255, (x + y + seed * 97) & 255);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray Chunk(const char* kind, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    // Each chunk is its length in big-endian, then the type and data, then a CRC-32. The CRC
    // covers the type and data but not the length, as PNG requires.
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(kind, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
    return chunk + body + crc;
}

} // namespace

QByteArray TestPng(int width, int height, int seed) {
    return Encode(width, height, seed, "PNG");
}

QByteArray TestJpeg(int width, int height, int seed) {
    return Encode(width, height, seed, "JPEG");
}

QByteArray PngBomb() {
    // 100 000 x 100 000 grey pixels, with one compressed row of zeros for data.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(100000, header.data());
    qToBigEndian<quint32>(100000, header.data() + 4);
    // Byte 8 is the bit depth of 8. The colour type and the remaining header bytes stay zero,
    // which means greyscale.
    header[8] = 8;
    // One row is a single filter byte plus 100 000 pixel bytes.
    const QByteArray row(100001, '\0');
    QByteArray packed(int(compressBound(uLong(row.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(row.constData()), uLong(row.size()));
    packed.resize(int(packedSize));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) +
           Chunk("IEND", {});
}
