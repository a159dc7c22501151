#include "clipboarddata.h"

#include "imagefile.h"
#include "qimageofimage.h"
#include "writedibasbmp.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const QMimeData* ClipboardContent() {
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

// The picture formats decoded here, by our own decoders within their decode budget: the bytes come
// from another program, and Qt's decoders would allocate whatever a PNG chunk declares.
struct DecodedFormat {
    const char* mimeType;
    ImageFormat format;
};
constexpr DecodedFormat kDecodedFormats[] = {
    {"image/png", ImageFormat::Png},   {"image/bmp", ImageFormat::Bmp},
    {"image/x-bmp", ImageFormat::Bmp}, {"image/x-ms-bmp", ImageFormat::Bmp},
    {"image/jpeg", ImageFormat::Jpeg}, {"image/gif", ImageFormat::Gif},
};

QImage Decode(const QByteArray& bytes, ImageFormat format) {
    DecodedImage decoded;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                     format, decoded))
        return {};
    return QImageOf(decoded.pixels);
}

// The picture the data holds: the first of kDecodedFormats it offers, decoded; else a picture held
// in memory (the clipboard of this program, a QImage as it is). Pictures in any other format are
// not read, as only Qt could decode them.
QImage ImageOf(const QMimeData* data) {
    if (!data)
        return {};
    for (const auto& [mimeType, format] : kDecodedFormats) {
        if (data->hasFormat(QLatin1String(mimeType)))
            return Decode(data->data(QLatin1String(mimeType)), format);
    }
    const QStringList formats = data->formats();
    const bool encoded = std::any_of(formats.begin(), formats.end(),
                                     [](const QString& format) { return format.startsWith(u"image/"); });
    if (encoded || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

} // namespace

bool ReadMimeData(const QMimeData* data, ClipboardDataList& list) {
    list.clear();
    if (!data)
        return false;
    const QStringList formats = data->formats();
    if (formats.isEmpty())
        return false;
    for (const QString& format : formats)
        list.push_back({format, data->data(format)});
    const QByteArray dib = ImageToDib(ImageOf(data));
    if (!dib.isEmpty())
        list.push_back({QString::fromLatin1(CF_DIB), dib});
    return true;
}

bool ReadClipboardData(ClipboardDataList& list) {
    return ReadMimeData(ClipboardContent(), list);
}

const TBKEXT_CLIPBOARDDATA* FindDibRecord(const ClipboardDataList& list) {
    for (const TBKEXT_CLIPBOARDDATA& record : list) {
        if (record.format == QLatin1String(CF_DIB))
            return &record;
    }
    return nullptr;
}

bool IsClipboardImageAvailable() {
    return !ImageOf(ClipboardContent()).isNull();
}

bool SaveClipboardImage(const QString& path, int& error) {
    error = 0;
    ClipboardDataList list;
    if (!ReadClipboardData(list))
        return false;
    const TBKEXT_CLIPBOARDDATA* dib = FindDibRecord(list);
    return dib &&
           WriteDibAsBmp(reinterpret_cast<const uint8_t*>(dib->data.constData()),
                         static_cast<size_t>(dib->size()), QFile::encodeName(path).toStdString(), error);
}

QByteArray ImageToDib(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 4;
    const qsizetype imageSize = rowBytes * rgb.height();
    QByteArray dib(40 + imageSize, '\0');
    auto* header = reinterpret_cast<uchar*>(dib.data());
    qToLittleEndian<quint32>(40, header);
    qToLittleEndian<qint32>(rgb.width(), header + 4);
    qToLittleEndian<qint32>(rgb.height(), header + 8); // positive: bottom-up rows
    qToLittleEndian<quint16>(1, header + 12);
    qToLittleEndian<quint16>(32, header + 14);
    qToLittleEndian<quint32>(static_cast<quint32>(imageSize), header + 20);
    qToLittleEndian<qint32>(rgb.dotsPerMeterX(), header + 24);
    qToLittleEndian<qint32>(rgb.dotsPerMeterY(), header + 28);
    // QImage's RGB32 pixels are 32-bit words 0xffRRGGBB, stored blue first on a little-endian
    // machine; qToLittleEndian keeps that order on any machine.
    uchar* pixels = header + 40;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(rgb.constScanLine(rgb.height() - 1 - y));
        qToLittleEndian<quint32>(line, rgb.width(), pixels + y * rowBytes);
    }
    return dib;
}
