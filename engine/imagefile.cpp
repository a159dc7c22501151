/*
 * Maps file extensions to formats, decodes whole pictures held in memory, and opens files for
 * reading row by row. LoadImageFile reads a regular file whole through FileBytes and passes it to
 * DecodeImage, which dispatches on the format. OpenImageFile builds a FileRows that owns both the
 * FILE and the format's reader, starting the reader in OpenRows and filling OpenedImage with the
 * rows and the declared size. Each entry point resets its output first, so a failure leaves it
 * empty.
 */
#include "imagefile.h"

#include "bmpdecoder.h"
#include "bmpreader.h"
#include "gifdecoder.h"
#include "gifreader.h"
#include "jpegdecoder.h"
#include "jpegreader.h"
#include "pngdecoder.h"
#include "pngreader.h"
#include "regularfile.h"

#include <cstdio>
#include <memory>
#include <type_traits>
#include <unistd.h>

namespace {

// The whole content of a file. Read rather than mapped: a file shortened by someone else while
// mapped would kill the process with SIGBUS.
using FilePointer = std::unique_ptr<FILE, int (*)(FILE*)>;

// Opens path for reading if it is a regular file (see regularfile.h).
FilePointer OpenRegularFile(const std::string& path, size_t& size) {
    off_t fileSize = 0;
    const int fd = ::OpenRegularFile(path, fileSize);
    if (fd < 0)
        return FilePointer(nullptr, std::fclose);
    // fdopen hands fd to the FILE, and fclose then closes it; only when fdopen fails is fd still
    // to be closed here.
    FilePointer file(::fdopen(fd, "rb"), std::fclose);
    if (!file)
        ::close(fd);
    size = static_cast<size_t>(fileSize);
    return file;
}

struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;

    bool read(const std::string& path) {
        FilePointer file = OpenRegularFile(path, size);
        if (!file)
            return false;
        // Left uninitialised because fread overwrites it; a file yielding fewer bytes than its
        // size at open makes the read fail.
        data = std::make_unique_for_overwrite<uint8_t[]>(size);
        return std::fread(data.get(), 1, size, file.get()) == size;
    }
};

// A picture decoded while its rows are read (by a JpegReader, PngReader, GifReader or BmpReader),
// together with the file it reads from.
template <class Reader> class FileRows final : public RowSource {
public:
    // m_file is declared before m_reader, so it is built first and the reader gets a live FILE*;
    // it is also destroyed after the reader, so fclose comes last.
    explicit FileRows(FilePointer file) : m_file(std::move(file)), m_reader(m_file.get()) {}
    Reader& reader() { return m_reader; }
    int width() const override { return m_reader.width(); }
    int height() const override { return m_reader.height(); }
    const uint8_t* nextRow() override { return m_reader.nextRow(); }
    size_t rowDataBytes() const override { return m_reader.rowDataBytes(); }
    bool readRowData(uint8_t* data) override { return m_reader.readRowData(data); }
    const uint8_t* rowFromData(const uint8_t* data) override { return m_reader.rowFromData(data); }

private:
    FilePointer m_file;
    Reader m_reader;
};

// Opens the file at path for a reader that takes its bytes a piece at a time and starts it; the
// declared size is the reader's, or the JPEG's before any scaling.
template <class Reader, class Start> bool OpenRows(const std::string& path, OpenedImage& out, Start start) {
    size_t size;
    FilePointer file = OpenRegularFile(path, size);
    if (!file)
        return false;
    // setvbuf is only allowed before the first read on the stream, so it must precede start().
    std::setvbuf(file.get(), nullptr, _IOFBF, 64 * 1024);
    auto rows = std::make_unique<FileRows<Reader>>(std::move(file));
    if (!start(rows->reader())) {
        // Empty unless the reader refused the picture; returning destroys rows, which closes the
        // file.
        out.error = rows->reader().refusal();
        return false;
    }
    // A JPEG reports its declared size, because its rows may be scaled down as SizeNeeded permits.
    if constexpr (std::is_same_v<Reader, JpegReader>) {
        out.width = rows->reader().declaredWidth();
        out.height = rows->reader().declaredHeight();
        out.decodedAsRead = true;
    } else {
        out.width = rows->width();
        out.height = rows->height();
        // Only a non-interlaced PNG counts as decoded while read; GIF and BMP keep false from the
        // reset in OpenImageFile.
        if constexpr (std::is_same_v<Reader, PngReader>)
            out.decodedAsRead = !rows->reader().interlaced();
    }
    out.rows = std::move(rows);
    return true;
}

} // namespace

ImageFormat ImageFormatFromPath(const std::string& path) {
    // rfind takes the last dot anywhere in the path, so "/pics.d/readme" yields ".d/readme" and is
    // Unsupported; only ASCII capitals are folded, so "Photo.JPEG" gives Jpeg.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return ImageFormat::Unsupported;
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == ".bmp")
        return ImageFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg")
        return ImageFormat::Jpeg;
    if (extension == ".gif")
        return ImageFormat::Gif;
    if (extension == ".png")
        return ImageFormat::Png;
    return ImageFormat::Unsupported;
}

bool DecodeImage(const uint8_t* data, size_t size, ImageFormat format, DecodedImage& out,
                 const SizeNeeded& needed) {
    out = DecodedImage();
    bool decoded = false;
    switch (format) {
    case ImageFormat::Bmp:
        decoded = DecodeBmp(data, size, out.pixels);
        break;
    case ImageFormat::Jpeg:
        // DecodeJpeg receives the whole DecodedImage and returns at once, skipping the size copy
        // below.
        return DecodeJpeg(data, size, out, needed);
    case ImageFormat::Gif:
        decoded = DecodeGif(data, size, out.pixels);
        break;
    case ImageFormat::Png:
        decoded = DecodePng(data, size, out.pixels);
        break;
    case ImageFormat::Unsupported:
        break;
    }
    // Unsupported also arrives here, with decoded still false.
    if (!decoded)
        return false;
    // The other formats always decode at their declared size, so that size is taken from the
    // pixels.
    out.width = out.pixels.width();
    out.height = out.pixels.height();
    return true;
}

bool LoadImageFile(const std::string& path, ImageFormat format, DecodedImage& out, const SizeNeeded& needed) {
    out = DecodedImage();
    FileBytes bytes;
    // Unsupported is rejected before any file is opened.
    if (format == ImageFormat::Unsupported || !bytes.read(path))
        return false;
    return DecodeImage(bytes.data.get(), bytes.size, format, out, needed);
}

bool OpenImageFile(const std::string& path, ImageFormat format, OpenedImage& out, const SizeNeeded& needed) {
    out = OpenedImage();
    switch (format) {
    case ImageFormat::Jpeg:
        // needed is captured by reference, which holds because the lambda runs inside OpenRows;
        // only the JPEG reader uses it.
        return OpenRows<JpegReader>(path, out, [&](JpegReader& reader) { return reader.start(needed); });
    case ImageFormat::Png:
        return OpenRows<PngReader>(path, out, [](PngReader& reader) { return reader.start(); });
    case ImageFormat::Gif:
        return OpenRows<GifReader>(path, out, [](GifReader& reader) { return reader.start(); });
    case ImageFormat::Bmp:
        return OpenRows<BmpReader>(path, out, [](BmpReader& reader) { return reader.start(); });
    case ImageFormat::Unsupported:
        break;
    }
    return false;
}
