/*
 * Words the refusal of a picture that is over the decode budget.
 */
#include "decodebudget.h"

namespace {

// Rounds up to whole MiB: 1 byte gives 1 MiB, 2^20 + 1 bytes give 2.
std::string MiB(int64_t bytes) {
    return std::to_string((bytes + (int64_t(1) << 20) - 1) >> 20) + " MiB";
}

} // namespace

std::string DecodeBudgetRefusal(int64_t width, int64_t height, const char* what, int64_t bytes) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; decoding it would hold " + what + " in " + MiB(bytes) + " of memory, more than the " +
           MiB(kMaxDecodeBytes) + " allowed";
}
