#pragma once

#include <QImage>
#include <QString>

// A thumbnail file from the feed, decoded with bounded memory: it came from the network, so
// nothing it declares is trusted. Only PNG, JPEG, GIF and BMP files are read. A file larger than a
// download may be, or declaring more than kMaxThumbnailPixels, is refused before it is decoded, and
// a PNG is decoded from its drawing chunks alone (see PngDrawingChunks). Null when refused or not a
// readable picture.
inline constexpr qint64 kMaxThumbnailPixels = 2048 * 2048;
QImage ReadThumbnailPicture(const QString& path);
