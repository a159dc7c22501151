/*
 * Runs one input through a decoder, the DIB-to-BMP writer or the data-file parser, and traps when
 * a result breaks what the check expects; CheckFinding sends saved findings to the same checks by
 * their extension.
 */
#include "fuzzchecks.h"

#include "ctbkxmldata.h"
#include "writedibasbmp.h"

#include <cstring>
#include <string_view>

void CheckDecoder(ImageFormat format, const uint8_t* data, size_t size) {
    DecodedImage decoded;
    SizeNeeded needed;
    if (size % 2)
        needed.ask = [](int w, int h, int& nw, int& nh) {
            nw = w / 3;
            nh = h / 3;
        };
    if (!DecodeImage(data, size, format, decoded, needed))
        return;
    // Touch every pixel so that a short buffer would be caught.
    unsigned sum = 0;
    for (uint8_t byte : decoded.pixels.bytes())
        sum += byte;
    // The pixel buffer must be exactly stride times height bytes.
    if (decoded.pixels.bytes().size() !=
        decoded.pixels.stride() * static_cast<size_t>(decoded.pixels.height()))
        __builtin_trap();
    (void)sum;
}

void CheckDibWriter(const uint8_t* data, size_t size) {
    std::string file;
    if (!DibToBmpFile(data, size, file))
        return;
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t imageSize = 0;
    if (file.size() < 54)
        __builtin_trap();
    std::memcpy(&fileSize, file.data() + 2, 4);
    std::memcpy(&pixelOffset, file.data() + 10, 4);
    std::memcpy(&imageSize, file.data() + 34, 4);
    // The sum is widened to 64 bits so that a large offset plus size cannot wrap around to the
    // file's length.
    if (fileSize != file.size() || pixelOffset + uint64_t(imageSize) != file.size())
        __builtin_trap();
}

void CheckDataFile(const uint8_t* data, size_t size) {
    CTBKXMLData document;
    bool whole = false;
    if (!document.ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), &whole))
        return;
    CTBKXMLData again;
    // The second parse's result is not checked; only a crash counts.
    again.ParseDocument(document.Serialize(0), &whole);
}

bool CheckFinding(const std::string& path, const uint8_t* data, size_t size) {
    // Picture extensions are tried first; .dib and .dat are tested only when ImageFormatFromPath
    // finds no format.
    if (const ImageFormat format = ImageFormatFromPath(path); format != ImageFormat::Unsupported) {
        CheckDecoder(format, data, size);
        return true;
    }
    const std::string_view name(path);
    if (name.ends_with(".dib")) {
        CheckDibWriter(data, size);
        return true;
    }
    if (name.ends_with(".dat")) {
        CheckDataFile(data, size);
        return true;
    }
    return false;
}
