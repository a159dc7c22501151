#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

class QPainter;
class QRect;

// A picture with a ring of width pixels of the outline colour around its shape (every pixel not wholly
// transparent), the picture drawn over the ring; width pixels larger on each side. The ring's outer
// edge is the outline colour alone.
QImage WithOutline(const QImage& picture, const QColor& outline, int width);

// Paints icon centred in rect as QIcon::paint does; with a valid outline colour, ringed with it one
// pixel of the device wide, so that its edge shows on any ground.
void PaintPicture(QPainter& painter, const QIcon& icon, const QRect& rect, QIcon::Mode mode,
                  const QColor& outline);
