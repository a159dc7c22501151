#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// What a widget paints, read back pixel by pixel.
inline QImage Painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor PixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}
