// libFuzzer entry for the clipboard's bitmap writer.

#include "fuzzchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDibWriter(data, size);
    return 0;
}
