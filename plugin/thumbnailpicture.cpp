/*
 * Loads a saved thumbnail into an image within limits. A PNG is first cut down to its drawing
 * chunks, and only four formats with a bounded pixel count are decoded.
 */
#include "thumbnailpicture.h"

#include "boundeddownload.h"
#include "pngdrawingchunks.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QImage ReadThumbnailPicture(const QString& path) {
    QFile file(path);
    // Larger files are refused before reading, so the read below takes in the whole file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > BoundedDownload::kMaxBodySize)
        return {};
    QByteArray bytes = file.read(BoundedDownload::kMaxBodySize);
    if (HasPngSignature(bytes)) {
        bytes = PngDrawingChunks(bytes);
        if (bytes.isEmpty())
            return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // The format is detected from the content, not from the file name.
    if (format != "png" && format != "jpeg" && format != "gif" && format != "bmp")
        return {};
    const QSize size = reader.size();
    // The size comes from the header, before any decoding. Width times height is computed in 64
    // bits so it cannot overflow.
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxThumbnailPixels)
        return {};
    return reader.read();
}
