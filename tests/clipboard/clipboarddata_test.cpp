// Clipboard data through the real QClipboard: an image the test puts there comes back as a CF_DIB
// record and is saved as a bitmap file; text alone gives no image.

#include "clipboarddata.h"
#include "tempdir.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

namespace {

QImage TestImage() {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[6] = {qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
                             qRgb(1, 2, 3),   qRgb(250, 251, 252), qRgb(128, 64, 32)};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray FuzzFinding(const char* name) {
    QFile file(QString::fromLocal8Bit(std::getenv("ORVIASCAPE_TEST_DATA")) + "/fuzz-regressions/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString PathIn(const TempDir& dir, const char* name) {
    return QString::fromStdString((dir / name).string());
}

} // namespace

TEST(ClipboardData, ImageRoundTripsThroughTheClipboard) {
    QGuiApplication::clipboard()->setImage(TestImage());
    ASSERT_TRUE(IsClipboardImageAvailable());

    ClipboardDataList list;
    ASSERT_TRUE(ReadClipboardData(list));
    const TBKEXT_CLIPBOARDDATA* dib = FindDibRecord(list);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->size(), 40 + 3 * 2 * 4);
    EXPECT_EQ(dib->data, ImageToDib(TestImage()));
    // The formats the clipboard offered come first, each with its bytes.
    EXPECT_GE(list.size(), 2u);
    EXPECT_NE(list.front().format, QLatin1String(CF_DIB));

    TempDir dir;
    const QString path = PathIn(dir, "Orviascape - 00001.bmp");
    int error = -1;
    ASSERT_TRUE(SaveClipboardImage(path, error));
    EXPECT_EQ(error, 0);
    const QByteArray file = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GE(file.size(), 54);
    EXPECT_EQ(file[28], 24); // written as a 24-bit bitmap
    const QImage read(path, "BMP");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), TestImage());
}

TEST(ClipboardData, DibRowsAreBottomUpBlueFirst) {
    const QByteArray dib = ImageToDib(TestImage());
    // The first row of the block is the image's bottom row: (1, 2, 3) stored as blue, green, red, pad.
    EXPECT_EQ(static_cast<uchar>(dib[40]), 3);
    EXPECT_EQ(static_cast<uchar>(dib[41]), 2);
    EXPECT_EQ(static_cast<uchar>(dib[42]), 1);
    EXPECT_TRUE(ImageToDib(QImage()).isEmpty());
}

TEST(ClipboardData, TextAloneGivesNoImage) {
    QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
    EXPECT_FALSE(IsClipboardImageAvailable());
    ClipboardDataList list;
    ASSERT_TRUE(ReadClipboardData(list));
    EXPECT_EQ(FindDibRecord(list), nullptr);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().format, QLatin1String("text/plain"));
    EXPECT_EQ(list.front().data, QByteArray("just words"));

    TempDir dir;
    int error = -1;
    EXPECT_FALSE(SaveClipboardImage(PathIn(dir, "a.bmp"), error));
    EXPECT_EQ(error, 0); // no image, which is not the folder's fault
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ClipboardData, EmptyClipboardOffersNothing) {
    QGuiApplication::clipboard()->clear();
    ClipboardDataList list{{QStringLiteral("stale"), QByteArray("x")}};
    EXPECT_FALSE(ReadClipboardData(list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(ReadMimeData(nullptr, list));
}

TEST(ClipboardData, EveryFormatOfADropIsCopied) {
    QMimeData data;
    data.setData(QStringLiteral("application/x-orviascape-wallpaperpathlist"), "1|Nature|/a.png");
    data.setText(QStringLiteral("hello"));
    ClipboardDataList list;
    ASSERT_TRUE(ReadMimeData(&data, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].format, QLatin1String("application/x-orviascape-wallpaperpathlist"));
    EXPECT_EQ(list[0].data, QByteArray("1|Nature|/a.png"));
    EXPECT_EQ(list[0].size(), 15);
    EXPECT_EQ(list[1].format, QLatin1String("text/plain"));
}

// Another program offers a picture as the bytes of a file: those of a format our decoders read are
// decoded by them, within their budget, and nothing else is decoded.
TEST(ClipboardData, PicturesOfferedAsFilesAreDecodedHere) {
    const struct {
        const char* mimeType;
        QByteArray bytes;
        bool image;
    } cases[] = {
        {"image/png", Encoded(TestImage(), "PNG"), true},
        {"image/bmp", Encoded(TestImage(), "BMP"), true},
        {"image/png", FuzzFinding("png-text-chunk-declaring-1.7gb.png"), false},
        {"image/png", "not a picture", false},
        {"image/x-portable-pixmap", Encoded(TestImage(), "PPM"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mimeType + (" of " + std::to_string(c.bytes.size()) + " bytes"));
        ASSERT_FALSE(c.bytes.isEmpty());
        QMimeData data;
        data.setData(QLatin1String(c.mimeType), c.bytes);
        const long peakBefore = PeakResidentKiB();
        ClipboardDataList list;
        ASSERT_TRUE(ReadMimeData(&data, list));
        EXPECT_LE(PeakResidentKiB() - peakBefore, 8 * 1024);
        const TBKEXT_CLIPBOARDDATA* dib = FindDibRecord(list);
        ASSERT_EQ(dib != nullptr, c.image);
        if (dib)
            EXPECT_EQ(dib->data, ImageToDib(TestImage()));
        // The bytes themselves are copied either way.
        EXPECT_EQ(list.front().data, c.bytes);
    }
}
