// libFuzzer entry for the data files' reader.

#include "fuzzchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDataFile(data, size);
    return 0;
}
