#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The words with which the data files (and the command-line listing) spell enumeration values.
struct DataFileWord {
    int32_t value;
    std::string_view word;
};

extern const std::span<const DataFileWord> kResizePositionWords;
extern const std::span<const DataFileWord> kResizeQualityWords;
// BlendMode 0 has no word: it is written as no element and read from an empty one.
extern const std::span<const DataFileWord> kBlendModeWords;
extern const std::span<const DataFileWord> kValidTimeFrameWords;
extern const std::span<const DataFileWord> kWallpaperPathTypeWords;

// The word of value, or nothing when the table has none.
std::optional<std::string_view> WordOf(std::span<const DataFileWord> table, int32_t value);
// The value whose word is exactly word (case-sensitive), or nothing.
std::optional<int32_t> ValueOf(std::span<const DataFileWord> table, std::string_view word);
