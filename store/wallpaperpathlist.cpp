/*
 * Turns wallpaper path records into a semicolon-separated drag text and back. Encoding writes
 * three fields per record and maps the type through kTypeLetters. Decoding splits at every
 * separator and maps letters back through the same table, so both directions share one mapping.
 */
#include "wallpaperpathlist.h"

#include "datafilewords.h"

namespace {

// The type letters of the drag text; any other type is written as "U".
const DataFileWord kTypeLetters[] = {
    {WPT_File, "F"},
    {WPT_Folder, "D"},
};

} // namespace

std::string EncodeWallpaperPathList(const std::vector<COVWallpaperPath>& records) {
    std::string text;
    for (const COVWallpaperPath& record : records) {
        // A semicolon inside a field would shift every later field on decode, so such a record is
        // dropped.
        if (record.Category.find(';') != std::string::npos || record.Path.find(';') != std::string::npos)
            continue;
        if (!text.empty())
            text += ';';
        // A type missing from kTypeLetters is written as "U", which decodes back as WPT_None.
        text += WordOf(kTypeLetters, record.Type).value_or("U");
        text += ';';
        text += record.Category;
        text += ';';
        text += record.Path;
    }
    text += '\0';
    return text;
}

std::vector<COVWallpaperPath> DecodeWallpaperPathList(std::string_view text) {
    if (const size_t end = text.find('\0'); end != std::string_view::npos)
        text = text.substr(0, end);
    std::vector<std::string_view> fields;
    // An empty text still yields one empty field. One field forms no group of three, so it gives
    // no records.
    for (size_t start = 0;;) {
        const size_t separator = text.find(';', start);
        fields.push_back(text.substr(start, separator == std::string_view::npos ? std::string_view::npos
                                                                                : separator - start));
        if (separator == std::string_view::npos)
            break;
        start = separator + 1;
    }
    std::vector<COVWallpaperPath> records;
    // Seven fields give two records, and the seventh is ignored.
    for (size_t i = 0; i + 3 <= fields.size(); i += 3)
        records.push_back({ValueOf(kTypeLetters, fields[i]).value_or(WPT_None), std::string(fields[i + 1]),
                           std::string(fields[i + 2])});
    return records;
}
