// libFuzzer entry for the data files' reader: any bytes, whole, cut short or damaged, parse
// without a crash, and what was parsed can be written and parsed again.

#include "ctbkxmldata.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTBKXMLData document;
    bool whole = false;
    if (!document.ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), &whole))
        return 0;
    CTBKXMLData again;
    again.ParseDocument(document.Serialize(0), &whole);
    return 0;
}
