#include "picturecheck.h"

#include "imagefile.h"
#include "rowsource.h"

#include <cstring>
#include <fstream>

namespace {

struct Signature {
    const char* bytes;
    size_t size;
    const char* extension;
};

constexpr Signature kSignatures[] = {
    {"\xFF\xD8\xFF", 3, ".jpg"}, {"\x89PNG\r\n\x1A\n", 8, ".png"},
    {"GIF87a", 6, ".gif"},       {"GIF89a", 6, ".gif"},
    {"BM", 2, ".bmp"},
};

} // namespace

bool CheckDownloadedPicture(const std::string& path, std::string& extension, std::string& reason) {
    char head[8] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(head, sizeof head);
    const size_t got = static_cast<size_t>(file.gcount());
    extension.clear();
    for (const Signature& signature : kSignatures) {
        if (got >= signature.size && std::memcmp(head, signature.bytes, signature.size) == 0) {
            extension = signature.extension;
            break;
        }
    }
    if (extension.empty()) {
        reason = "it is not a picture";
        return false;
    }
    // Decoded as the format its first bytes name, whatever the server or the address claimed.
    OpenedImage opened;
    if (!OpenImageFile(path, ImageFormatFromPath(extension), opened)) {
        reason = opened.error.empty() ? "the picture cannot be read" : opened.error;
        return false;
    }
    if (opened.width < kMinPictureWidth || opened.height < kMinPictureHeight) {
        reason = "the picture is only " + std::to_string(opened.width) + " x " +
                 std::to_string(opened.height) + " pixels";
        return false;
    }
    // Every row, one at a time: a picture that is cut short or damaged is found now, not when shown.
    for (int y = 0; y < opened.rows->height(); ++y) {
        if (!opened.rows->nextRow()) {
            reason = "the picture is damaged";
            return false;
        }
    }
    return true;
}
