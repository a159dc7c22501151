// libFuzzer entry for the clipboard's bitmap writer: any block is refused or becomes a bitmap file
// whose header agrees with its length.

#include "writedibasbmp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file;
    if (!DibToBmpFile(data, size, file))
        return 0;
    uint32_t fileSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t imageSize = 0;
    if (file.size() < 54)
        __builtin_trap();
    std::memcpy(&fileSize, file.data() + 2, 4);
    std::memcpy(&pixelOffset, file.data() + 10, 4);
    std::memcpy(&imageSize, file.data() + 34, 4);
    if (fileSize != file.size() || pixelOffset + uint64_t(imageSize) != file.size())
        __builtin_trap();
    return 0;
}
