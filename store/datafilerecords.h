#pragma once

#include "ctbkxmldata.h"

#include <filesystem>
#include <string>
#include <system_error>

// The first line block of every data file the program writes in the XML subset.
inline constexpr char kDataFileHeader[] = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n";

// Calls handle for every record element of a data file: the children named recordName of the
// file's second top-level element, whatever that element is called. True for a missing file. False
// when something stands at path (even a dangling link) that could not be read whole: no file of ours
// lacks that element.
template <typename Handler>
bool ForEachDataFileRecord(const std::string& path, const char* recordName, Handler handle) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
        return true;
    // Each record is handled as it is read: the file never stands in memory as a whole tree.
    CTBKXMLData root;
    bool whole = false;
    root.LoadRecords(
        path,
        [&](const CTBKXMLData& record) {
            if (record.GetName() == recordName)
                handle(record);
        },
        &whole);
    return whole && root.GetChildCount() >= 2;
}
