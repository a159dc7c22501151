// libFuzzer entry for one decoder, chosen at build time by ORVIASCAPE_FUZZ_FORMAT.

#include "fuzzchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(ImageFormat::ORVIASCAPE_FUZZ_FORMAT, data, size);
    return 0;
}
