/*
 * Reads and writes category colour values as decimal text, saturating to the signed 32-bit range
 * and then keeping the bits.
 */
#include "colourtext.h"

#include <algorithm>
#include <climits>

uint32_t ColourFromText(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT_MAX) + 1);
    value = negative ? -value : std::min<int64_t>(value, INT_MAX);
    // A negative value keeps its two's complement bits, so "-1" gives 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int32_t>(std::max<int64_t>(value, INT_MIN)));
}

std::string ColourToText(uint32_t colour) {
    return std::to_string(colour);
}
