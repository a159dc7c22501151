#pragma once

#include <QImage>

class Image;

// A copy of one of our pictures (24-bit, blue first, top-down) as Qt shows it; null for an empty one.
QImage QImageOf(const Image& image);
