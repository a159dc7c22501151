#pragma once

#include <cstdint>
#include <string>

// The most memory decoding one picture may hold at once. A composition adds its canvas (24 MiB for
// a 3840 x 2160 screen) and a few rows, so it stays under 256 MiB whatever a file declares. A
// picture that could only be decoded with more is refused (see DecodeBudgetRefusal).
inline constexpr int64_t kMaxDecodeBytes = int64_t(160) << 20;

// True when decoding may hold bytes at once.
inline bool WithinDecodeBudget(int64_t bytes) {
    return bytes >= 0 && bytes <= kMaxDecodeBytes;
}

// Why a picture of width x height is refused, for the user: its size, what decoding it would
// hold (what: "the whole interlaced picture", say) and the limit.
std::string DecodeBudgetRefusal(int64_t width, int64_t height, const char* what, int64_t bytes);
