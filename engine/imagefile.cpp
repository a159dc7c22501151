#include "imagefile.h"

#include "bmpdecoder.h"
#include "gifdecoder.h"
#include "jpegdecoder.h"
#include "pngdecoder.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    bytes.resize(static_cast<size_t>(info.st_size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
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
    std::vector<uint8_t> bytes;
    if (format == ImageFormat::Unsupported || !ReadWholeFile(path, bytes))
        return false;
    return DecodeImage(bytes.data(), bytes.size(), format, out, needed);
}
