// libFuzzer entry for one decoder, chosen at build time by ORVIASCAPE_FUZZ_FORMAT.

#include "imagefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr ImageFormat format = ImageFormat::ORVIASCAPE_FUZZ_FORMAT;
    DecodedImage decoded;
    // An odd length also asks for a third of the size, so that JPEG's scaled decoding runs too.
    SizeNeeded needed;
    if (size % 2)
        needed.ask = [](int w, int h, int& nw, int& nh) {
            nw = w / 3;
            nh = h / 3;
        };
    if (DecodeImage(data, size, format, decoded, needed)) {
        // Touch every pixel so that a short buffer would be caught.
        unsigned sum = 0;
        for (uint8_t byte : decoded.pixels.bytes())
            sum += byte;
        if (decoded.pixels.bytes().size() !=
            decoded.pixels.stride() * static_cast<size_t>(decoded.pixels.height()))
            __builtin_trap();
        (void)sum;
    }
    return 0;
}
