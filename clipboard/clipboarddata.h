#pragma once

#include "tbkext_clipboarddata.h"

#include <QByteArray>
#include <QString>

class QImage;
class QMimeData;

// Clipboard and drop data in the one form the program reads it: a list of TBKEXT_CLIPBOARDDATA
// records. Images, offered on Linux in many MIME types (image/png, image/bmp, application/x-qt-image
// ...), also give a CF_DIB record, so that a picture copied in any program can be pasted. Another
// program's picture is read from its PNG, BMP, JPEG or GIF bytes by our own decoders, within their
// decode budget; a picture offered only in another format gives no CF_DIB record.

// Empties list, then appends one record for every format the data offers, in its order, with a copy
// of that format's bytes, and last a CF_DIB record when the data holds an image that decodes.
// False when data is missing or offers no format.
bool ReadMimeData(const QMimeData* data, ClipboardDataList& list);

// ReadMimeData of the clipboard's content.
bool ReadClipboardData(ClipboardDataList& list);

// The first CF_DIB record of list; none when it has no such record.
const TBKEXT_CLIPBOARDDATA* FindDibRecord(const ClipboardDataList& list);

// Whether the clipboard holds an image that gives a CF_DIB record.
bool IsClipboardImageAvailable();

// Writes the clipboard's image as a .bmp file at path, whole or not at all (WriteDibAsBmp). False when
// the clipboard holds no image that can be read (error 0) or the file cannot be written (error: the
// system's error number).
bool SaveClipboardImage(const QString& path, int& error);

// The device-independent bitmap of image: a 40-byte header and 32-bit rows, bottom-up; alpha is
// dropped. Empty for a null image.
QByteArray ImageToDib(const QImage& image);
