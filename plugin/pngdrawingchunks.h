#pragma once

#include <QByteArray>

// True when bytes begin with the PNG signature.
bool HasPngSignature(const QByteArray& bytes);

// The PNG file with only the chunks that draw its picture (IHDR, PLTE, tRNS, IDAT, IEND), each as
// it was, checksum included. Text, colour profiles and every other chunk are left out, so that the
// decoder allocates nothing for them, however much they declare. Empty when bytes are not a PNG,
// a chunk declares more bytes than follow it, or the file ends before IEND.
QByteArray PngDrawingChunks(const QByteArray& bytes);
