#pragma once

#include <QIcon>
#include <QImage>

// The icon of a bitmap resource number (BitmapId), drawn at 16 x 16 with magenta (red 255, green 0,
// blue 255) as the transparent colour; a null icon for a number without a picture. A
// QGuiApplication must exist.
QIcon IconFromBitmap(int resourceId);

// image with every opaque magenta pixel made transparent.
QImage WithMagentaTransparent(const QImage& image);
