#include "imagefile.h"

#include "bmpdecoder.h"
#include "gifdecoder.h"
#include "jpegdecoder.h"
#include "jpegreader.h"
#include "pngdecoder.h"
#include "pngreader.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

// The whole content of a file. Read rather than mapped: a file shortened by someone else while
// mapped would kill the process with SIGBUS.
using FilePointer = std::unique_ptr<FILE, int (*)(FILE*)>;

// Opens path for reading if it is a regular file (a pipe or a device could block or never end).
FilePointer OpenRegularFile(const std::string& path, size_t& size) {
    FilePointer file(std::fopen(path.c_str(), "rb"), std::fclose);
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return FilePointer(nullptr, std::fclose);
    size = static_cast<size_t>(info.st_size);
    return file;
}

struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;

    bool read(const std::string& path) {
        FilePointer file = OpenRegularFile(path, size);
        if (!file)
            return false;
        data = std::make_unique_for_overwrite<uint8_t[]>(size);
        return std::fread(data.get(), 1, size, file.get()) == size;
    }
};

// A picture decoded while its rows are read (Reader is JpegReader or PngReader), together with the
// file it reads from.
template <class Reader> class FileRows final : public RowSource {
public:
    explicit FileRows(FilePointer file) : m_file(std::move(file)), m_reader(m_file.get()) {}
    Reader& reader() { return m_reader; }
    int width() const override { return m_reader.width(); }
    int height() const override { return m_reader.height(); }
    const uint8_t* nextRow() override { return m_reader.nextRow(); }

private:
    FilePointer m_file;
    Reader m_reader;
};

// The file at path opened for a reader that takes its bytes a piece at a time.
template <class Reader> std::unique_ptr<FileRows<Reader>> OpenFileRows(const std::string& path) {
    size_t size;
    FilePointer file = OpenRegularFile(path, size);
    if (!file)
        return nullptr;
    std::setvbuf(file.get(), nullptr, _IOFBF, 64 * 1024);
    return std::make_unique<FileRows<Reader>>(std::move(file));
}

} // namespace

ImageFormat ImageFormatFromPath(const std::string& path) {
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
    if (!decoded)
        return false;
    out.width = out.pixels.width();
    out.height = out.pixels.height();
    return true;
}

bool LoadImageFile(const std::string& path, ImageFormat format, DecodedImage& out, const SizeNeeded& needed) {
    out = DecodedImage();
    FileBytes bytes;
    if (format == ImageFormat::Unsupported || !bytes.read(path))
        return false;
    return DecodeImage(bytes.data.get(), bytes.size, format, out, needed);
}

bool OpenImageFile(const std::string& path, ImageFormat format, OpenedImage& out, const SizeNeeded& needed) {
    out = OpenedImage();
    if (format == ImageFormat::Jpeg) {
        auto rows = OpenFileRows<JpegReader>(path);
        if (!rows || !rows->reader().start(needed))
            return false;
        out.width = rows->reader().declaredWidth();
        out.height = rows->reader().declaredHeight();
        out.rows = std::move(rows);
        return true;
    }
    if (format == ImageFormat::Png) {
        auto rows = OpenFileRows<PngReader>(path);
        if (!rows || !rows->reader().start())
            return false;
        out.width = rows->width();
        out.height = rows->height();
        out.rows = std::move(rows);
        return true;
    }
    FileBytes bytes;
    if (format == ImageFormat::Unsupported || !bytes.read(path))
        return false;
    DecodedImage decoded;
    if (!DecodeImage(bytes.data.get(), bytes.size, format, decoded, needed))
        return false;
    out.width = decoded.width;
    out.height = decoded.height;
    out.rows = std::make_unique<ImageRows>(std::move(decoded.pixels));
    return true;
}
