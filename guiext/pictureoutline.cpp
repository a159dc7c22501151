/*
 * Rings a picture's shape with an opaque colour and paints icons ringed this way. WithOutline
 * grows the shape into a padded mask, fills the mask with the colour and draws the picture over
 * it. PaintPicture feeds it the icon's pixmap at the device's pixel ratio and centres the result
 * on rect.
 */
#include "pictureoutline.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

QImage WithOutline(const QImage& picture, const QColor& outline, int width) {
    QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Drawn pixel for pixel below: a picture for a screen that scales is not to be shrunk.
    source.setDevicePixelRatio(1.0);
    const int w = source.width() + 2 * width;
    const int h = source.height() + 2 * width;
    // The shape grown by width pixels in every direction, in the padded picture's coordinates.
    std::vector<char> grown(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            // The source pixel lands at (x + width, y + width) in the padded picture, so the
            // square from (x, y) to (x + 2*width, y + 2*width) is centred on it. Width 1 marks a 3
            // by 3 block, and the ring grows as a square, not a circle.
            for (int gy = y; gy <= y + 2 * width; ++gy)
                std::fill_n(grown.begin() + gy * w + x, 2 * width + 1, 1);
        }
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // Forced opaque, so the plain value is also a valid premultiplied pixel.
    const QRgb ring = outline.rgb() | 0xff000000u;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (grown[static_cast<size_t>(y * w + x)])
                line[x] = ring;
        }
    }
    QPainter painter(&result);
    painter.drawImage(width, width, source);
    painter.end();
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

void PaintPicture(QPainter& painter, const QIcon& icon, const QRect& rect, QIcon::Mode mode,
                  const QColor& outline) {
    if (!outline.isValid()) {
        icon.paint(&painter, rect, Qt::AlignCenter, mode);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = icon.pixmap(rect.size(), ratio, mode);
    if (pixmap.isNull())
        return;
    // About one logical pixel: ratio 1.25 gives 1 and ratio 2 gives 2, never under 1.
    const int width = std::max(1, int(std::lround(ratio)));
    const QImage ringed = WithOutline(pixmap.toImage(), outline, width);
    // The ringed picture is width device pixels larger on each side, so it spills past rect. A 32
    // pixel pixmap at ratio 2 becomes 36 pixels ringed, which is 18 logical pixels, one past each
    // side of a 16 pixel rect.
    const QSizeF size = QSizeF(ringed.size()) / ringed.devicePixelRatio();
    const QPointF at = QRectF(rect).center() - QPointF(size.width() / 2, size.height() / 2);
    painter.drawImage(QRectF(at, size), ringed);
}
