/*
 * Builds icons from bitmap resources, drawing each at 16 and 32 pixels with exact magenta made
 * transparent.
 */
#include "iconfrombitmap.h"

#include "resourceicon.h"

#include <QPixmap>

QIcon IconFromBitmap(int resourceId) {
    const QIcon bitmap = BitmapIcon(resourceId);
    if (bitmap.isNull())
        return {};
    QIcon icon;
    // Drawn also at twice the size, for screens that scale by two.
    for (int size : {16, 32})
        icon.addPixmap(
            QPixmap::fromImage(WithMagentaTransparent(bitmap.pixmap(QSize(size, size), 1.0).toImage())));
    return icon;
}

QImage WithMagentaTransparent(const QImage& image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb magenta = qRgb(255, 0, 255);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The comparison includes alpha, so only fully opaque 255, 0, 255 matches.
            if (line[x] == magenta)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}
