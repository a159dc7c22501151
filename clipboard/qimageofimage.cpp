/*
 * Wraps the rows as a blue-first QImage, then copies it so the result owns its pixels.
 */
#include "qimageofimage.h"

#include "image.h"

QImage QImageOf(const Image& image) {
    if (image.empty())
        return {};
    return QImage(image.row(0), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
                  QImage::Format_BGR888)
        .copy();
}
